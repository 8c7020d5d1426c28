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
    R"()",
    // Room #2
    R"()",
    // Room #3
    R"()",
    // Room #4
    R"()",
    // Room #5
    R"()",
    // Room #6
    R"()",
    // Room #7
    R"()",
    // Room #8
    R"()",
    // Room #9
    R"(This is Vesk's altar, where he raises the dead as zombies. The hall is 60 feet across
and 80 feet from north to south. Outside the midnight hour no one is here: Vesk waits in
Room #11, beyond the north door, and Gorund in Room #10, beyond the south door. Zombies turned
in Room #8 flee into this hall for a turn (A9) and then come back.

Raising (Appendix C): every night at midnight, for an hour, Vesk stands at the altar while
Gorund carries the orcs' dead from Room #1 to Room #7 and then brings one body from Room #7
here; with Gorund gone (slain or taken), Vesk fetches it himself. At the hour's end Vesk raises
it, and the new zombie (9 hp) joins the others in Room #8, for as long as Vesk lives, the altar
stands and bodies wait in Room #7.

Alarm (Appendix B): noise here (a fight, a shout, hammering) is heard in Rooms #10 and #11:
Vesk and Gorund come in 2 rounds from where they wait, ready. After a retreat from Vesk's rooms
the two stay together in Room #11, its door barred, but for the midnight hour. At midnight Vesk
fights alone here, as Room #11 gives; Gorund comes only with the body.

At midnight (every night, after a retreat too): read "Black candles burn on a black,
bloodstained altar by the west wall of this high hall, and the air by it is bitterly cold; five
grinning skulls carved on it each bear a red stone. Before it a gaunt man in a black robe over
mail chants, lifting a black iron skull."

Broken (once the altar is broken): read "Black candles lie among the broken blocks of a black,
bloodstained altar by the west wall of this high hall; five carved skulls grin from the rubble.
The air is no longer cold."

Trap: a good character who touches the altar, even with a hammer, feels a burning cold and
takes 1d4 damage at once and 1d4 more at the start of each further turn he keeps touching it
(no save); others feel only cold stone. Breaking it takes three turns of loud hammering (3d4 to
a good character), brings Vesk and Gorund in 2 rounds and ends the raising.

Treasure: two silver candlesticks (30 gp each) hold the candles. The skulls' red stones are
five agates (10 gp each); prising them out takes a turn and touches the altar (the trap).

Exits: east, a 10-foot passage and a door to Room #8; north, a door and a 20-foot passage to
Room #11; south, a door and a 20-foot passage to Room #10.)",
    // Room #10
    R"(Gorund, Vesk's sidekick, a fighter of the third level, is the man in mail who leads the
raids and who poisoned the captured orc (Appendix F). The fight in Room #8 warns him
(Appendix B): he waits ready and cannot be surprised. At midnight he is out for an hour, moving
the dead from Room #1 to Room #7 and one body to Room #9 (Appendix C).

[stat lines]

Tactics: in round 1 he shoots his light crossbow (1-6; A11) at the first through the door, then
fights the strongest fighter with his sword +1, shouting for Vesk, who comes from Room #11 in
3 rounds (for three or four characters, Appendix B). At 6 hp he yields (A3). Spared, he tells
of Vesk's plan, of the ogre (Room #17) and of the poisoned orc.

Five or six (Vesk here too, from round 1): read "A cot, an empty weapon rack and a glowing
brazier fill this room, 40 feet by 30. A hard-faced man in banded mail levels a crossbow at the
door; beside him a gaunt man in a black robe lifts a black iron skull."

Empty (at midnight; after a retreat, when he is in Room #11): read "A cot, an empty weapon rack
and a glowing brazier fill this room, 40 feet by 30; no one is here."

Lock: the box under the cot opens to the key on Gorund's belt, to a thief on 1-2 on 1d6 (one
try a turn, in silence) or to an axe in 3 rounds, as loud as a fight here (A5).

Small parties: three or four characters who meet Gorund and Vesk together here are in grave
danger (Appendix E). Better, they take Gorund alone at midnight in Room #1, where he comes
through the secret door for the dead (the drag marks show where) and no one comes to help him;
then they meet Vesk alone.

