// The two pages of the adventure's background for the game master, line by line as they are
// shown from row 1. Empty lines part the paragraphs; no line is longer than 78 characters.
#pragma once

#include <array>
#include <string_view>

namespace ironmaw {

// Page 1: the heading, the adventure's place in a campaign, the raids and the captured orc,
// then the council's offer. Rows 1 to 22; its prompt follows on row 23.
inline constexpr std::array<std::string_view, 22> BackgroundPage1 = {
    "                                   BACKGROUND",
    "                                   ----------",
    "This adventure fits into any campaign for three to six characters of first or",
    "second level. Set it near a small town on a trade road in your own world; the",
    "names of the town, the road and the lands around it are left to you. For three",
    "months a small tribe of orcs, the Ironmaw clan, has raided the wagons and",
    "caravans on the road; survivors say a man in mail leads the raids. Merchants",
    "no longer come, and now the raiders fall on the town's own carters and farms.",
    "Two weeks ago the town guard took a wounded orc alive. He told the way to the",
    "clan's lair, the old cellars under a razed keep ten leagues away, reached by",
    "iron rungs, but was too afraid to name the man in mail. The next morning he",
    "lay dead in his cell without a mark, and no one knows who or what killed him.",
    "",
    "After long debate the town council had the mayor hire a band of adventurers",
    "to destroy the raiders. As a reward, the mayor grants each character who",
    "survives forty acres of good farmland near the town, free of rent for life,",
    "and pays the band a hundred gold pieces. The town feeds and lodges them at",
    "the inn and gives them the weapons, armour and gear they need; a band of",
    "three or four may also take along a man-at-arms of the town guard. As proof",
    "of the deed the mayor asks for the clan's banner, a black iron jaw on red",
    "hide, or its chief's head.",
    "",
};

// Page 2, for the game master only: who leads the orcs, the zombies and the plan, the journey,
// the random encounters and the ogre. Rows 1 to 21; its prompt follows on row 22.
inline constexpr std::array<std::string_view, 21> BackgroundPage2 = {
    "",
    "",
    "FOR THE GAME MASTER ONLY: the orcs are not alone. An evil cleric, Vesk, and",
    "his fighter sidekick, Gorund, have taken over the clan; Gorund, the man in",
    "mail, leads its raids. Vesk takes half the gold and the dead they bring home",
    "and turns the bodies into zombies with the black rites of his altar (Room #9).",
    "",
    "Vesk means to fall on the town once his zombies are as many as its people,",
    "some four hundred souls. Readying his altar took him three months; four nights",
    "before the party reaches the keep (six for five or six characters) he raised",
    "his first zombie, and he raises one more each night from the orcs' dead.",
    "He has four zombies standing guard in Room #8 (six for five or six).",
    "",
    "The journey to the razed keep takes two days on foot along the trade road and",
    "is quiet unless you wish otherwise. Wandering monsters in the dungeon are orc",
    "patrols or giant rats in the orcs' rooms (Rooms #1 to #6), giant rats in",
    "Vesk's (Rooms #7 to #11), and skeletons or giant centipedes from Room #12 on.",
    "Fighting in the old corridor north of Room #12, or in Room #16 (not with",
    "centipedes), brings the ogre in Room #17, south of Room #16 (see Room #17).",
    "",
    "",
};

}  // namespace ironmaw
