#include "rules/RuleTables.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "console/Numbers.h"

namespace ironmaw {
namespace {

// A class group's rows of SaveTable: row = (level + offset) / divisor + base, whole-number
// division, held within first..last.
struct SaveGroup {
  char key;
  int offset;
  int divisor;
  int base;
  int first;
  int last;
};

constexpr SaveGroup SaveGroups[] = {
    {'C', 2, 3, 0, 1, 7},
    {'F', 1, 2, 8, 8, 17},
    {'M', 4, 5, 17, 18, 22},
    {'T', 3, 4, 22, 23, 28},
};

// A class group's level bands in HitTable: row = floor((level + offset) / divisor) + base,
// worked out in single precision.
struct HitGroup {
  float offset;
  float divisor;
  float base;
};

constexpr HitGroup HitGroups[] = {
    {0, 1, 0},  // unused
    {2, 3, 0},  // clerics, druids, monks
    {4, 5, 0},  // magic users and illusionists
    {1, 2, 1},  // fighters, paladins, rangers
    {3, 4, 0},  // thieves and assassins
};

constexpr int kMonsters = 5;

// The last row of a class group with a non-zero entry.
constexpr int LastFilledRow(int group) {
  int last = 0;
  for (int row = 1; row < static_cast<int>(HitTable[group].size()); ++row) {
    if (HitTable[group][row] != 0) last = row;
  }
  return last;
}

// The monster row for hit dice L: below 0.875 row 1; 0.875 up to (not including) 1 row 2;
// exactly 1 row 3; above 1 and below 2 row 4; then a row for each two hit dice from 2 (row 5)
// to 14 (row 11); 16 and more row 12.
int MonsterRow(float hitDice) {
  if (hitDice < 0.875f) return 1;
  if (hitDice < 1.0f) return 2;
  if (hitDice == 1.0f) return 3;
  if (hitDice < 2.0f) return 4;
  for (int row = 5; row <= 11; ++row) {
    if (hitDice < static_cast<float>(2 * (row - 3))) return row;
  }
  return 12;
}

void CheckGroup(int group) {
  if (group < 1 || group > kMonsters) {
    throw std::invalid_argument("no to-hit class group " + std::to_string(group));
  }
}

}  // namespace

std::int16_t SaveRow(char classKey, int level) {
  for (const SaveGroup& group : SaveGroups) {
    if (group.key == classKey) {
      // Levels are never negative, so whole-number division rounds down.
      const int row = (level + group.offset) / group.divisor + group.base;
      return static_cast<std::int16_t>(std::clamp(row, group.first, group.last));
    }
  }
  throw std::invalid_argument(std::string("no saving-throw class key '") + classKey + "'");
}

std::int16_t HitRow(int group, float level) {
  CheckGroup(group);
  const int last = LastFilledRow(group);
  if (group == kMonsters) return static_cast<std::int16_t>(std::clamp(MonsterRow(level), 1, last));
  const HitGroup& bands = HitGroups[group];
  const float row = Floor((level + bands.offset) / bands.divisor) + bands.base;
  return StoreAsInteger(std::clamp(row, 1.0f, static_cast<float>(last)));
}

std::int16_t RollNeeded(int group, int row, int armourClass) {
  CheckGroup(group);
  const int needed = HitTable[group].at(row) - armourClass + 1;
  return static_cast<std::int16_t>(std::min(needed, 20));
}

}  // namespace ironmaw
