#include "text/Appendix.h"

#include <array>

namespace ironmaw {
namespace {

// The rules of the dungeon's response, gathered from the rooms that start them.
constexpr std::array<std::string_view, 12> kAlarm = {
    "The dungeon has three parts that do not hear one another: the orcs' rooms (Rooms #1 to #6), "
    "Vesk's rooms behind the secret door (Rooms #7 to #11) and the old keep beyond the long "
    "corridor (Rooms #12 to #17). A round is one minute and a turn ten rounds. The table gives "
    "every noise that brings help, where it is heard, who comes and when; nothing else is heard "
    "beyond the room where it is made.",
    "| Noise | Heard in | Who comes | When |",
    "| Fighting or loud noise in Room #1 | Room #2 | nobody, but the guards of Room #2 are not "
    "surprised | - |",
    "| The gong of Room #2, beaten at the end of round 2 unless the beater is blocked or felled "
    "| Rooms #1 to #6 | Room #3's four orcs, armed; Room #4's four orcs, unarmoured (AC 7, "
    "clubs) | 2 rounds and 5 rounds after the gong |",
    "| An orc fleeing Room #2 | Room #3 | nobody: the four wait behind their tipped table | - |",
    "| Two orcs fallen in Room #3 | Room #6 | the other orcs flee to Grukk, who comes back with "
    "them and his two guards | 3 rounds |",
    "| Each round of noise in Room #3 or #4 | Room #4 | the sleepers, on a 1 on 1d6; they spend "
    "their first round arming | - |",
    "| Fighting in Room #8 | Rooms #10 and #11 | nobody: Vesk and Gorund make ready in their "
    "rooms and cannot be surprised | - |",
    "| Fighting in Room #9, or hammering at its altar | Rooms #10 and #11 | Vesk and Gorund, "
    "each by his own passage | 2 rounds |",
    "| Fighting in Room #10 or Room #11 | the other of the two | Gorund or Vesk, through Room #9 "
    "| 3 rounds |",
    "| Each turn spent in Room #16 | Room #17 | the ogre, on 1-2 on 1d6 | 1d4 rounds |",
    "| Fighting in Room #16 or in the old corridor east of Room #12 | Room #17 | the ogre | 1d4 "
    "rounds |",
};

// Who does not come, what the dungeon does once the party has withdrawn, and where the
// zombies come from.
constexpr std::array<std::string_view, 5> kRetreat = {
    "Grukk never answers the gong: he bars the door of Room #6 and waits with his two guards "
    "until a fleeing orc fetches him. Vesk and Gorund never hear the gong, and the orcs never "
    "pass the secret door of Room #1 to call them. The zombies make no sound and never leave "
    "Room #8. The ogre hears nothing from Rooms #12 to #15.",
    "A careful party of three first-level characters can win Room #2: the orcs are surprised on "
    "1-3 on 1d6, the beater must cross 30 feet of floor to the gong, and a character who steps "
    "into his path stops him. Once the gong has sounded, eleven orcs in all can reach Room #2 "
    "within five rounds, and such a party should fall back up the way in.",
    "After a retreat, the orcs that are left gather in Room #2 with the gong within the hour and "
    "bar both its doors; forcing a barred door takes a roll of 1-2 on 1d6 for each try, and "
    "every try is heard in Room #2. Orc patrols stop. That night they carry their dead, and any "
    "the party left lying, to the secret door of Room #1. If Grukk has fallen, the survivors "
    "desert the keep on the second night.",
    "Once warned, Vesk and Gorund bar the doors of Rooms #10 and #11 in the same way, and Vesk "
    "keeps the potion of Room #11 on his belt. Neither leaves his part of the dungeon to hunt the "
    "party.",
    "The zombies grow by one each night, at midnight, for as long as Vesk lives and his altar "
    "stands; the new one has 9 hp and joins the others in Room #8. The bodies are those the orcs "
    "leave at the secret door of Room #1: the dead of the raids and their own, including every "
    "orc the party slays, so there is always one to raise. Breaking the altar (Room #9) or "
    "slaying Vesk ends the growth; the zombies already raised stand until destroyed.",
};

// One table for the whole dungeon, with the die and how often to roll it.
constexpr std::array<std::string_view, 7> kWandering = {
    "Roll 1d6 every half hour (three turns) that the party spends in the dungeon; on a 1, a "
    "wandering monster comes: roll 1d6 again on the lines for the part of the dungeon where the "
    "party is. The monsters are those of the rooms named, with the stat lines given there.",
    "| Where | 1d6 | Monster |",
    "| Rooms #1 to #6 | 1-4 | an orc patrol of 1d4 orcs (as Room #2), taken from Room #3's four "
    "orcs: cross them off there; none is left once all four are gone |",
    "| Rooms #1 to #6 | 5-6 | 1d6 giant rats (as Room #7) |",
    "| Rooms #7 to #11 | 1-6 | 1d6 giant rats (as Room #7); the orcs never patrol here |",
    "| Rooms #12 to #17 | 1-3 | 1d4 skeletons (as Room #15), more of the keep's dead |",
    "| Rooms #12 to #17 | 4-6 | 1d4 giant centipedes (as Room #12); the ogre never wanders |",
};

// How the fights go for the two parties the module is written for, so that the game master
// knows which rooms a small party must not take head-on.
constexpr std::array<std::string_view, 3> kFights = {
    "Checked against three first-level characters (a fighter, a cleric and a thief, AC 4, 4 and "
    "7, 16 hp in all) and six second-level ones (two fighters, two clerics, a thief and a magic "
    "user, 54 hp), each fight taken fresh, with the to-hit and saving-throw tables of this "
    "program.",
    "Three first-level characters win Room #2 with its gong stopped (in 3 rounds, five times in "
    "six), Rooms #3, #4, #7 and #15, a patrol of orcs and any centipedes, though they often lose "
    "one of their number; they should rest between fights. Grukk with his guards, the zombies "
    "without a cleric's turning, Gorund and Vesk together, and the ogre awake each beat them at "
    "least two times in three: take Grukk asleep, turn or burn the zombies with the oil of Room "
    "#7 (they never leave Room #8, so the party can always step back), fight Gorund and Vesk "
    "apart, and feed the ogre or leave him be. Once the gong has sounded they cannot win Room #2 "
    "and must fall back.",
    "Six second-level characters win every fight nine times in ten or better, most in 2 to 6 "
    "rounds; the gong's full muster (about 10 rounds), Gorund with Vesk (about 9), Grukk and the "
    "ogre cost them a life about half the time.",
};

constexpr std::array<std::string_view, 7> kTimeline = {
    "| When | What happens |",
    "| Three months ago | Vesk and Gorund take over the Ironmaw clan. The raids on the trade "
    "road begin, about one a week, and each brings Vesk bodies for his altar. |",
    "| Two weeks ago | The town guard takes a wounded orc alive. That night Gorund, sent by "
    "Vesk, slips into the town and poisons him in his cell; the poison leaves no mark, and its "
    "vial is in Room #10. |",
    "| Day 1 | The mayor hires the party; the town outfits them. |",
    "| Day 3 | After two days on the road the party reaches the keep. Four zombies stand in "
    "Room #8. |",
    "| Every night after | Vesk raises one more zombie: five on day 4, six on day 5, and so on. "
    "No raid goes out while the orcs know the party is near. |",
    "| About day 400 | If Vesk still lives, his zombies, one more each night, match the town's "
    "four hundred souls, and he marches on it. |",
};

constexpr std::array<std::string_view, 4> kConclusion = {
    "The adventure ends when the party brings the mayor proof of the deed: the clan's banner, "
    "which hangs in Grukk's den (Room #6), or the heads of Grukk, Gorund and Vesk. The mayor "
    "then grants each surviving character forty acres of farmland, held free of rent for life, "
    "and pays the band a hundred gold pieces.",
    "The goods in Room #5 belong to the town's merchants. A party that brings them back, a full "
    "cartload, wins the town's friendship, and the merchants add a tenth of their worth, 30 gp, "
    "to the reward.",
    "Gorund, if spared and brought to the town, confesses to the captured orc's death; the town "
    "tries and hangs him. His tale also shows the council that the orcs had a master.",
    "If Vesk escapes, the raids stop once Grukk and Gorund have fallen, and the mayor pays as "
    "promised. But Vesk begins again in another ruin, and within a year he comes back for the "
    "town with new zombies: the seed of a further adventure for the same characters. Zombies "
    "left standing in Room #8 stay there, masterless, until destroyed.",
};

constexpr std::array<std::string_view, 12> kExperience = {
    "Award experience for every creature slain or overcome, shared among the survivors, and "
    "one point for each gold piece of treasure brought back to the town (ten silver pieces or "
    "a hundred copper pieces make one gold piece). Magic items earn nothing. Zombies raised "
    "after the party's arrival are worth the same as the first four.",
    "| Creature | Each | In the rooms | Total |",
    "| Orc | 15 | thirteen (Rooms #2, #3, #4 and #6) | 195 |",
    "| Grukk | 35 | one (Room #6) | 35 |",
    "| Giant rat | 7 | six (Room #7) | 42 |",
    "| Zombie | 20 | four (Room #8) | 80 |",
    "| Gorund | 70 | one (Room #10) | 70 |",
    "| Vesk | 90 | one (Room #11) | 90 |",
    "| Giant centipede | 6 | two (Room #14) | 12 |",
    "| Skeleton | 15 | three (Room #15) | 45 |",
    "| Ogre | 110 | one (Room #17) | 110 |",
    "The creatures of the rooms are worth 679 points. The coins, gems and jewellery of the rooms "
    "are worth about 1,355 gp, the goods of Room #5 another 300 gp and the mayor's reward 100 "
    "gp, some 2,434 points in all: about 800 for each of three characters, 400 for each of six.",
};

constexpr std::array<AppendixSection, 7> kSections = {{
    {"The dungeon's alarm", kAlarm},
    {"Who does not come, and after a retreat", kRetreat},
    {"Wandering monsters", kWandering},
    {"The fights", kFights},
    {"Timeline", kTimeline},
    {"Conclusion", kConclusion},
    {"Experience points", kExperience},
}};

}  // namespace

std::span<const AppendixSection> ModuleAppendix() {
  return kSections;
}

}  // namespace ironmaw
