// The two rule tables of the calculators, and the rules that choose a row in them.
#pragma once

#include <array>
#include <cstdint>

namespace ironmaw {

// Base numbers of the to-hit rolls, by class group and row. Class groups: 1 clerics, druids,
// monks; 2 magic users and illusionists; 3 fighters, paladins, rangers; 4 thieves and
// assassins; 5 monsters. A row is a band of levels (of hit dice for monsters). Index 0 of
// either dimension is never used and reads 0; so do the rows past a group's last band.
inline constexpr std::array<std::array<std::int16_t, 13>, 6> HitTable = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 19, 17, 15, 13, 11, 9, 8, 0, 0, 0, 0, 0},
    {0, 20, 18, 15, 12, 10, 0, 0, 0, 0, 0, 0, 0},
    {0, 20, 19, 17, 15, 13, 11, 9, 7, 5, 3, 0, 0},
    {0, 20, 18, 15, 13, 11, 9, 0, 0, 0, 0, 0, 0},
    {0, 20, 19, 18, 17, 15, 14, 12, 11, 9, 8, 7, 6},
}};

// The roll required to make a saving throw, by row and save category. Categories: 1
// paralyzation, poison, death magic; 2 petrification or polymorph; 3 rod, staff, wand;
// 4 breath weapon; 5 spell. Rows by class group, each going up by level: clerics, druids,
// monks 1-7; fighters, paladins, rangers 8-17; magic users and illusionists 18-22; thieves and
// assassins 23-28. Row 0 and category 0 are never used and read 0.
inline constexpr std::array<std::array<std::int16_t, 6>, 29> SaveTable = {{
    {0, 0, 0, 0, 0, 0},       //
    {0, 10, 13, 14, 16, 15},  // clerics 0-3
    {0, 9, 12, 13, 15, 14},   // clerics 4-6
    {0, 7, 10, 11, 13, 12},   // clerics 7-9
    {0, 6, 9, 10, 12, 11},    // clerics 10-12
    {0, 5, 8, 9, 11, 10},     // clerics 13-15
    {0, 4, 7, 8, 10, 9},      // clerics 16-18
    {0, 2, 5, 6, 8, 7},       // clerics 19 and up
    {0, 16, 17, 18, 20, 19},  // fighters 0
    {0, 14, 15, 16, 17, 17},  // fighters 1-2
    {0, 13, 14, 15, 16, 16},  // fighters 3-4
    {0, 11, 12, 13, 13, 14},  // fighters 5-6
    {0, 10, 11, 12, 12, 13},  // fighters 7-8
    {0, 8, 9, 10, 9, 11},     // fighters 9-10
    {0, 7, 8, 9, 8, 10},      // fighters 11-12
    {0, 5, 6, 7, 5, 8},       // fighters 13-14
    {0, 4, 5, 6, 4, 7},       // fighters 15-16
    {0, 3, 4, 5, 4, 6},       // fighters 17 and up
    {0, 14, 13, 11, 15, 12},  // magic users 0-5
    {0, 13, 11, 9, 13, 10},   // magic users 6-10
    {0, 11, 9, 7, 11, 8},     // magic users 11-15
    {0, 10, 7, 5, 9, 6},      // magic users 16-20
    {0, 8, 5, 3, 7, 4},       // magic users 21 and up
    {0, 13, 12, 14, 16, 15},  // thieves 0-4
    {0, 12, 11, 12, 15, 13},  // thieves 5-8
    {0, 11, 10, 10, 14, 11},  // thieves 9-12
    {0, 10, 9, 8, 13, 9},     // thieves 13-16
    {0, 9, 8, 6, 12, 7},      // thieves 17-20
    {0, 8, 7, 4, 11, 5},      // thieves 21 and up
}};

// The SaveTable row for a class key ("C" clerics, "F" fighters, "M" magic users, "T" thieves)
// and a level, held inside that class group's own rows: a level-0 cleric, magic user or thief
// uses the group's first row, a high level its last. Throws std::invalid_argument for any other
// key.
std::int16_t SaveRow(char classKey, int level);

// The HitTable row for a class group (1-5) and a level (hit dice for monsters, group 5), held
// between 1 and the group's last row with a non-zero entry, so that no level reaches an entry
// of 0. Throws std::invalid_argument for any other group.
std::int16_t HitRow(int group, float level);

// The roll needed to hit an armour class: the HitTable entry minus the armour class plus 1,
// at most 20. There is no lower limit.
std::int16_t RollNeeded(int group, int row, int armourClass);

}  // namespace ironmaw
