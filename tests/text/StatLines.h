// The creatures' stat lines as the rooms print them, read back into numbers, for the tests
// that check the adventure's facts and its balance against them.
#pragma once

#include <string>
#include <vector>

namespace ironmaw::testing {

// One stat line, such as
// "Orc (3): AC 6, HD 1, hp 6/5/3, Att 1 sword (1-8), saves as F1, ML 8, XP 15"; a line that
// ends with a comma goes on in the next one.
struct StatLine {
  int room = 0;
  std::string name;
  std::string count;  // a number, or dice such as "1d4"
  int armourClass = 0;
  float hitDice = 0;
  char hitsAs = 0;  // 'F' or 'C' for a creature with class levels ("HD 3 (fighter level 3)")
  int classLevel = 0;
  std::vector<int> hp;  // one for each creature; for a rolled count, one for each of the most
  int hitBonus = 0;     // a magic weapon's, "sword +1"
  int damageLow = 0;
  int damageHigh = 0;
  char savesAs = 0;  // a class key of the saving-throw table and a level: "saves as F1"
  int saveLevel = 0;
  int morale = 0;
  int xp = 0;
};

// The stat lines of a room, in their order. A line with ": AC " that is not in the one form
// is a test failure.
std::vector<StatLine> StatLinesOf(int room);
// All stat lines of the 17 rooms.
std::vector<StatLine> AllStatLines();
// The stat line of `name` in `room`; a test failure when there is none.
StatLine StatLineOf(int room, const std::string& name);

}  // namespace ironmaw::testing
