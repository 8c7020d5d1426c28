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

inline constexpr std::string_view kStatLinesHere = "[stat lines]";

// RoomKey[n - 1] holds room n; an empty key prints the screen's lines instead.
inline constexpr std::array<std::string_view, kRoomCount> RoomKey = {{
    // Room #1
    R"(Two orcs, slain this day in a quarrel over the dice, lie against the west wall, where
the orcs leave their dead for their masters: no orc passes the secret door in that wall
(Appendix C). Drag marks and old blood lead from the bodies to a blank stretch of the wall; a
character who searches the floor, or holds a light to it, sees them at once.

At midnight Gorund (Room #10) comes through the secret door and, for an hour, carries the dead
one at a time to Room #7, then one body on to the altar of Room #9 (Appendix B). A party
waiting here meets him alone: he drops his burden and fights as Room #10 gives, yielding at
6 hp (A3), and Vesk hears nothing. Once Gorund is slain or taken, no one fetches the dead from
here (Appendix C).

At midnight (for the hour, while Gorund is free and the dead wait here): read "Two smoky
torches light this bare chamber, 50 feet wide and 60 deep, with doors north, east and south. A
man in banded mail stoops over the dead orcs by a dark opening in the west wall."

After midnight (while Gorund is free): read "Two smoky torches light this bare chamber, 50 feet
wide and 60 deep. Doors lead north, east and south."

Noise: a fight or loud noise here is heard in Room #2 (Appendix B): its three orcs do not come,
but wait with swords drawn and cannot be surprised. After a retreat from the orcs' rooms, the
orcs lay their dead, and any the party left lying, by the west wall that night (Appendix C).

Wandering monsters (Appendix D): in Rooms #1 to #6, on a 1 on 1d6 each half hour, roll 1d6
again. On 1-4, a small party meets 1d4 of the four orcs out on patrol (two of Room #3's, and
Grukk's two guards as Room #6), crossed off once met; five or six, and any party after a
retreat from the orcs' rooms, meet nothing. On 5-6, 1d6 giant rats (as Room #7) come from the
nests under the floors.

Secret door: the X on the map, where the drag marks end; a searcher finds it on 1-2 on 1d6, one
try a turn (A5). Beyond it a corridor runs west, 45 feet to the door of Room #7's passage and
75 feet more to Room #8, whose zombies never pass this door.

Small parties: the surest road to Vesk starts here. Wait for Gorund at midnight, take him
alone, and only then go on to Room #8 (Appendix E).

Exits: north, a door and the long corridor (120 feet) to Room #12; east, a door to Room #2;
west, the secret door to Rooms #7 and #8; south, a door and the way in, a 60-foot tunnel that
climbs on iron rungs to the keep.)",
    // Room #2
    R"(Room #2's three orcs keep the clan's watch, day and night: they doze at their post by
turns and are no less alert for it, but they are intent on their dice. The din of Room #3's
orcs at their fire, beyond the east door, drowns any fight here: only the gong carries from
this room (Appendix B).

[stat lines]

Tactics: unwarned, the orcs are surprised on 1-3 on 1d6 (A2). Warned or not, one of them runs
the 30 feet to the gong by the east door and beats it as round 2 ends, unless a character
blocks his way or fells him first (Appendix B); the others fight. The gong is heard in Rooms #1
to #6: Room #3's orcs come, armed, 2 rounds after it, and Room #4's four orcs 5 rounds after
it, unarmoured (AC 8, clubs); Grukk wakes and bars the door of Room #6, and never comes.

Warned (after a fight or loud noise in Room #1): read "Three orcs stand by a table strewn with
dice and copper, swords drawn and eyes on the west door; a bronze gong hangs by the east door."

After a retreat (once a barred door is forced): read "Orcs crowd this guard room around a
table, swords drawn and faces to the door; a bronze gong hangs by the east door."

Retreat: after a retreat from the orcs' rooms, every orc that is left except Grukk and his
guards gathers here within the hour and bars both doors; orc patrols stop (Appendix C). Forcing
a barred door takes 1-2 on 1d6 a try, one try a round, and every try is heard here: the orcs
wait ready and cannot be surprised (A5). If Grukk has fallen or fled, those left desert the
keep the next night, and the room stands empty.

Small parties: the gong is the danger here (Appendix E). A small party comes in fighting in a
line, three abreast, the thief behind it with his sling, so that no orc reaches him while the
line holds (Appendix C); the man-at-arms makes straight for the gong and stands before it, and
the sling may drop a runner who gets past him (A11). If the gong sounds and everyone comes, the
party should leave the way it came at once: the orcs gather here and do not hunt it up the
rungs.

Treasure: each orc carries 1d6 sp; the stakes on the table come to 30 cp.

Exits: west, a door to Room #1; east, the door by the gong to Room #3, into its south-west
nook.)",
    // Room #3
    R"(Room #3's orcs eat, dice, quarrel and doze at their fire at all hours while the party is
about (Appendix C), so their din never stops: it drowns a fight in Room #2 (only the gong is
heard from there) and does not wake the sleepers of Room #4. Four orcs belong here. Against a
small party the two of 4 hp are out on patrol (Appendix D), and only the other two sit at the
fire; against five or six all four are here, for there are no patrols. A party bound for
Rooms #4, #5 or #6 must cross this hall.

[stat lines]

Tactics: as soon as they can act, the orcs tip the trestle table over and fight from behind it:
missiles shot at them take -2 to hit (A11). Each round of fighting here wakes the four sleepers
of Room #4 on a 1 on 1d6 (A4); they lose a round snatching up clubs. Orcs whose morale fails
(A3) flee east to Room #6 and shake the chief, Grukk, awake (A4); they are back with him, and
whatever guards he has, in 3 rounds. The orcs here answer the gong, reaching Room #2 2 rounds
after it; a fight in Room #6, or an axe on the iron box of Room #5 or on Grukk's chest, brings
them there, armed, in 2 rounds (Appendix B).

Emptied (after the gong or a retreat): read "A fire smoulders in the pit of this smoky hall,
and a trestle table stands heaped with bones and greasy bowls. No one is here."

Retreat: after a retreat from the orcs' rooms, those left bar themselves in Room #2 with the
rest of the clan within the hour (Appendix C).

Small parties: the two orcs at the fire are a fair fight for a small party fighting in its line
(Appendix C and Appendix E), but every round of it may wake Room #4: end it quickly.

Treasure: each orc carries 2d6 sp.

Exits: west, from the south-west nook, a door to Room #2; north, a door to Room #5; east, a
door to Room #6; south, a door and a 20-foot passage to Room #4.)",
    // Room #4
    R"(Back from the clan's last raid, Room #4's four orcs sleep off their ale here at all
hours while the party is about (Appendix C), unarmoured, their clubs beside them in the straw.
They wake only as rule A4 says. A party reaches them only through Room #3, and a fight there
may already have woken them.

[stat lines]

Tactics: asleep, an orc is hit at +4 for double damage (A4). The sleepers wake on a 1 on 1d6
for each round of fighting or loud noise here or in Room #3 (but not at Room #3's everyday din)
and at the gong; one who is hurt wakes at once and acts from the next round. A waking orc loses
a round snatching up his club. At the gong they reach Room #2 5 rounds after it, still
unarmoured (AC 8). No one beyond this room hears a fight here (Appendix B).

Emptied (after the gong or a retreat): read "Heaps of straw and furs cover the floor of this
stinking room, 40 feet square. No one is here."

Small parties: strike while they sleep, at +4 for double damage; even waking, the four are a
fair fight for a small party (Appendix E).

Treasure: a search of the straw finds 45 sp and a bone comb set with a garnet (25 gp).

Exits: north, a 20-foot passage and a door to Room #3.)",
    // Room #5
    R"(The merchants' goods, taken in the clan's raids, fill this store to the roof: bolts of
fine cloth, casks of wine and sacks of spice, worth 300 gp in all. Among them stands a locked
iron box, in which the clan keeps its share of the gold. No one is here.

Lock: the iron box opens to the chief's key, which Grukk wears on a thong at his neck
(Room #6). A thief opens it on 1-2 on 1d6, one try a turn, without noise. An axe breaks it open
in 3 rounds, loudly: the blows are heard in Room #3, whose orcs (if any are there) come, armed,
2 rounds later (A5, Appendix B).

Treasure: 120 gp in the iron box.

Goods: the cloth, wine and spice belong to the town's merchants (Appendix G). A party that
brings them back, by the sackful up the rungs (many trips, or the town's porters), wins the
town's friendship, and the merchants add a tenth of their worth, 30 gp, to the reward; the
goods themselves earn the party nothing more (Appendix H).

Exits: south, a door to Room #3.)",
    // Room #6
    R"(Grukk, the clan's chief, sleeps here at all hours while the party is about, waiting on
Vesk's word (Appendix F); his chest lies under the wolf skins. For five or six his two guards
stand awake; against a small party they are out on patrol (Appendix D).

[stat lines]

Tactics: asleep, Grukk is hit at +4 for double damage (A4). Guards (five or six) wake him
in round 1, and he fights from round 2; alone, he wakes by rule A4, or when orcs fleeing a
fight in Room #3 (A3) shake him; then he comes back with them in 3 rounds. A fight here brings
Room #3's orcs in 2 rounds (Appendix B). If his morale fails (A3), he flees for good by
Rooms #3, #2 and #1 and the rungs; the banner stays on the wall.

Barred: the gong wakes Grukk; he bars the door and waits with whatever guards he has, as he
does after a retreat from the orcs' rooms (Appendix C). He never answers the gong or joins the
orcs in Room #2, and comes out only when fleeing orcs fetch him. Forcing the door (1-2 on 1d6 a
try, one a round; A5) is heard: they cannot be surprised.

With guards (five or six): read "A big orc sleeps on wolf skins under a banner, a black iron
jaw on red hide; two orcs with drawn swords guard him."

Barred (after the gong or a retreat, three or four): read "A big orc waits on wolf skins under
a banner, a black iron jaw on red hide, his axe raised."

Barred with guards (after the gong or a retreat, five or six): read "A big orc waits on wolf
skins under a banner, a black iron jaw on red hide, his axe raised, two armed orcs by him."

Lock: the chest opens to its key, to a thief on 1-2 on 1d6 (one try a turn, silently) or to an
axe in 3 rounds, which brings Room #3's orcs in 2 rounds (A5, Appendix B).

Small parties: Grukk alone and asleep is a small party's best chance at the banner
(Appendix E): clear Room #3 first and strike before he wakes.

Treasure: the banner is the mayor's proof, as is Grukk's head (Appendix G); it has no price and
earns no experience. The keys on a thong at Grukk's neck open the iron box of Room #5 and his
chest, which holds 250 sp, 60 gp and an armband worth 40 gp.

Exits: west, a door to Room #3.)",
    // Room #7
    R"(The sacks and barrels hold the clan's own stores, laid in before Vesk's coming: mouldy
flour and sour ale, fouled by the rats and worth nothing. Along one wall lie the shrouded dead
of the clan's last raids, men of the road and orcs, waiting for Vesk's altar (Room #9). Twelve
lie here when the party arrives (ten for five or six characters); Appendix C (the raising)
gives how their number grows and falls. At midnight Gorund, while he is free, brings in the
dead from Room #1 and takes one body on to the altar; without him Vesk comes for the body
himself. Six giant rats nest among the sacks.

[stat lines]

Tactics: the rats stay among the sacks, squealing, until someone moves a sack; then all six
swarm whoever moved it, and fight until their morale fails (A3). No one else hears a fight here
(Appendix B).

Bodies: oil poured over the bodies and lit burns them to ash in a turn, a flask for every five
(A12); the three flasks here burn fifteen. With the bodies burned, the raising stops until more
come (Appendix C). The same flasks, thrown, are a small party's best weapon against the zombies
of Room #8: the oil burned here is not there for them.

Wandering monsters: roll 1d6 every half hour the party spends in Rooms #7 to #11; on a 1, 1d6
giant rats come, with this room's stat line, from the nests under the floors, not this room's
own (Appendix D).

Treasure: a lantern (10 gp) and three flasks of oil (2 gp each) stand on a barrel by the door.
Both are gear and earn no experience (Appendix H); the stores have no value.

Exits: north, a passage and a door into the corridor, which runs east 45 feet to the secret
door of Room #1 and west 75 feet to the east door of Room #8.)",
    // Room #8
    R"(Vesk's zombies stand guard here in ranks: the dead of the raids, men and orcs, raised at
his altar (Room #9). Four stand here when the party arrives (six for five or six characters);
each night, at the end of the midnight hour, Vesk raises one more from the bodies of Room #7,
with 9 hp, and it joins them (Appendix C). They make no sound.

[stat lines]

Tactics: the zombies always act last (A1) and fight until destroyed or turned. They attack any
living thing that comes in at either door, Vesk and Gorund alone excepted, and follow a foe out
into the corridor as far as the secret door of Room #1, never beyond it. A fight here is heard
in Rooms #9 to #11 (Appendix B): no one comes, but Vesk and Gorund make ready where they are
(Gorund in Room #10 and Vesk in Room #11, but both in Room #10 against five or six; after a
retreat from Vesk's rooms both in Room #11, behind its barred door; at midnight Vesk at the
altar) and cannot be surprised.

Turning: a cleric rolls 1d20 once a fight, and turns the zombies on 10+ at level 1 or 7+
at level 2 (A9); 1d6 of them then flee from him west into Room #9 for a turn, and come back.

Small parties: fight at the east door, in the doorway, where only two zombies at a time can
reach the party. Turn them, and throw the oil of Room #7: a lit flask (up to 30 feet, a hit
roll against AC 10) burns a zombie for 2d6, and it burns on for 1d6 a round until destroyed
(A12).

Five or six: six zombies stand here, 9 hp each.

Treasure: none.

Exits: east, a door to the corridor, which runs 75 feet to the door of Room #7's passage and
45 feet more to the secret door of Room #1; west, a door and a 10-foot passage to Room #9.)",
    // Room #9
    R"()",
    // Room #10
    R"()",
    // Room #11
    R"()",
    // Room #12
    R"()",
    // Room #13
    R"()",
    // Room #14
    R"()",
    // Room #15
    R"()",
    // Room #16
    R"()",
    // Room #17
    R"()",
}};

}  // namespace ironmaw
