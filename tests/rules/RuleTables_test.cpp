#include "rules/RuleTables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ironmaw {
namespace {

TEST(RuleTablesTest, IndexZeroReadsZero) {
  for (std::size_t row = 0; row < HitTable[0].size(); ++row) EXPECT_EQ(HitTable[0][row], 0);
  for (const auto& group : HitTable) EXPECT_EQ(group[0], 0);
  for (const std::int16_t entry : SaveTable[0]) EXPECT_EQ(entry, 0);
  for (const auto& row : SaveTable) EXPECT_EQ(row[0], 0);
}

// The to-hit rows are held at each group's last non-zero row; the table must agree.
TEST(RuleTablesTest, HitTableEntriesAreNonZeroUpToEachGroupsLastRow) {
  const int lastRow[] = {0, 7, 5, 10, 6, 12};
  for (int group = 1; group <= 5; ++group) {
    for (int row = 1; row <= 12; ++row) {
      EXPECT_EQ(HitTable[group][row] != 0, row <= lastRow[group])
          << "group " << group << ", row " << row;
    }
  }
}

// Every level 0 to 33 against the bands of each class group, written out as levels.
TEST(SaveRowTest, LevelBandsOfEveryClassGroup) {
  struct Band {
    int firstLevel, lastLevel, row;
  };
  const struct {
    char key;
    std::vector<Band> bands;
  } groups[] = {
      {'C', {{0, 3, 1}, {4, 6, 2}, {7, 9, 3}, {10, 12, 4}, {13, 15, 5}, {16, 18, 6}, {19, 33, 7}}},
      {'F',
       {{0, 0, 8},
        {1, 2, 9},
        {3, 4, 10},
        {5, 6, 11},
        {7, 8, 12},
        {9, 10, 13},
        {11, 12, 14},
        {13, 14, 15},
        {15, 16, 16},
        {17, 33, 17}}},
      {'M', {{0, 5, 18}, {6, 10, 19}, {11, 15, 20}, {16, 20, 21}, {21, 33, 22}}},
      {'T', {{0, 4, 23}, {5, 8, 24}, {9, 12, 25}, {13, 16, 26}, {17, 20, 27}, {21, 33, 28}}},
  };
  for (const auto& group : groups) {
    for (const Band& band : group.bands) {
      for (int level = band.firstLevel; level <= band.lastLevel; ++level) {
        EXPECT_EQ(SaveRow(group.key, level), band.row) << group.key << " level " << level;
      }
    }
  }
  EXPECT_THROW(SaveRow('Q', 1), std::invalid_argument);
}

TEST(HitRowTest, RowsAndRollNeeded) {
  const struct {
    int group;
    float level;
    int armourClass;
    int row;
    int needed;
  } cases[] = {
      {3, 5, 3, 4, 13},     // fighter: entry 15
      {4, 10, 5, 3, 11},    // thief: entry 15
      {2, 1, 0, 1, 20},     // 20 - 0 + 1 held at 20
      {3, 1, -3, 2, 20},    // a negative armour class: 19 + 3 + 1 held at 20
      {3, 1, 11, 2, 9},     //
      {1, 3.9f, 5, 1, 15},  // a fraction falls into the band of its rounded-down quotient
      {1, 4, 5, 2, 13},     //
      // Below level 1 every group uses row 1.
      {1, 0.5f, 5, 1, 15},
      {2, 0.5f, 5, 1, 16},
      {3, 0.5f, 5, 1, 16},
      {4, 0.5f, 5, 1, 16},
      // High levels are held at the group's last non-zero row.
      {1, 21, 0, 7, 9},
      {1, 22, 0, 7, 9},
      {1, 33, 0, 7, 9},
      {2, 25, 0, 5, 11},
      {2, 26, 0, 5, 11},
      {2, 33, 0, 5, 11},
      {3, 17, 0, 10, 4},
      {3, 19, 0, 10, 4},
      {3, 33, 0, 10, 4},
      {4, 24, 0, 6, 10},
      {4, 25, 0, 6, 10},
      {4, 33, 0, 6, 10},
      // Monsters.
      {5, 16, 11, 12, -4},  // no lower limit
      {5, 0.9f, 11, 2, 9},
      {5, 0.5f, 0, 1, 20},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(::testing::Message() << "group " << test.group << ", level " << test.level
                                      << ", armour class " << test.armourClass);
    const int row = HitRow(test.group, test.level);
    EXPECT_EQ(row, test.row);
    EXPECT_EQ(RollNeeded(test.group, row, test.armourClass), test.needed);
  }
  EXPECT_THROW(HitRow(0, 1), std::invalid_argument);
  EXPECT_THROW(HitRow(6, 1), std::invalid_argument);
}

TEST(HitRowTest, MonsterHitDice) {
  const std::pair<float, int> cases[] = {
      {0.5f, 1}, {0.875f, 2}, {0.9f, 2},     {0.99f, 2}, {1, 3},   {1.5f, 4}, {1.875f, 4},
      {2, 5},    {3.9f, 5},   {4, 6},        {5.9f, 6},  {6, 7},   {8, 8},    {10, 9},
      {12, 10},  {14, 11},    {15.875f, 11}, {16, 12},   {33, 12},
  };
  for (const auto& [hitDice, row] : cases) EXPECT_EQ(HitRow(5, hitDice), row) << hitDice;
}

}  // namespace
}  // namespace ironmaw
