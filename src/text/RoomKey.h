// The printed key to the rooms: each room's text for the game master in full, as the printed
// module gives it under the room's title and its boxed read-aloud text. The room viewer's lines
// (RoomText.h) are its abridgement for the table, within a screen's fixed rows: every number,
// die roll, room, rule and appendix a room's screen text names is named in its key too, so the
// two cannot drift apart unseen.
//
// A key is paragraphs separated by blank lines; the lines of a paragraph are joined with a
// blank. A paragraph may open with a label ("Tactics:"), printed bold. A text to read aloud in
// another state of the room is written as on the screen, `Label (condition): read "..."`, and
// printed boxed; it describes the room whole (its doors and lasting features too), so that the
// game master reads it instead of the box. The paragraph kStatLinesHere stands where the room's
// stat lines, taken from its screen text, are printed.
#pragma once

#include <array>
#include <string_view>

#include "text/RoomText.h"

namespace ironmaw {

// The keys below spell this marker out inside their raw string literals, where the constant's name
// can't be used, so the compiler won't notice if the two differ: change the text here and it must
// change in every key that has it. It needs a blank line on both sides, because lines that touch
// are joined into one paragraph and the marker would no longer stand alone. Its place in a key
// matters too: in Room #12 it follows "with this stat line:", which would otherwise introduce
// nothing. Keys without creatures of their own to list, such as Rooms #5 and #13, leave it out.
inline constexpr std::string_view kStatLinesHere = "[stat lines]";

// RoomKey[n - 1] holds room n; an empty key prints the screen's lines instead.
inline constexpr std::array<std::string_view, kRoomCount> RoomKey = {{
    // Room #1
    R"(Two orcs, slain today in a quarrel over the dice, lie by the secret door in the west
wall, where the clan leaves its dead for its masters; no orc passes that door. Drag marks lead
from them to a blank stretch of wall. At midnight, for an hour, Gorund (Room #10) comes through
the secret door and carries the dead one at a time to Room #7, then one body on to the altar of
Room #9. A party waiting here meets him alone: his hands full, he shoots no crossbow but fights
with his sword +1 (2-9) as Room #10 gives, yielding at 6 hp (A3), and Vesk hears nothing. If he
falls, no zombie is raised that night, and from the next Vesk fetches his bodies from Room #7
himself (Appendix C).

At midnight (while Gorund is in the room, between his trips with the dead): read "Two smoky
torches light this bare chamber, 50 feet wide and 60 deep, with doors north, east and south. A
man in banded mail stoops over the dead orcs by a dark opening in the west wall."

After midnight (while Gorund is free): read "Two smoky torches light this bare chamber, 50 feet
wide and 60 deep. Doors lead north, east and south."

Alarm: a fight or loud noise here is heard in Room #2 (Appendix B), whose orcs stay there but
wait with swords drawn and cannot be surprised.

Secret door: the X on the map, where the drag marks end, found on 1-2 on 1d6, one try a turn
(A5). Beyond it a corridor runs west 45 feet to the door of Room #7's passage and 75 feet more to
Room #8.

Wandering monsters (Appendix D): on a 1 on 1d6 each half hour, roll 1d6 again. On 1-4, a small
party meets 1d4 of the four orcs on patrol (as Room #3 or #6), crossed off once met; parties of
five or six, any party in the three days after a retreat, and any once Grukk has fallen, meet
nothing. On 5-6, 1d6 giant rats (as Room #7).

Small parties: take the banner first, in one go, on the afternoon the party arrives (Room #2,
Appendix E); with Grukk fallen, the orcs left desert the keep at dusk the next day (Appendix C).
If that leaves anyone below half his hit points, rest a day away first (a zombie more). Then
wait for Gorund at the foot of the rungs beyond the south door, the door ajar (no wandering
monster comes there), take him alone at midnight, and only then go on to Room #8. Taken before
the banner, that fight is heard by Room #2, and a rest away after it is a retreat (Appendix C).

Treasure: none.

Exits: north, a door and the long corridor (120 feet) to Room #12; east, a door to Room #2;
west, the secret door to Rooms #7 and #8; south, a door and the way in: the tunnel, which
climbs 60 feet on iron rungs to the keep.)",
    // Room #2
    R"(This guard room is 40 feet square but for a 10-by-20-foot notch at its south-west corner.
The din of Room #3 beyond the east door drowns any fight here: only the gong carries
(Appendix B).

[stat lines]

Tactics: unwarned, the orcs are surprised on 1-3 on 1d6 (A2). One runs the 30 feet to the gong
by the east door and beats it as round 2 ends (3, if surprised), unless felled or blocked first:
a character between him and the gong, or in melee with him, before round 2 ends stops him; from
the west door the gong is 40 feet, a round's move (A13; Appendix B). The gong brings Room #3's
orcs, armed, 2 rounds after it, Room #4's four 5 rounds after it, unarmoured (AC 8, clubs), and
a small party's unmet patrols a turn after it; Grukk wakes and bars the door of Room #6, and
never comes for the gong alone (A4). Orcs here whose morale fails (A3) yield, for Grukk kills a
guard who leaves the gong; bound, they tell of the man in mail who takes the dead by night (Room
#1).

Warned (after a fight or loud noise in Room #1): read "Three orcs stand by a dice-strewn table,
swords drawn, eyes on the west door; a bronze gong hangs by the east door."

Barred (three days after a retreat, or from Grukk's fall to the desertion; once a barred door is
forced): read "Orcs crowd this guard room, swords drawn, faces to the door; a bronze gong hangs
by the east door."

Deserted (from dusk of the day after Grukk falls or flees): read "Dice and copper lie on a table
in this empty guard room; a bronze gong hangs by the east door."

Retreat: after a retreat from the orcs' rooms every orc left but Grukk and his guards gathers
here within the hour and bars both doors, and patrols stop. Forcing a barred door (1-2 on 1d6 a
try, a try a round; A5) is heard: the orcs wait ready, not to be surprised. After three days
they go back to their rooms and patrols; if Grukk has fallen or fled, they desert the keep at
dusk the next day (Appendix C).

Small parties: the gong is the danger (Appendix E). Fight in the line of Appendix C, the
man-at-arms before the gong, the thief's sling ready for a runner (A11), and take Rooms #2, #3
and #6 in one go (A8). If the gong sounds, leave at once: the orcs do not hunt up the rungs
(A13).

Treasure: each orc carries 1d6 sp; the stakes on the table come to 30 cp.

Exits: west, a door to Room #1; east, by the gong, one to Room #3's south-west nook.)",
    // Room #3
    R"(This smoky hall, 45 feet wide and 80 deep, with a nook at its south-west corner, is the
clan's common room. Room #3's orcs eat, dice, quarrel and doze at their fire at all hours while
the party is about (Appendix C), so their din never stops: it drowns a fight in Room #2 (only
the gong is heard from there) and does not wake the sleepers of Room #4. Four orcs belong here.
Against a small party the two of 4 hp are out on patrol (Appendix D), and only the other two sit
at the fire; against five or six all four are here, for there are no patrols. A party bound for
Rooms #4, #5 or #6 must cross this hall.

[stat lines]

Tactics: as soon as they can act, the orcs tip the trestle table over and fight from behind it:
missiles shot at them take -2 to hit (A11). Each round of fighting here wakes the four sleepers
of Room #4 on a 1 on 1d6 (A4); woken, they spend a round snatching up their clubs and reach this
hall the round after, 2 rounds after they wake, unarmoured (Appendix B). Orcs whose morale fails
(A3) flee east to Room #6 and shake the chief, Grukk, awake (A4); they are back with him, and
whatever guards he has, in 3 rounds. The orcs here answer the gong, reaching Room #2 2 rounds
after it; a fight in Room #6 (Grukk's roar carries over the din), or an axe on the iron box of
Room #5 or on Grukk's chest, brings them there, armed, in 2 rounds (Appendix B).

Emptied (after the gong, a retreat or Grukk's fall): read "A fire smoulders in the pit of this
smoky hall, and a trestle table stands heaped with bones and greasy bowls. No one is here."

Retreat: after a retreat from the orcs' rooms, those left bar themselves in Room #2 with the
rest of the clan within the hour (Appendix C).

Small parties: the two orcs at the fire are a fair fight for a small party fighting in its line
(Appendix C and Appendix E), but every round of it may wake Room #4: end it quickly.

Treasure: each orc carries 2d6 sp.

Exits: west, from the south-west nook, a door to Room #2; north, a door to Room #5; east, a door
to Room #6; south, a door and a 20-foot passage to Room #4.)",
    // Room #4
    R"(Room #4's four orcs are the clan's drunkards: in this stinking room, 40 feet square, they
sleep off wine filched from the merchants' casks of Room #5 at all hours while the party is
about (Appendix C), unarmoured, their clubs beside them in the straw. They wake only as rule A4
says. A party reaches them only through Room #3, and a fight there may already have woken them.

[stat lines]

Tactics: asleep, an orc is hit at +4 for double damage (A4). The four wake together on a 1 on
1d6, one roll for the room, for each round of fighting or loud noise here or in Room #3 (but not
at Room #3's everyday din); the gong wakes them at once; one who is hurt wakes at once and acts
from the next round. A waking orc loses a round snatching up his club; woken by a fight in
Room #3, the four reach it the round after, 2 rounds after they wake. At the gong they reach
Room #2 5 rounds after it, still unarmoured (AC 8). No one beyond this room hears a fight here
(Appendix B).

Emptied (after the gong, a retreat or Grukk's fall): read "Heaps of straw and furs cover the
floor of this stinking room, 40 feet square. No one is here."

Small parties: strike while they sleep, at +4 for double damage; even waking, the four are a
fair fight for a small party (Appendix E).

Treasure: a search of the straw finds 45 sp and a bone comb set with a garnet (25 gp).

Exits: north, a 20-foot passage and a door to Room #3.)",
    // Room #5
    R"(The merchants' goods, taken in the clan's raids, fill this narrow store, 10 feet wide and
30 deep, to the roof: bolts of fine cloth, casks of wine and sacks of spice, worth 300 gp in
all. Among them, against the north wall, stands a locked iron box, in which the clan keeps its
share of the gold. No one is here.

Lock: the iron box opens to one of the chief's keys, which Grukk wears at his neck (Room #6).
A thief opens it on 1-2 on 1d6, one try a turn, without noise. An axe breaks it open in
3 rounds, loudly: the blows are heard in Room #3, whose orcs (if any are there) come, armed,
2 rounds later (A5, Appendix B).

Treasure: 120 gp in the iron box.

Goods: the cloth, wine and spice belong to the town's merchants (Appendix G). A party that
brings them back, by the sackful up the rungs (many trips, or the town's porters), wins the
town's friendship, and the merchants add a tenth of their worth, 30 gp, to the reward; the goods
themselves earn the party nothing more (Appendix H).

Exits: south, a door to Room #3.)",
    // Room #6
    R"(In this den, 30 feet wide and 40 deep but for a 10-by-20-foot notch at its south-west
corner, Grukk, the clan's chief, sleeps at all hours while the party is about, waiting on
Vesk's word (Appendix F); his chest lies under the wolf skins.
For five or six his two guards stand awake; against a small party they are out on patrol
(Appendix D).

[stat lines]

Tactics: asleep, Grukk is hit at +4 for double damage (A4). Guards (five or six) wake him in
round 1, and he fights from round 2; alone, he wakes by rule A4, or when orcs fleeing a fight in
Room #3 (A3) shake him; then he comes back with them in 3 rounds. A fight here brings Room #3's
orcs in 2 rounds (Appendix B). If his morale fails (A3), he flees for good by Rooms #3, #2 and
#1 and the rungs; the banner stays on the wall.

Barred (after the gong or a retreat): read "A big orc waits on wolf skins under a banner, a
black iron jaw on red hide, his axe raised."

Guards (five or six, or after a retreat; after the text, or the barred text): read "Two orcs
with drawn swords stand guard by him."

Empty (Grukk slain or fled; the banner only while it hangs there): read "Wolf skins lie in this
den under a banner, a black iron jaw on red hide. No one is here."

Alarm: the gong wakes Grukk; he bars the door and waits, alone for three or four. After a
retreat from the orcs' rooms his two guards, back from patrol for a small party, bar themselves
in with him (Appendix C). He never joins the orcs in Room #2, and comes out only when fleeing
orcs fetch him. Forcing the door (1-2 on 1d6 a try, one a round; A5) is heard: they cannot be
surprised.

Lock: the chest opens to its key, to a thief on 1-2 on 1d6 (one try a turn, silently) or to an
axe in 3 rounds, which brings Room #3's orcs in 2 rounds (A5, Appendix B).

Small parties: Grukk alone and asleep is a small party's best chance at the banner (Appendix E):
clear Room #3 first and strike before he wakes.

Treasure: the banner is the mayor's proof, as is Grukk's head (Appendix G); it has no price and
earns no experience. The keys on a thong at Grukk's neck open the iron box of Room #5 and his
chest, which holds 250 sp, 60 gp and an armband worth 40 gp.

Exits: west, a door to Room #3.)",
    // Room #7
    R"(This store, 40 feet square, is piled with sacks and barrels. They hold the clan's own
stores, laid in before Vesk's coming: mouldy flour and sour ale, fouled by the rats and worth
nothing. Along one wall lie the shrouded dead the raids brought home, men of the road and orcs:
the orcs left them at the secret door of Room #1, and Gorund carried them here to wait for
Vesk's altar (Room #9). Sixteen lay here when Vesk raised the first of them (Appendix F). The
party finds 12 here (10 for five or six characters), more with the dead Gorund brings from Room
#1 and one fewer after each midnight's raising; Appendix C gives how their number grows and
falls. At midnight Gorund, while he is free, brings in the dead from Room #1 and takes one body
on to the altar; without him Vesk comes for the body himself. Six giant rats nest among the
sacks.

[stat lines]

Tactics: the rats stay among the sacks, squealing, until someone moves a sack; then all six
swarm whoever moved it, and fight until their morale fails (A3). No one else hears a fight here
(Appendix B).

Burned (once the bodies are burned): read "Mouldy flour sacks and barrels of sour ale fill this
store, 40 feet square. Along one wall lies a long smear of ash and charred bone."

Bodies: oil poured over the bodies and lit burns them to ash in a turn, a flask for every five
(A12); the three flasks here burn fifteen. With the bodies burned, the raising stops until more
come (Appendix C). The same flasks, thrown, are a small party's best weapon against the zombies
of Room #8: the oil burned here is not there for them.

Wandering monsters: roll 1d6 every half hour the party spends in Rooms #7 to #11; on a 1,
1d6 giant rats come, with this room's stat line, from the nests under the floors, not this
room's own (Appendix D).

Gear: a lantern (10 gp) and three flasks of oil (2 gp each) stand on a barrel by the door; the
flasks are the only oil in the dungeon, for the town has none to give (Background). Both are
gear and earn no experience (Appendix H); the stores have no value.

Treasure: none.

Exits: north, a 20-foot passage and a door into the corridor, which runs east 45 feet to the
secret door of Room #1 and west 75 feet to the east door of Room #8.)",
    // Room #8
    R"(Vesk's zombies stand guard in ranks in this cold room, 50 feet wide and 60 deep: the dead
of the raids, men and orcs, raised at his altar (Room #9). Four stand here when the party
arrives (six for five or six characters); each night, at the end of the midnight hour, Vesk
raises one more from the bodies of Room #7, with 9 hp, and it joins them (Appendix C). They make
no sound. Every night once Gorund is gone, Vesk walks through this room at midnight to
fetch a body from Room #7 himself (Appendix C); the zombies let him pass.

[stat lines]

Tactics: the zombies always act last (A1) and fight until destroyed or turned. They attack any
living thing that comes in at either door, Vesk and Gorund alone excepted, and follow a foe out
into the corridor as far as the secret door of Room #1, never beyond it (A13). A fight here is
heard in Rooms #9 to #11 (Appendix B): no one comes, but Vesk and Gorund make ready where they
wait (below) and cannot be surprised.

Where they wait: Gorund in Room #10 and Vesk in Room #11; for five or six, both in Room #10
until a retreat from Vesk's rooms; after such a retreat, both in Room #11, behind its barred
door; once Gorund is slain or taken, Vesk in Room #11; at midnight, Vesk at the altar of Room
#9.

Cleared (once the zombies are destroyed): read "Grey dead, men and orcs, lie where they fell on
the floor of this cold room. Nothing moves."

Turning: a cleric rolls 1d20 once a fight, and turns the zombies on 10+ at level 1 or 7+ at
level 2 (A9); 1d6 of them then flee from him west into Room #9 for a turn, and come back.

Small parties: fight at the east door, in the doorway, where only two zombies at a time can
reach the party. Turn them, and throw the oil of Room #7, the only oil in the dungeon: a lit
flask (up to 30 feet, a hit roll against AC 10) burns a zombie for 2d6, and it burns on for
1d6 a round until destroyed (A12).

Five or six: six zombies stand here, 9 hp each. Whatever the party's size, one more joins them
each night (Appendix C).

Treasure: none.

Exits: east, a door to the corridor, which runs 75 feet to the door of Room #7's passage and
45 feet more to the secret door of Room #1; west, a door and a 10-foot passage to Room #9.)",
    // Room #9
    R"(Vesk's altar stands in this high hall, 60 feet across and 80 from north to south. No one
is here outside the midnight hour: Vesk waits beyond the north door in Room #11 and Gorund beyond
the south door in Room #10; for five or six characters both wait in Room #10, and Room #8 says
where they wait after a retreat or once Gorund falls. At midnight, for an hour, Vesk stands at the
altar while Gorund brings one body from Room #7; without Gorund, Vesk fetches it himself and
fights any party he meets on the way as in Room #11 (Appendix C). At the hour's end Vesk raises
the body, and the new zombie (9 hp) joins the others in Room #8. Once Vesk is slain or has fled,
no one comes here. Zombies turned in Room #8 flee into this hall for a turn (A9).

At midnight (every night while Vesk lives and the altar stands, after a retreat too): read
"Black candles burn on a black, bloodstained altar by the west wall of this high hall, and the
air by it is bitterly cold; five grinning skulls carved on it each bear a red stone. Before it a
gaunt man in a black robe over mail chants, lifting a black iron skull."

Broken (once the altar is broken): read "Black candles lie among the broken blocks of a black,
bloodstained altar by the west wall of this high hall; five carved skulls grin from the rubble.
The air is no longer cold."

Alarm (Appendix B): noise here, hammering too, is heard in Rooms #10 and #11: Vesk and Gorund
come in 2 rounds from where they wait, ready (for five or six, both from Room #10). After a
retreat from Vesk's rooms the two keep together in Room #11, its door barred, but for the
midnight hour, and come from there. At midnight Vesk fights alone here, as Room #11 gives;
Gorund comes only with the body.

Trap: a character of good alignment who touches the altar, even with a hammer, feels a burning
cold and takes 1d4 damage at once and 1d4 more at the start of each further turn he keeps
touching it (no save); others feel only cold stone. Breaking it takes three turns of loud
hammering (3d4 to such a character) and ends the raising.

Treasure: two silver candlesticks (30 gp each) hold the candles. The skulls' red stones are five
agates (10 gp each); prising them out takes a turn and touches the altar (the trap). Once they
are out, leave them out of the text read aloud.

Exits: east, a 10-foot passage and a door to Room #8; north, a door and a 20-foot passage to
Room #11; south, a door and a 20-foot passage to Room #10.)",
    // Room #10
    R"(Gorund, Vesk's sidekick, a fighter of the third level, is the man in mail who leads the
raids and poisoned the captured orc (Appendix F). The room, 40 feet by 30, has its only door at
Room #9's end of the 20-foot passage. The fight in Room #8 warns Gorund (Appendix B): he waits
ready and cannot be surprised. At midnight he is out for an hour, moving the dead from Room #1
to Room #7 and one body to Room #9 (Appendix C); any party may meet him alone in Room #1.

[stat lines]

Tactics: in round 1 he shoots his light crossbow (1-6; A11) at the first to come down the
passage, then fights the strongest fighter with his sword +1, shouting for Vesk, who comes from
Room #11 in 3 rounds (for three or four characters, Appendix B). At 6 hp he yields (A3). Spared,
he tells of Vesk's plan, the ogre (Room #17) and the poisoned orc.

Five or six (Vesk here too, until a retreat from Vesk's rooms): read "A cot, an empty weapon
rack and a glowing brazier fill this room, 40 feet by 30. A hard-faced man in banded mail levels
a crossbow at the passage; beside him a gaunt man in a black robe lifts a black iron skull."

Empty (at midnight; once Gorund is slain or taken; after a retreat from Vesk's rooms): read "A
cot, an empty weapon rack and a glowing brazier fill this room, 40 feet by 30; no one is here."

Lock: the box under the cot opens to the key on Gorund's belt, to a thief on 1-2 on 1d6 (a try a
turn, silent) or to an axe in 3 rounds, loud as a fight (A5).

Small parties: three or four who meet Gorund and Vesk together here are in grave danger
(Appendix E): better take Gorund alone at midnight in Room #1, then Vesk.

Ending (Appendix G): the town's reward is for the banner or Grukk's head (Room #6), not the man
in mail. Gorund brought in alive is hanged. Once the town learns of Vesk, from Gorund's tale or
the party's, it pays 50 gp more for Vesk's head, holy symbol or bound self (Room #11).

Gear: his banded mail, sword +1 and light crossbow earn nothing.

Treasure: in the box under the cot, 180 gp, 300 sp, a gold ring (75 gp) and the vial of poison
that killed the captured orc without a mark: whoever swallows it saves (A6) or dies.

Exits: north, a 20-foot passage and a door to Room #9.)",
    // Room #11
    R"(Vesk, an evil cleric of the third level, is the clan's true master. His room is 40 feet
wide and 30 deep; his chest stands at the foot of the bed, the maps on his desk are of the trade
roads, and the black iron skull is his holy symbol. Once Gorund is slain or taken he keeps here,
whatever the party's size. The fight in Room #8 has warned him (Appendix B): he waits ready and
cannot be surprised.

[stat lines]

Spells: each once a day, in this order, needing voice and hands. Hold: a foe within 60 feet
saves against spells (A6) or is held for 3 rounds, unable to act, and blows at him are at +4 to
hit (A4). Fear: a foe within 60 feet saves likewise or flees for 1d4 rounds. Touch: in melee,
with a hit roll (A10), 1d8 damage.

Tactics: round 1, hold on the strongest fighter; round 2, fear on the next; round 3, the touch;
then the mace. A fight here brings Gorund in 3 rounds (for three or four characters,
Appendix B). At 4 hp Vesk flees (A3), out by Rooms #9, #8 and #1 and the rungs; if the party
stands between him and that way, he falls back here, and cornered he yields: bind and gag him at
once.

Empty (at midnight; once Vesk is slain or has fled; for five or six, until a retreat from Vesk's
rooms or Gorund's fall): read "Rugs cover the floor; a silk curtain hides a bed; a desk is
strewn with maps. No one is here."

After a retreat (from Vesk's rooms, Gorund alive; the door barred): read "Rugs cover the floor;
a silk curtain hides a bed; a desk is strewn with maps. Two armed men wait, one robed over mail,
one in banded mail."

Barred: forcing the door takes 1-2 on 1d6 a try, one a round, heard inside (A5). Together the
two are a grave danger to a small party (Appendix E).

Lock: the chest opens to the key on the skull, to a thief on 1-2 on 1d6 (a try a turn, silent)
or to an axe in 3 rounds, loud as a fight (A5).

Ending (Appendix G): the town pays the reward for the banner or Grukk's head, and 50 gp more for
Vesk's head, holy symbol or bound self once it knows of him (Room #10). An escaped Vesk comes
back in about 18 months with new zombies. Never found, he leaves by night with his zombies once
Room #7 holds no more bodies, to begin again elsewhere.

Treasure: in the chest at the foot of the bed, 150 gp, three gems (50 gp each) and a potion of
healing (1d8 hp at once, A7).

Exits: south, a 20-foot passage, then a door into Room #9.)",
    // Room #12
    R"(This hall of the old wing, 40 feet wide and 50 deep, lies at the north end of the long
corridor. Nothing lives in it. The huge bare footprints in the dust are the ogre's (Room #17),
made on his hunts: at dusk, for an hour, he hunts giant centipedes in the old corridor and in
this hall (Room #17) before going back to his den. Smaller trails cross them, of bony feet and
of many legs: the wandering skeletons and centipedes (Appendix D). The party reaches the keep
some three hours before dusk (Appendix F).

Wandering monsters (Appendix D): in Rooms #12 to #17 roll 1d6 each half hour (three turns); on a
1 a wandering monster comes: roll 1d6 again. On 1-3, 1d4 skeletons come, more of the keep's
dead, with Room #15's stat line (a fourth has 5 hp); on 4-6, 1d4 giant centipedes come out of
the old corridor, with this stat line:

[stat lines]

Poison: a character bitten by a giant centipede saves against poison (A6) or is too sick to
fight for an hour.

Tactics: at dusk the ogre is awake and hungry, and fights as Room #17 gives: he attacks the
nearest, follows no farther than this hall and stops to eat food thrown to him, a round for each
day's rations. A fight in this hall is heard by no one. A fight in the old corridor beyond the
north door wakes the sleeping ogre on a 1 on 1d6 each round (Room #16), unless it is with
centipedes, which fight in silence.

At dusk (for an hour, while the ogre hunts; Room #17): read "Dust lies thick on the floor of
this bare hall, 40 feet wide and 50 deep, crossed by huge bare footprints from the north door,
and by smaller trails. A huge brute, half again as tall as a man, stalks through the dust, club
in hand."

Secret door: at the south end of the east wall (the X on the map) a door to Room #13 lies hidden
in the stones. A searcher finds it on 1-2 on 1d6, one try a turn (A5).

Treasure: none.

Exits: south, a door and the long corridor (120 feet) to Room #1; east, the secret door to Room
#13; north, a door and a 20-foot passage to the old corridor, with Room #14 across it, Room #15
at its west end and Room #16 at its east end.)",
    // Room #13
    R"(The room is damp, 30 feet wide and 40 deep, its southern half only 20 feet
wide; the pool fills most of it. The pool is some 3 feet deep, its water black and still. The
gold and jewels on its floor are an illusion that shines by itself, so that they glitter through
the dark water even without a light; under them lie only wet pebbles and 12 real gold pieces. A
character who makes his saving throw (below) sees the pool as it is. Nothing done here is heard
beyond the room (Appendix B).

Trap: whoever drinks from the pool or reaches into it (his hand closes on pebbles) saves against
spells (A6) or is deluded for an hour, his wits clouded by the pool's magic. Roll 1d6 for how he
is deluded. On 1-2 he thinks he is invisible and walks openly among foes. On 3-4 he thinks his
friends are orcs in disguise, and attacks the nearest. On 5-6 he thinks he is rich: he fills his
pack with the pebbles, sure that they are gold, and will not give them up. Damage ends the
delusion at once, a friend's blow too.

Secret door: from this side the secret door of Room #12 is a plain door, which anyone in the
room sees and opens.

Treasure: 12 real gp among the pebbles, found by raking the floor of the pool; a character who
reaches in saves as above, but one who rakes with a pole or a spear needs no save.

Exits: west, the secret door to Room #12.)",
    // Room #14
    R"(A store of the old wing, forgotten long before the clan came, 30 feet wide and 20 deep,
at the north end of a 20-foot passage from the old corridor. Its crates have split with rot and
spill all they ever held, rusted tools and mouldy blankets, worth nothing. Two giant centipedes
nest in the crates.

[stat lines]

Tactics: they lie still in the crates and surprise the party on 1-3 on 1d6 (A2), falling on the
first who comes within reach. A character bitten saves against poison (A6) or is too sick to
fight for an hour, as in Room #12. A fight here is heard by no one: the ogre hears nothing from
this room (Appendix B).

Treasure: 40 sp at the bottom of a crate, worth 4 gp.

Exits: south, a 20-foot passage, then a door, and across the old corridor to Room #12's passage.)",
    // Room #15
    R"(The keep's last guards still hold their hall: three skeletons, dead long before the clan
came, who rise as soon as anyone living enters. They are no work of Vesk's and spare no one,
orc, man or ogre; the ogre keeps out of this room (Room #17). They never follow anyone beyond
the door (A13). The hall is 40 feet wide and 80 deep, its door at the north end of the east wall.

[stat lines]

Tactics: they fight until destroyed (ML 12 never fails, A3). A fight here is heard by no one
(Appendix B).

Turning (A9): a cleric rolls 1d20 once a fight and turns them on 7+ at level 1 or 4+ at level 2;
1d6 of them cower at the far wall for a turn and then come back.

Small parties: turn them first, fight just inside the doorway (a fight out in the old corridor
may wake the ogre, Room #16), and step out to bind the fallen (A8): the skeletons never pass the
door, and the hall guards only 75 gp.

Treasure: each wears a gem (25 gp) on a cord at its neck, 75 gp in all.

Exits: east, a door and the old corridor to Room #12's passage.)",
    // Room #16
    R"(The room is 50 feet by 60, and Room #17 lies beyond the closed door to the south. Its
bones are old and picked clean, the dead of the keep's fall and beasts of long ago; they are not
the ogre's leavings, for he lives on giant centipedes (Room #17). No one can cross the room
quietly, and the ogre may hear it.

Alarm (Appendix B): the ogre of Room #17 hears the crunching on 1-2 on 1d6 for each turn the
party spends here (passing through counts as one turn). A fight in this room or in the old
corridor wakes him on a 1 on 1d6 each round, as a fight wakes a sleeper (A4); a fight with giant
centipedes is quiet and does not count, nor does anything in Rooms #14 and #15. At night, when
he lies awake in his den, the same rolls tell whether he hears; at dusk he is out hunting (Room
#12). He comes 1d4 rounds after he hears, through the door from his passage, and attacks the
nearest; he follows no farther than Room #12 and stops to eat food thrown to him, a round for
each day's rations (Room #17).

Treasure: a search of the bones takes two turns (two rolls for the ogre besides the one for
crossing) and finds 35 gp and a silver dagger (25 gp), treasure that earns experience
(Appendix H). Each turn of searching, a 1 on 1d6 rouses 1d4 giant centipedes from the bones,
with Room #12's stat line; their fight is quiet and does not wake the ogre.

Exits: north, the old corridor, which runs west to Room #12's passage; south, a closed door and
a 20-foot passage to Room #17.)",
    // Room #17
    R"(The ogre has made this den his own and lives on the giant centipedes of the old wing,
whose shells he leaves here. He sleeps by day; at dusk, his own hour (A4), he wakes and hunts
centipedes for an hour in the old corridor and Room #12, and all night he lies
awake in his den. He is never met as a wandering monster, keeps out of Rooms #14 and #15, and
does not change his habits after a retreat. The party reaches the keep some three hours before
dusk (Appendix F).

[stat lines]

Tactics: asleep, he wakes by rule A4: on a 1 on 1d6 each round of fighting or loud noise in his
den, and at once when hurt, acting from the next round; while he sleeps he is hit at +4 to hit
and for double damage. A fight in Room #16 or the old corridor wakes him on the same roll, and
walking in Room #16 on 1-2 on 1d6 a turn (Room #16). Awake, he attacks the nearest with his
club, follows those who flee no farther than Room #12 (A13), and stops to eat food thrown to
him, a round for each day's rations. His morale is rolled once he is down to half his hit points
(A3).

At dusk (for an hour, while he hunts): read "A short passage leads to a foul den, 30 feet by 40,
heaped with hides and the cracked shells of giant centipedes. No one is here."

At night (the ogre awake in his den): read "A short passage leads to a foul den, 30 feet by 40,
heaped with hides and the cracked shells of giant centipedes. A huge brute rises from the hides,
club up."

Small parties: feed him or leave him. Awake, he is the deadliest fight in the dungeon for three
characters and the man-at-arms (Appendix E), and neither the banner nor Vesk needs him; a party
that must fight him does best while he sleeps (A4).

Treasure: in a sack under the hides, 400 sp, 90 gp and a jade figure (100 gp), worth 230 gp in
all.

Exits: north, a 20-foot passage and a door to Room #16.)",
}};

}  // namespace ironmaw
