// The two pages of the adventure's background for the game master, line by line as they are
// shown from row 1. Empty lines part the paragraphs; no line is longer than 78 characters.
#pragma once

#include <array>
#include <string_view>

namespace ironmaw {

// Page 1, for the players: the heading, the raids and the captured orc,
// then the council's offer. Rows 1 to 22; its prompt follows on row 23.
inline constexpr std::array<std::string_view, 22> BackgroundPage1 = {
    "                                   BACKGROUND",
    "                                   ----------",
    "For three months a small tribe of orcs, the Ironmaw clan, has raided the",
    "wagons and caravans on the trade road that runs by the town; survivors say a",
    "man in mail leads the raids. Merchants no longer come, and now the raiders",
    "fall on the town's own carters and farms. Two weeks ago the town guard took a",
    "wounded orc alive. He told the way to the clan's lair, two days' walk away:",
    "the old cellars under a razed keep, reached by iron rungs down a tunnel. He",
    "was too afraid to name the man in mail. The next morning he lay dead in his",
    "cell without a mark, and no one knows who or what killed him. The raids have",
    "stopped these last few nights, but no one believes that the orcs have gone for",
    "good.",
    "",
    "After long debate the town council had the mayor hire a band of adventurers",
    "to destroy the raiders. As a reward, the mayor grants each character who",
    "survives forty acres of good farmland near the town, free of rent for life,",
    "and pays the band a hundred gold pieces. The town feeds and lodges them at",
    "the inn and gives them the weapons, armour and gear they need, but no oil:",
    "with the merchants gone, it has no lamp oil to spare. A band of three or four",
    "may also take a man-at-arms of the town guard. As proof of the deed the mayor",
    "asks for the clan's banner, a black iron jaw on red hide, or its chief's head.",
    "",
};

// Page 2, for the game master only: who leads the orcs, the zombies and the plan, the
// endings, the random encounters and the ogre. Rows 1 to 21; its prompt follows on row 22.
inline constexpr std::array<std::string_view, 21> BackgroundPage2 = {
    "",
    "",
    "FOR THE GAME MASTER ONLY: the orcs are not alone. An evil cleric, Vesk, and",
    "his fighter sidekick, Gorund, have taken over the clan; Gorund, the man in",
    "mail, leads its raids. Vesk takes half the gold and raises the raids' dead at",
    "his altar (Room #9): four zombies stand in Room #8 (six for five or six).",
    "",
    "He means to fall on the town once his zombies are as many as its people, some",
    "four hundred souls. For most of three months the raids left their dead on the",
    "road; of late the orcs left sixteen at Room #1's secret door, and Gorund took",
    "them to Room #7. Four nights before the party reaches the keep (six for five",
    "or six characters) Vesk raised the first; he raises one more each night.",
    "",
    "Endings: with the chief slain or fled, the clan deserts at dusk the next day",
    "and the raids stop; Vesk, if he flees, is back in 18 months, and if never",
    "found, leaves once Room #7 is empty. Wandering monsters: orcs or giant rats in",
    "Rooms #1 to #6, rats in Rooms #7 to #11, skeletons or giant centipedes from",
    "Room #12 on. Walking or a fight in Room #16, or a fight in the old corridor",
    "(not with centipedes), can bring the ogre of Room #17, south of Room #16.",
    "",
    "",
};

}  // namespace ironmaw