Ending (Appendix G): the town's reward is for the banner or Grukk's head (Room #6), not the man
in mail. Gorund brought in alive is hanged, and his tale makes the town pay 50 gp more for
Vesk's head or holy symbol; Room #11 says what follows if Vesk escapes. Gorund earns 70
experience points (Appendix H).

Treasure: his mail, sword +1 and crossbow (gear and magic earn nothing). In the box, 180 gp,
300 sp, a gold ring (75 gp) and the vial that poisoned the captured orc, leaving no mark:
whoever swallows it saves against poison (A6) or dies.

Exits: north, a 20-foot passage and a door to Room #9.)",
    // Room #11
    R"(Vesk, an evil cleric of the third level, is the clan's true master. His room is 40 feet
wide and 30 deep; the black iron skull is his holy symbol. The fight in Room #8 has warned him
(Appendix B): he waits ready and cannot be surprised.

[stat lines]

Spells: three, each once a day, in this order, each needing his voice and hands. Hold: a foe
within 60 feet saves against spells (A6) or is held for 3 rounds, unable to act, and blows at
him are at +4 to hit (A4). Fear: a foe within 60 feet saves likewise or flees for 1d4 rounds.
Touch: in melee, with a hit roll (A10), 1d8 damage.

Tactics: round 1, hold on the strongest fighter; round 2, fear on the next; round 3, the touch;
then the mace. A fight here brings Gorund in 3 rounds (for three or four characters,
Appendix B). At 4 hp Vesk flees (A3) by Rooms #9, #8 and #1 and the rungs; cornered, he yields:
bind and gag him at once.

Empty (at midnight; for five or six, until a retreat): read "Rugs cover the floor; a silk
curtain hides a bed; a desk holds maps of the trade roads. No one is here."

After a retreat (from Vesk's rooms; Gorund alive; the door barred): read "Rugs cover the floor;
a silk curtain hides a bed; a desk holds maps of the trade roads. Two armed men wait, one robed
over mail, one in banded mail."

Barred: the two keep here after a retreat, except at midnight (Appendix C); forcing the door
takes 1-2 on 1d6 a try, one a round, heard inside (A5). Together they are a grave danger to a
small party (Appendix E).

Lock: the chest opens to the key on the black iron skull, to a thief on 1-2 on 1d6 (one try a
turn, in silence) or to an axe in 3 rounds, as loud as a fight here (A5).

Ending (Appendix G): the reward (forty acres for each survivor, 100 gp for the band) is paid
for the banner or Grukk's head, and 50 gp more for Vesk's head, holy symbol or bound self. An
escaped Vesk comes back in about 18 months with new zombies. Experience (Appendix H): Vesk 90,
Gorund 70, a zombie 20; treasure one point for each gold piece.

Treasure: in the chest, 150 gp, three gems (50 gp each) and a potion of healing, which heals
1d8 hp at once (A7). The holy symbol is the proof for the 50 gp.

Exits: south, a 20-foot passage, then a door into Room #9.)",
    // Room #12
    R"(This hall of the old keep lies at the north end of the long corridor. Nothing lives in
it; the tracks in the dust are the ogre's (Room #17), made on his hunts: at dusk, for an hour,
he hunts giant centipedes in the old corridor and in this hall (Appendix C) before going back
to his den. A character who looks at the tracks sees that they are all one huge, barefoot
creature's, made over many days. A fight in this hall is heard by no one; one in the old
corridor beyond the north door wakes the ogre, unless it is with centipedes (Room #16).

At dusk (for an hour, while the ogre hunts; Room #17): read "Dust lies thick on the floor of
this bare hall, 40 feet wide and 50 deep, crossed by tracks of huge bare feet to and from the
north door. A huge brute, half again as tall as a man, stalks through the dust, club in hand."

Tactics: at dusk the ogre is awake and hungry, and fights as Room #17 gives: he attacks the
nearest, follows no farther than this hall and stops to eat food thrown to him, a round for
each day's rations. The party reaches the keep some three hours before dusk (Appendix F).

Wandering (Appendix D): in Rooms #12 to #17 roll 1d6 each half hour (three turns); on a 1 a
wandering monster comes: roll 1d6 again. On 1-3, 1d4 skeletons come, more of the keep's dead,
with Room #15's stat line (a fourth has 5 hp); on 4-6, 1d4 giant centipedes come out of the old
corridor, with this stat line:

[stat lines]

Poison: a character bitten by a giant centipede saves against poison (A6) or is too sick to
fight for an hour.

Secret door: at the south end of the east wall (the X on the map) a door to Room #13 lies
hidden in the stones. A searcher finds it on 1-2 on 1d6, one try a turn (A5).

Exits: south, a door and the long corridor (120 feet) to Room #1; east, the secret door to
Room #13; north, a door and a 20-foot passage to the old corridor, with Room #14 across it,
Room #15 at its west end and Room #16 at its east end.)",
    // Room #13
    R"(The pool is some 3 feet deep, its water black and still. The gold and jewels on its
floor are an illusion that shines by itself, so that they glitter through the dark water even
without a light; under them lie only wet pebbles and 12 real gold pieces. A character who makes
his saving throw (below) sees the pool as it is. Nothing done here is heard beyond the room
(Appendix B).

Trap: whoever drinks from the pool or reaches into it (his hand closes on pebbles) saves
against spells (A6) or is deluded for an hour, believing what the illusion shows. Roll 1d6 for
how he is deluded. On 1-2 he thinks he is invisible and walks openly among foes. On 3-4 he
thinks his friends are orcs in disguise, and attacks the nearest. On 5-6 he thinks he is rich:
he fills his pack with the pebbles, sure that they are gold, and will not give them up. Damage
ends the delusion at once, a friend's blow too.

Secret door: from this side the secret door of Room #12 is a plain door, which anyone in the
room sees and opens.

Treasure: 12 real gp among the pebbles, found by raking the floor of the pool; a character who
reaches in saves as above, but one who rakes with a pole or a spear needs no save.

Exits: west, the secret door to Room #12.)",
    // Room #14
    R"(A store of the old keep, forgotten long before the clan came: the crates hold only
rusted tools and mouldy blankets. The room is 30 feet wide and 20 deep, at the north end of a
short passage from the old corridor. Two giant centipedes nest in the crates.

[stat lines]

Tactics: they lie still in the crates and surprise the party on 1-3 on 1d6 (A2), falling on the
first who comes within reach. A character bitten saves against poison (A6) or is too sick to
fight for an hour, as in Room #12. A fight here is heard by no one: the ogre hears nothing from
this room (Appendix B).

Treasure: 40 sp at the bottom of a crate, worth 4 gp.

Exits: south, a passage, then a door, and across the old corridor to Room #12's passage.)",
    // Room #15
    R"(The keep's last guards still hold their hall: three skeletons, dead long before the clan
came, who rise as soon as anyone living enters. They are no work of Vesk's and spare no one,
orc, man or ogre; the ogre keeps out of this room (Appendix C). They never follow anyone beyond
the door. The hall is 40 feet wide and 80 deep, its door at the north end of the east wall.

[stat lines]

Tactics: they fight until destroyed (ML 12 never fails, A3). A fight here is heard by no one
(Appendix B).

Turning (A9): a cleric rolls 1d20 once a fight and turns them on 7+ at level 1 or 4+ at
level 2; 1d6 of them cower at the far wall for a turn and then come back.

Treasure: each wears a gem (25 gp) on a cord at its neck, 75 gp in all.

Exits: east, a door and the old corridor to Room #12's passage.)",
    // Room #16
    R"(The bones are the ogre's leavings and the keep's older dead (Room #17 lies beyond the
closed door to the south). No one can cross the room quietly, and the ogre may hear it.

Alarm (Appendix B): the ogre of Room #17 hears the crunching on 1-2 on 1d6 for each turn the
party spends here (passing through counts as one turn), and always hears a fight in this room
or in the old corridor, but not a fight with giant centipedes, which is quiet, nor anything in
Rooms #14 and #15. He comes 1d4 rounds after he hears it: by day he wakes at once (A4), at
night he comes from his den, where he lies awake; at dusk he is out hunting (Room #12).

Tactics: the ogre comes through the door from his passage and attacks the nearest; he follows
no farther than Room #12 and stops to eat food thrown to him, a round for each day's rations
(Room #17).

Treasure: a search of the bones takes two turns (two rolls for the ogre in all) and finds 35 gp
and a silver dagger (25 gp), treasure that earns experience (Appendix H). Each turn of
searching, a 1 on 1d6 rouses 1d4 giant centipedes from the bones, with Room #12's stat line;
their fight is quiet and does not wake the ogre.

Exits: north, the old corridor, which runs west to Room #12's passage; south, a closed door and
a 20-foot passage to Room #17.)",
    // Room #17
    R"(The ogre has made this den his own and lives on the giant centipedes of the old keep,
whose shells he leaves here. He sleeps by day; at dusk, his own hour (A4), he wakes and hunts
centipedes for an hour in the old corridor and Room #12 (Appendix C), and all night he lies
awake in his den. He is never met as a wandering monster, keeps out of Rooms #14 and #15, and
does not change his habits after a retreat. The party reaches the keep some three hours before
dusk (Appendix F).

[stat lines]

Tactics: asleep, he wakes by rule A4: on a 1 on 1d6 each round of fighting or loud noise in his
den, and at once when hurt, acting from the next round; while he sleeps he is hit at +4 to hit
and for double damage. Room #16 and the old corridor wake him as Room #16 gives. Awake, he
attacks the nearest with his club, follows those who flee no farther than Room #12, and stops
to eat food thrown to him, a round for each day's rations. His morale is rolled once he is down
to half his hit points (A3).

At dusk (for an hour, while he hunts): read "A short passage leads to a foul den, 30 feet by
40, heaped with hides and the cracked shells of giant centipedes. No one is here."

At night (the ogre awake in his den): read "A short passage leads to a foul den, 30 feet by 40,
heaped with hides and the cracked shells of giant centipedes. An ogre rises from the hides,
club up."

Small parties: feed him or leave him. Awake, he is the deadliest fight in the dungeon for three
characters and the man-at-arms (Appendix E), and neither the banner nor Vesk needs him; a party
that must fight him does best while he sleeps (A4).

Treasure: in a sack under the hides, 400 sp, 90 gp and a jade figure (100 gp), worth 230 gp in
all.

Exits: north, a 20-foot passage and a door to Room #16.)",
}};

}  // namespace ironmaw
