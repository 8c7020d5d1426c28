/*
 * Keeps the module's appendix as constant text and hands it out through one function. Each of the
 * first eight arrays is the body of one section, and an element is either a whole paragraph or a
 * single table row with bars between its cells. A last array pairs those bodies with their titles
 * in reading order, and the function returns a view of it, so no text is put together at run time.
 * The sections lean on one another: they cite rules by number (A1 to A13) and sections by letter,
 * and they share figures, so a number changed in one may have to change in others.
 */
#include "text/Appendix.h"

#include <array>

namespace ironmaw {
namespace {

// The rules the rooms use, with their numbers, in one place.
constexpr std::array<std::string_view, 13> kRules = {
    "Rounds (A1): a round is a minute and a turn ten rounds. Each round each side rolls 1d6: the "
    "higher acts first, and on a tie both act at once. Room #8's zombies always act last.",
    "Surprise (A2): a side is surprised on a roll of 1 on 1d6 unless a room gives more (the orcs "
    "of Room #2 on 1-3; the party by the centipedes of Room #14 on 1-3). A surprised side does "
    "nothing in the first round.",
    "Morale (A3): roll 2d6 when a side loses its first member and again when half are out, and "
    "for a lone creature when it is down to half its hit points; over its ML (morale) it flees or "
    "yields. ML 12 never fails. Where a room gives its own point (Gorund yields at 6 hp, Vesk "
    "flees at 4 hp), that point replaces the lone creature's roll. Orcs who flee run to Grukk "
    "(Room #6) and shake him awake (A4); Room #2's guards, who die at his hand if they leave the "
    "gong, and all orcs once he has fallen or fled yield instead.",
    "Sleepers (A4): a sleeper, or a held foe (Room #11), is hit at +4, a sleeper for double "
    "damage. A sleeper wakes at its own hour (the ogre at dusk, Room #17), at the gong (orcs), "
    "when fleeing orcs shake it (A3), at the clan's alarm after a retreat (Appendix C) or its "
    "desertion, at once when hurt (acting from the next round), when guards wake it (Grukk's, in "
    "round 1), or on a 1 on 1d6, one roll for the room, each round of fighting or loud noise in "
    "its room or where Table 3 says (Room #3, not its din, for Room #4; Room #16 and the old "
    "corridor for the ogre, who also hears walking in Room #16); nothing else wakes it.",
    "Doors (A5): a searcher finds a secret door where the map marks it on 1-2 on 1d6, one try a "
    "turn. Forcing a barred door takes 1-2 on 1d6 a try, one try a round, and is heard beyond it. "
    "A locked chest or box opens to its key, to a thief on 1-2 on 1d6 (one try a turn, without "
    "noise) or to an axe in 3 rounds, loudly: in Rooms #5 and #6 heard in Room #3 (Appendix B), "
    "in Rooms #10 and #11 as a fight there.",
    "Saving throws (A6): Vesk's hold and fear and the pool of Room #13 are saved against as "
    "spells (Table 1's spell column), the centipedes' bites and the vial of Room #10 as poison.",
    "Healing (A7): a character heals 1d3 hit points for each full day of rest, in the town or in "
    "a camp away from the keep; a cure or the potion of Room #11 heals 1d8 at once.",
    "Dying (A8): at 0 hp or below one is down, loses 1 hp each later round unbound, and is dead "
    "at -4 hp; binding (a friend's round) or a cure saves him; bound, 1 hp after a day's rest.",
    "Turning undead (A9): a cleric rolls 1d20 once a fight: against zombies 10+ at level 1 and 7+ "
    "at level 2, against skeletons 7+ and 4+; on a success 1d6 of them flee from the cleric for a "
    "turn (Room #8's zombies west into Room #9, Room #15's skeletons to its far wall, where they "
    "cower) and then come back.",
    "Hit rolls (A10): every foe, Gorund and Vesk (HD 3) too, hits on the monsters' row for its "
    "hit dice; their class gives only their saving throws.",
    "Missiles (A11): slings, bows and crossbows reach 150 feet, thrown flasks and daggers 30; a "
    "shot into a melee that misses by 1-2 hits a friend; behind cover (Room #3's tipped table) a "
    "foe is -2 to hit.",
    "Burning oil (A12): a lit flask thrown (30 feet, a hit roll against AC 10) burns its target "
    "for 2d6 and 1d6 the next round; a miss is lost. A burning zombie burns on, 1d6 a round, "
    "until destroyed. Poured over bodies and lit, oil burns them to ash in a turn, a flask for "
    "every five bodies.",
    "Movement (A13): anyone moves 40 feet a round in a fight, and a party walks 120 feet a turn "
    "exploring. Those who run are followed at the same pace, but no foe passes its bounds: the "
    "zombies the secret door of Room #1, the skeletons their door, the ogre in Room #12 (or at "
    "food thrown to him), the orcs the foot of the rungs. Vesk and Gorund never hunt the party.",
};

// The rules of the dungeon's response, gathered from the rooms that start them.
constexpr std::array<std::string_view, 15> kAlarm = {
    "The dungeon has three parts that do not hear one another: the orcs' rooms (Rooms #1 to #6), "
    "Vesk's rooms behind the secret door (Rooms #7 to #11) and the old wing beyond the long "
    "corridor (Rooms #12 to #17). The table gives every noise or word that brings help or warns "
    "anyone, where it is heard, who comes and when; nothing else is heard beyond the room where "
    "it is made. The din of Room #3's orcs, who eat, dice and quarrel at their fire at every hour "
    "(Appendix C), drowns a fight in Room #2: only the gong carries from there.",
    "| Noise or word | Heard in | Who comes | When |",
    "| Fighting or loud noise in Room #1 | Room #2 | nobody, but the guards of Room #2 wait armed "
    "and are not surprised | - |",
    "| The gong of Room #2, beaten at the end of round 2 unless the beater is blocked or felled "
    "(Room #2) | Rooms #1 to #6 | Room #3's orcs, armed; Room #4's four, unarmoured (AC 8, "
    "clubs); a small party's patrols not yet met; the chief bars the door of Room #6 | 2 rounds, "
    "5 rounds and a turn after it |",
    "| Orcs whose morale fails (A3), of Room #3 or #4 or on patrol, fleeing to Room #6 | Room #6 "
    "| they shake the chief awake (A4), and he comes back with them and whatever guards he has | "
    "3 rounds |",
    "| Each round of fighting in Room #3 or #4 (not Room #3's everyday din) | Room #4 | the "
    "sleepers, with a roll of 1 on 1d6; they spend a round snatching up clubs and reach Room #3 "
    "the round after | 2 rounds |",
    "| Fighting in Room #6 | Room #3 | the orcs there, armed | 2 rounds |",
    "| An axe on the iron box of Room #5 or the chest of Room #6 | Room #3 | the orcs there, "
    "armed | 2 rounds |",
    "| Forcing a barred door | the room behind it | nobody: those inside wait ready and are not "
    "surprised | - |",
    "| Fighting in Room #8 | Rooms #9 to #11 | nobody: Vesk and Gorund make ready where they are "
    "(Gorund in Room #10, Vesk in Room #11; together in Room #10 against five or six until a "
    "retreat from Vesk's rooms; at midnight Vesk at the altar) and cannot be surprised | - |",
    "| Noise in Room #9, or hammering at its altar | Rooms #10 and #11 | Vesk and Gorund, from "
    "where they wait (the row above; after a retreat from Vesk's rooms, together from Room #11) | "
    "2 rounds |",
    "| Fighting in Room #10 or Room #11, or an axe on its box or chest (three or four characters) "
    "| the other of the two | Gorund or Vesk, through Room #9 | 3 rounds |",
    "| Each turn spent in Room #16 | Room #17 | the ogre, with a roll of 1-2 on 1d6 | 1d4 rounds "
    "|",
    "| Each round of fighting in the old corridor or in Room #16, but not with giant centipedes | "
    "Room #17 | the ogre, with a roll of 1 on 1d6 | 1d4 rounds |",
    "At midnight, for an hour, Gorund carries the dead from Room #1 to Room #7 and one body to "
    "the altar of Room #9, where Vesk waits and raises it at the hour's end: a party meets Gorund "
    "alone on his way, or Vesk alone, at the altar or, once Gorund is gone, on his way to Room #7 "
    "(Appendix C).",
};

// Who does not come, what the dungeon does once the party has withdrawn, and where the
// zombies come from.
constexpr std::array<std::string_view, 6> kRetreat = {
    "The clan's day: the clan keeps the same rooms at every hour while the party is about. Room "
    "#2's three orcs keep the watch day and night, dozing by turns; Room #3's orcs eat, dice and "
    "quarrel at their fire at all hours; the four drunkards of Room #4 sleep off wine filched "
    "from the merchants' casks of Room #5 and wake only by rule A4; Grukk sleeps in his den, his "
    "guards (if any) awake.",
    "Who does not come: Grukk never answers the gong; he bars the door of Room #6 and waits until "
    "fleeing orcs fetch him. If his morale fails (A3), he flees for good by Rooms #3, #2 and #1 "
    "and the rungs, leaving the banner on his wall. Vesk and Gorund never answer the gong; "
    "Gorund, if in Room #1 when it sounds, goes back to make ready in Room #10. No orc passes the "
    "secret door.",
    "Retreats: a retreat is leaving the keep to rest (A7) once the clan knows of the party. The "
    "clan finds its slain within the hour and, before it bars itself in, lays them, with any dead "
    "the party left, at the secret door of Room #1 for Gorund, so a camp away after a fight in "
    "the orcs' rooms is always a retreat. After one, the survivors wake Room #4 and Grukk (A4); "
    "the orcs left gather in Room #2 within the hour and bar both its doors (A5), and Grukk bars "
    "himself in Room #6 with his guards, if left (a small party's two back from patrol). After "
    "three days barred, unattacked, they go back to their rooms and patrols, Room #2's guards "
    "warned and not to be surprised. If Grukk has fallen or fled, retreat or not, the orcs left "
    "know it within the turn: they call in the patrols, wake Room #4, lay their slain at the "
    "secret door, bar themselves in Room #2, fight only where cornered and desert the keep at "
    "dusk the next day, up the rungs, with their weapons and nothing else: the treasure stays; "
    "met on the way, they yield (A3). After a retreat from Vesk's rooms, Vesk and Gorund keep "
    "together in Room #11, its door barred; Room #10 stands empty and unbarred; neither hunts the "
    "party, but both come out together to noise in Room #9 (Appendix B). Gorund yields rather "
    "than flee (Room #10); with Vesk dead, a Gorund left free leaves the land for good; raids: "
    "Appendix G. The ogre keeps his habits, retreat or not (Room #17).",
    "The raising: the zombies grow by one each night, at the midnight hour's end, while Vesk "
    "lives, his altar stands and bodies wait in Room #7. Gorund carries each night's body to the "
    "altar; Vesk carries none while Gorund is free. If Gorund falls or is taken before he brings "
    "it, no zombie is raised that night; from the next midnight Vesk fetches a body from Room #7 "
    "himself: meeting the party on the way, he fights as in Room #11 and at 4 hp (A3) flees by "
    "Rooms #9, #8 and #1 and the rungs or, the party in that way, back to Room #11, where, "
    "cornered, he yields. The bodies in Room #7: twelve when the party arrives (ten for five or "
    "six characters), plus the two dead orcs of Room #1 and every orc slain while the clan holds "
    "the keep, as long as Gorund carries them there, less one each midnight; without him the dead "
    "stay at the secret door. Each new zombie has 9 hp and stands in Room #8. Breaking the altar "
    "(Room #9) or slaying Vesk ends the growth, and burning the bodies of Room #7 stops it until "
    "more come; the zombies already raised stand until destroyed, unless Vesk, never found, "
    "leaves with them (Appendix G).",
    "Small parties: a small party, three or four characters, has help, for two of Room #3's four "
    "orcs and Grukk's two guards are out on patrol, and Grukk sleeps alone; Gorund can be taken "
    "alone at midnight in Room #1, his hands full (sword only). The small party fights the orcs "
    "in a line, the weakest and anyone below half his hit points behind with slings, and the "
    "man-at-arms the town lends (below; no share) at the gong in Room #2. It takes the banner "
    "first, on the afternoon it arrives: Rooms #2, #3 and #6 in one go, binding its fallen (A8) "
    "between fights; with Grukk fallen, the orcs left desert at dusk the next day. Then it takes "
    "Gorund, and then Vesk. A retreat buys rest (A7) but costs a zombie a night; after one from "
    "the orcs' rooms the party leaves Room #2 barred, for the way to Vesk stays open and in three "
    "days the orcs are back in their rooms. If the gong sounds, it leaves at once.",
    "Man-at-arms (1): AC 6, HD 1 (fighter level 1), hp 8, Att 1 spear (1-6), saves as F1, ML 8, "
    "XP none",
};

// One table for the whole dungeon, with the die and how often to roll it.
constexpr std::array<std::string_view, 7> kWandering = {
    "Roll 1d6 every half hour (three turns) that the party spends in the dungeon; on a 1, a "
    "wandering monster comes: roll 1d6 again on the lines for the part of the dungeon where the "
    "party is. The long corridor counts with Rooms #1 to #6, the corridor behind Room #1's secret "
    "door with Rooms #7 to #11, and the old corridor with Rooms #12 to #17. The tunnel beyond "
    "Room #1's south door and the rungs are no part of the dungeon: no roll is made there. The "
    "monsters are those of the rooms named, with the stat lines given there.",
    "| Where | 1d6 | Monster |",
    "| Rooms #1 to #6 | 1-4 | an orc patrol of 1d4 orcs against a small party (Appendix C), from "
    "the four out on patrol: first the two orcs of 4 hp from Room #3 (its stat line), then "
    "Grukk's two guards, orcs (as Room #6) of 8 and 7 hp; cross them off; none is left once all "
    "four are met, or once the gong has called them to Room #2 (Appendix B); against five or six, "
    "in the three days after a retreat or once Grukk has fallen, nothing comes |",
    "| Rooms #1 to #6 | 5-6 | 1d6 giant rats (as Room #7), from the nests under the floors, not "
    "Room #7's own |",
    "| Rooms #7 to #11 | 1-6 | 1d6 giant rats (as Room #7), as above; the orcs never patrol here "
    "|",
    "| Rooms #12 to #17 | 1-3 | 1d4 skeletons (as Room #15; a fourth has 5 hp), more of the "
    "keep's dead |",
    "| Rooms #12 to #17 | 4-6 | 1d4 giant centipedes (as Room #12) |",
};

// How the fights go for the two parties the module is written for, so that the game master
// knows which rooms a small party must not take head-on. The figures are those of the
// project's balance test, which fights each of them 4,000 times.
constexpr std::array<std::string_view, 23> kFights = {
    "Each fight is taken fresh, with no wandering monsters and every character at the most hit "
    "points his first die allows (rolled lower, the odds fall), by the rooms' stat lines, the "
    "tables and rules A3, A4 and A8. Three and the man-at-arms (Appendix C) are a fighter (8 hp, "
    "AC 4), a cleric (6 hp, AC 4, one cure, turning) and a thief (4 hp, AC 7, sling; Room #7's "
    "oil, the only oil, at Room #8), in a line in the orcs' rooms, the thief and anyone below "
    "half his hp behind. The six are second-level characters, set up for five or six: fighters of "
    "14 and 11 hp, clerics of 10 and 8 (two cures each), a thief of 7 and a magic user of 5 (two "
    "magic missiles). Either falls back, carrying its fallen, once half of it is down. The path "
    "to Vesk camps while one lies senseless or below half his hp (three nights at most, a zombie "
    "a night; a fight fallen back from is fought again); the path to the banner is fought in one "
    "go, binding the fallen (A8) between fights (Appendix C).",
    "The figures are per cent of the fights; a fight is won when all foes are slain, fled or "
    "yielded. A fight counts as down when one of the party fell to 0 hp or below, and as dead "
    "when one died. A dash marks a fight set up or advised for the other party only (five or six "
    "find Room #3's four orcs, Grukk's guards and Gorund with Vesk), or, in the round-1 column, a "
    "path.",
    "| Room | Fight | Three and the man-at-arms: won | Three and the man-at-arms: down | Three "
    "and the man-at-arms: dead | Six: won | Six: won in round 1 | Six: down | Six: dead |",
    "| #1 | Gorund alone, at the secret door | 88 | 43 | 4 | - | - | - | - |",
    "| #2 | three orcs, the gong stopped | 93 | 22 | 5 | 100 | 71 | 7 | 1 |",
    "| #2 | three orcs, warned, the gong stopped | 91 | 30 | 6 | 100 | 70 | 13 | 1 |",
    "| #2 | the gong sounds and everyone comes | 16 | 94 | 40 | 97 | 0 | 55 | 8 |",
    "| #3 | two orcs (a small party's) | 95 | 25 | 3 | - | - | - | - |",
    "| #3 | four orcs | - | - | - | 100 | 37 | 28 | 3 |",
    "| #4 | four orcs waking | 93 | 30 | 3 | 100 | 0 | 11 | 1 |",
    "| #6 | Grukk and his guards | - | - | - | 100 | 0 | 41 | 8 |",
    "| #6 | Grukk asleep, no guards (a small party's) | 96 | 16 | 2 | - | - | - | - |",
    "| #7 | six giant rats | 98 | 21 | 0 | 100 | 38 | 4 | 0 |",
    "| #8 | zombies at the door, turned, burned | 86 | 39 | 1 | 100 | 0 | 4 | 0 |",
    "| #10 | Gorund, Vesk in round 4; six: both from round 1 | 57 | 69 | 18 | 100 | 0 | 26 | 2 |",
    "| #11 | Vesk alone, warned | 93 | 34 | 4 | - | - | - | - |",
    "| #14 | two giant centipedes | 99 | 1 | 0 | 100 | 48 | 0 | 0 |",
    "| #15 | three skeletons | 90 | 41 | 8 | 100 | 1 | 13 | 3 |",
    "| #17 | the ogre awake | 37 | 88 | 61 | 99 | 3 | 55 | 25 |",
    "| #17 | the ogre asleep | 65 | 69 | 43 | 100 | 14 | 25 | 10 |",
    "| #1, #8, #11 (six: #8, #10) | the path to Vesk, with rests | 87 | 82 | 14 | 100 | - | 30 | "
    "3 |",
    "| #2, #3, #6 | the path to the banner, in one go | 77 | 52 | 14 | 98 | - | 62 | 14 |",
    "Three win each fight on the way to Vesk more than four times in five, the whole path nearly "
    "nine times in ten and the path to the banner more than three times in four, on either losing "
    "one about one time in seven. Gorund and Vesk together in Room #10 put a small party in grave "
    "danger: it wins little more than half the time and loses one about one time in six. Six win "
    "nearly every fight, none always in round 1 (at most 71 per cent), though the ogre awake "
    "kills one of them one time in four and the path to the banner one time in seven. Five or six "
    "of the first level, untested, have about two-thirds of these hit points: let them take "
    "Gorund alone at midnight in Room #1, as a small party does; three should not go without the "
    "man-at-arms.",
};

// All eight elements are table rows, the first being the heads of the two columns. Neighbouring
// literals join into one row and only a comma ends it: a lost comma would merge two rows and still
// compile, leaving an empty view at the end, while a row too many fails to compile. The zombie
// count ties in with the section on the raising: sixteen bodies less four raisings leave the
// twelve found on arrival, or sixteen less six leave ten for a larger band. From day 3 it grows by
// one a night, so day n has n + 1 zombies: five on day 4, about 400 on day 400.
constexpr std::array<std::string_view, 8> kTimeline = {
    "| When | What happens |",
    "| Three months ago | Vesk and Gorund take over the Ironmaw clan. The raids on the trade road "
    "begin, about two a week, every one led by Gorund, the man in mail; Vesk readies his altar. "
    "For most of the three months the raids leave their dead on the road; only in the last weeks, "
    "once Room #7 is set up for them, do the orcs bring home the raids' dead, men and orcs, to "
    "the secret door of Room #1, which no orc passes; Gorund carries them to Room #7. |",
    "| Two weeks ago | Gorund leads a raid near the town, and the town guard takes a wounded orc "
    "alive. That night Gorund, still near the town, slips in and poisons him in his cell, on "
    "Vesk's order that no orc be taken alive; the poison leaves no mark, and its vial is in Room "
    "#10. |",
    "| Four nights before the party reaches the keep (six before a band of five or six, whom the "
    "mayor takes two more days to gather) | His altar ready at last, Vesk raises his first zombie "
    "from the sixteen dead of the last raids then waiting in Room #7: enough for sixteen nights' "
    "raising. No raid has gone out since: the town's guard, roused by those raids, rides the "
    "road, and Vesk keeps the clan in until it stands down; Grukk waits on his word. |",
    "| Day 1 | The mayor hires the party; the town outfits them, and they spend the night at the "
    "inn at the town's cost. |",
    "| Day 3 | After two days on the road (days 2 and 3) the party reaches the keep in the late "
    "afternoon, some three hours before dusk. Four zombies stand in Room #8 (six for five or "
    "six), and the bodies of Room #7 wait (Appendix C). |",
    "| Every night after | At the end of the midnight hour Vesk raises one more zombie: five on "
    "day 4, six on day 5 and so on for three or four characters (two more for five or six), for "
    "as long as bodies wait in Room #7. Without new raids the raising stops once the bodies of "
    "Room #7 (Appendix C) are used. |",
    "| About day 400 | If Vesk still lives and the clan still holds the keep (Grukk alive) and "
    "raids again for him once the party has gone, two raids a week as before, each bringing home "
    "three or four dead, a body a night, his zombies match the town's four hundred souls, and he "
    "marches on it. |",
};

// Prose only, one paragraph to an element, and the order matters: the fourth paragraph sends the
// reader "below" for Vesk's escape, which the fifth tells. The sums named here are counted again
// in the experience section: 100 gp from the mayor, 30 gp as a tenth of the 300 gp of goods, and
// 50 gp for Vesk. A change to one of them therefore alters the totals there. The clan's desertion
// once Grukk has fallen or fled follows the rule in the section on retreats, which refers here for
// the raids as Appendix G.
constexpr std::array<std::string_view, 5> kConclusion = {
    "The adventure ends when the party brings the mayor proof of the deed: the clan's banner, "
    "which hangs in Grukk's den (Room #6), or the head of its chief, Grukk. The mayor then grants "
    "each surviving character forty acres of farmland, held free of rent for life, and pays the "
    "band a hundred gold pieces.",
    "The goods in Room #5, bolts of fine cloth, casks of wine and sacks of spice worth 300 gp, "
    "belong to the town's merchants. A party that brings them back, by the sackful up the rungs "
    "(many trips, or the town's porters), wins the town's friendship, and the merchants add a "
    "tenth of their worth, 30 gp, to the reward; the goods themselves earn the party nothing "
    "more.",
    "Caravan survivors told the town of a man in mail who led the raids, but it knows neither his "
    "name nor anything of Vesk, so the mayor asked for no proof of either. Gorund, if spared and "
    "brought to the town, confesses to the captured orc's death, and the town tries and hangs "
    "him; his tale shows the council that the orcs had a master. Once the town learns of Vesk, "
    "from Gorund's tale or the party's, the mayor pays the band 50 gp more for his head or holy "
    "symbol. If Vesk yields, bind and gag him: he casts no spell without his voice and his hands; "
    "brought to the town, he is tried and hanged like Gorund, and the 50 gp are paid for him.",
    "If Grukk escapes, the banner is the proof the mayor asks for; if the banner is lost too, the "
    "mayor pays only when the raids have stopped for a month. A party that never finds the secret "
    "door of Room #1 can still win the reward, but Vesk lives: with the clan gone, no one raids "
    "for him, and once no body is left in Room #7 he leaves the keep by night with his zombies, "
    "to begin again elsewhere as if he had escaped (below). A party that returns without proof is "
    "fed at the inn one more night and sent back.",
    "The raids stop once Grukk has fallen or fled, for the clan then deserts the keep, even if "
    "Vesk and Gorund escape, and the mayor pays as promised. If Vesk escapes, he begins again in "
    "another ruin: three months to ready a new altar and a year and more of raising what bodies "
    "he can find, graves and the fallen of the roads, and in about 18 months he comes back for "
    "the town with new zombies, the seed of a further adventure for the same characters. If Vesk "
    "has fled or died, zombies left standing in Room #8 stay there, masterless, until destroyed.",
};

// A paragraph, then eleven table rows from the heads to the sum, then a closing paragraph that
// works from that sum. Each total is the value times the number, as 13 orcs at 15 give 195, and
// the nine totals add up to 667 for thirty-two creatures. Two more zombies at 20 make 707 for a
// larger party. Adding 1,355 + 30 + 100 + 50 gp gives 2,202 points, or 2,242, which the text
// rounds to 2,200 and 2,240; shared out, that is about 734 for each of three and 374 for each of
// six. None of this is computed, so a new creature, value or reward means reworking the row, the
// sum and the paragraph by hand.
constexpr std::array<std::string_view, 13> kExperience = {
    "Award experience for every creature slain or overcome, as its stat line gives, shared among "
    "the survivors, and one point for each gold piece of treasure brought back to the town and of "
    "the rewards (ten silver pieces or a hundred copper pieces make one gold piece). Magic items "
    "earn nothing. Zombies raised after the party's arrival are worth the same as those it found, "
    "and an orc the party slays and Vesk raises pays twice: as the orc and again as the zombie.",
    "| Creature | Each | In the rooms | Total |",
    "| Orc | 15 | thirteen (Rooms #2, #3, #4 and #6) | 195 |",
    "| Grukk | 35 | one (Room #6) | 35 |",
    "| Giant rat | 5 | six (Room #7) | 30 |",
    "| Zombie | 20 | four (Room #8; more for five or six characters) | 80 |",
    "| Gorund | 70 | one (Room #10) | 70 |",
    "| Vesk | 90 | one (Room #11) | 90 |",
    "| Giant centipede | 6 | two (Room #14) | 12 |",
    "| Skeleton | 15 | three (Room #15) | 45 |",
    "| Ogre | 110 | one (Room #17) | 110 |",
    "| All the creatures | - | thirty-two | 667 |",
    "The creatures of the rooms are worth 667 points, or 707 points for five or six characters, "
    "whose Room #8 holds two zombies more. The treasure of the rooms (coins, gems, jewellery and "
    "silver, the silver dagger of Room #16 among them, but no other gear and no magic) is worth "
    "about 1,355 gp, the merchants' tenth for the goods of Room #5 30 gp, the mayor's reward 100 "
    "gp and the 50 gp for Vesk, some 2,200 points in all (2,240 for five or six): about 730 for "
    "each of three characters, 375 for each of six.",
};

// Position counts here, because the texts cite sections by letter: Appendix B is the alarm, C the
// retreats and G the conclusion, which are the second, third and seventh entries. Putting a
// section in between or moving one would make those references point to the wrong place. The
// bodies run from 5 to 23 elements and so are arrays of different types, yet they all fit the same
// field of AppendixSection. The doubled braces are needed: the outer pair is for std::array and
// the inner for the array inside it, and with one pair the first entry would be taken for that
// whole inner array and the rest rejected as too many.
constexpr std::array<AppendixSection, 8> kSections = {{
    {"Rules at the table", kRules},
    {"The dungeon's alarm", kAlarm},
    {"Retreats and the raising of the dead", kRetreat},
    {"Wandering monsters", kWandering},
    {"The fights", kFights},
    {"Timeline", kTimeline},
    {"Conclusion", kConclusion},
    {"Experience points", kExperience},
}};

}  // namespace

// Gives read-only access to the eight sections in appendix order. The call does no work beyond
// forming the view and cannot fail; each call yields the same pointer and length, so a caller may
// ask again or keep the result. The arrays themselves stay private to this source file, and this
// function is the way to reach them from elsewhere. A section added as an array but not entered in
// kSections would not appear in the result.
std::span<const AppendixSection> ModuleAppendix() {
  // The array turns into a span by itself, taking its address and its length of 8, so the length
  // follows when kSections grows. The view stays valid for the whole run because kSections stands
  // at namespace scope and has static storage; were it an ordinary local of this function, the
  // span would point at an array already gone when the caller reads it.
  return kSections;
}

}  // namespace ironmaw
