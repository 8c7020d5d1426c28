/*
 * Plays the saving throw, to-hit and dice screens from scripted keys and compares the text they
 * leave on the 80 by 25 screen with rows written out by hand. A Session sets the generator's state
 * and queues the keys first, because a screen procedure then runs to its end in a single call.
 * Expected dice come either from states worked out backwards, which force the lowest or highest
 * face, or from a second generator started at the same state. Most scripts end in kLeave, whose
 * last key shows whether the screen stopped reading at the space bar. The final test calls the
 * roll printer directly, without keys.
 */
#include "rules/Calculators.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "console/Numbers.h"
#include "console/Random.h"
#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

// The random state whose next number is value / 2^24, found by running the generator back.
std::uint32_t StateBefore(std::uint32_t value) {
  // The step being undone is next = state * kMultiplier + kIncrement, modulo 2^24. It can be
  // undone because the multiplier is odd and so has an inverse modulo any power of two.
  constexpr std::uint32_t kMultiplier = 0xFD43FD;
  constexpr std::uint32_t kIncrement = 0xC39EC3;
  std::uint32_t inverse = kMultiplier;  // an odd number is its own inverse to 3 bits
  // Each pass doubles the number of correct low bits: 3, 6, 12, 24, then all 32 of the unsigned
  // type. Overflow is harmless here, since unsigned arithmetic wraps modulo 2^32.
  for (int i = 0; i < 4; ++i) inverse *= 2 - kMultiplier * inverse;
  // The subtraction may wrap below zero, for instance with value 0. The low 24 bits still come out
  // right because 2^24 divides 2^32.
  return ((value - kIncrement) * inverse) & 0xFFFFFFu;
}

// States after which the next die shows its lowest and its highest face.
const std::uint32_t kLowestDie = StateBefore(0);
// 0xFFFFFF / 2^24 lies just below 1, so a 20-sided die gives Floor(19.99...) + 1 = 20, while the
// number 0 gives Floor(0) + 1 = 1.
const std::uint32_t kHighestDie = StateBefore(0xFFFFFF);

// Checks the backward step against the real generator. If the generator's constants change, this
// test fails along with those that force a die, and points to the cause.
TEST(StateBeforeTest, NextNumberIsTheOneAskedFor) {
  RandomSource random;
  random.SetState(kLowestDie);
  EXPECT_EQ(random.Next(), 0.0f);
  random.SetState(kHighestDie);
  // Exact comparison is sound: a float holds 24 significant bits, enough for 16777215, and
  // dividing by a power of two changes only the exponent.
  EXPECT_EQ(random.Next(), 16777215.0f / 16777216.0f);
}

// A row written out by the columns of its texts, trailing blanks removed.
std::string Row(std::initializer_list<std::pair<int, std::string>> texts) {
  // Columns count from 1 as on the screen, hence column - 1 below. Each text overwrites as many
  // blanks as it is long, so later columns keep their place as long as the texts stay within 80
  // columns.
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  // For a row of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased and the result is empty.
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// The device must stay declared before the console: members are built in order of declaration, and
// the console is constructed from the device.
struct Session {
  ScriptedDevice device;
  Console console{device};

  // Setting the state here makes the first number drawn by the screen the one that follows
  // `state`, provided the screen draws nothing else before its die.
  Session(std::uint32_t state, const std::vector<KeyString>& keys) {
    console.Random().SetState(state);
    for (const KeyString& key : keys) device.Type(key);
  }
  const Screen& screen() const { return console.GetScreen(); }
};

// Every character of `text` as one key.
std::vector<KeyString> Keys(const std::string& text) {
  std::vector<KeyString> keys;
  // The arguments are a count and a character, so "5\r" becomes two keys, "5" and Enter. Keys of
  // more than one character have to be added as separate KeyStrings.
  for (char ch : text) keys.emplace_back(1, ch);
  return keys;
}

// Joins scripts in typing order. `first` is taken by value, so the shared kLeave and the case
// tables are not altered.
std::vector<KeyString> operator+(std::vector<KeyString> first, const std::vector<KeyString>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// A dropped key, the space bar, and a key that must stay unread.
const std::vector<KeyString> kLeave = {"x", kSpaceKey, "after"};

// Holds only for scripts that end in kLeave. One key left is "after"; two or three mean the screen
// returned too early, and none means it read on after the space bar.
void ExpectLeftOnSpaceBar(const Session& session) {
  EXPECT_EQ(session.device.KeysLeft(), 1u) << "returned before the space bar or read past it";
}

// Class C, level 5, modifier -3, category 1. Level 5 falls in the cleric band 4 to 6, whose entry
// for category 1 is 9, and the forced die of 20 less 3 gives 17.
TEST(SavingThrowsTest, WholeScreen) {
  Session session(kHighestDie, Keys("C5\r-3\r1") + kLeave);
  ShowSavingThrows(session.console);
  ExpectLeftOnSpaceBar(session);
  const std::vector<std::string> rows = {
      "",
      "",
      Row({{35, "SAVING THROWS"}}),
      Row({{35, "-------------"}}),
      Row({{25, "(C) Clerics, Druids, Monks"}}),
      Row({{25, "(F) Fighters, Paladins, Rangers"}}),
      Row({{25, "(M) Magic users and Illusionists"}}),
      Row({{25, "(T) Thieves and Assassins"}}),
      Row({{25, "(Q) Main menu"}}),
      "",
      "",
      Row({{25, "Level:"}, {32, "5"}, {50, "Modifier:"}, {60, "-3"}}),
      "",
      Row({{35, "SAVE AGAINST"}}),
      Row({{35, "------------"}}),
      Row({{25, "(1) PARALYZATION, POISON, DEATH MAGIC"}}),
      Row({{25, "(2) PETRIFICATION OR POLYMORPH"}}),
      Row({{25, "(3) ROD, STAFF, WAND"}}),
      Row({{25, "(4) BREATH WEAPON"}}),
      Row({{25, "(5) SPELL"}}),
      "",
      Row({{25, "REQUIRED:  9      MODIFIED ROLL:  17"}}),
      "",
      Row({{28, "Press <SPACEBAR> to continue."}}),
      "",
  };
  // Screen rows count from 1 and the list from 0. EXPECT rather than ASSERT lets one run report
  // every row that differs.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowTrimmed(session.screen(), row), rows[row - 1]) << "row " << row;
  }
  // The cursor rests just behind the prompt: it starts at column 28 and is 29 characters long,
  // which gives 57. The dropped "x" and the space bar must therefore echo nothing.
  EXPECT_EQ(session.console.CursorRow(), 24);
  EXPECT_EQ(session.console.CursorColumn(), 57);
}

// The required roll from the group's own rows, and the die of 1 to 20 plus the modifier.
// "MODIFIED ROLL: " stands at column 43 after a required roll of one or two digits.
TEST(SavingThrowsTest, ResultLine) {
  // Class and category are single keys, while level and modifier end with Enter: "T9\r10\r4" is a
  // thief of level 9, modifier 10, category 4, and a die of 20 makes 30. A minus sign takes the
  // place of the blank before a positive number, so 1 - 3 shows as " -2" where 1 shows as "  1".
  const struct {
    const char* keys;  // class, level, modifier, category
    std::uint32_t state;
    const char* result;  // row 22 from column 25
  } cases[] = {
      {"C5\r0\r1", kLowestDie, "REQUIRED:  9      MODIFIED ROLL:  1"},
      {"T9\r10\r4", kHighestDie, "REQUIRED:  14     MODIFIED ROLL:  30"},
      {"F0\r0\r1", kLowestDie, "REQUIRED:  16     MODIFIED ROLL:  1"},
      {"C0\r0\r3", kLowestDie, "REQUIRED:  14     MODIFIED ROLL:  1"},  // row 1
      {"M0\r0\r1", kLowestDie, "REQUIRED:  14     MODIFIED ROLL:  1"},  // row 18
      {"T0\r0\r2", kLowestDie, "REQUIRED:  12     MODIFIED ROLL:  1"},  // row 23
      {"M33\r-3\r5", kLowestDie, "REQUIRED:  4      MODIFIED ROLL: -2"},
      {"F17\r-3\r4", kHighestDie, "REQUIRED:  4      MODIFIED ROLL:  17"},
      {"C19\r-10\r2", kLowestDie, "REQUIRED:  5      MODIFIED ROLL: -9"},
      {"T33\r10\r5", kLowestDie, "REQUIRED:  5      MODIFIED ROLL:  11"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.keys);
    Session session(test.state, Keys(test.keys) + kLeave);
    ShowSavingThrows(session.console);
    ExpectLeftOnSpaceBar(session);
    EXPECT_EQ(RowTrimmed(session.screen(), 22), std::string(24, ' ') + test.result);
  }
}

// Both sessions start from the same state, so their dice agree and the two screens can be compared
// cell by cell.
TEST(SavingThrowsTest, LowerCaseClassKeysChooseLikeCapitals) {
  for (const char key : {'C', 'F', 'M', 'T'}) {
    SCOPED_TRACE(key);
    const std::string rest = "7\r2\r1";
    Session upper(1234, Keys(key + rest) + kLeave);
    // The arithmetic yields an int, so the cast back to char is needed to join it to the string.
    Session lower(1234, Keys(static_cast<char>(key - 'A' + 'a') + rest) + kLeave);
    ShowSavingThrows(upper.console);
    ShowSavingThrows(lower.console);
    // Without this check, two screens that both failed to show a result would still count as
    // equal.
    EXPECT_NE(RowTrimmed(upper.screen(), 22), "");
    EXPECT_TRUE(upper.screen().cells == lower.screen().cells) << DumpScreen(lower.screen());
  }
}

using ScreenProcedure = void (*)(Console&);

// The script holds the menu key alone, so one more read would throw ScriptExhausted. The blank
// rows below the menu show that nothing was drawn after the choice.
TEST(CalculatorsTest, MenuKeyReturnsAtOnce) {
  const struct {
    const char* name;
    ScreenProcedure show;
    const char* key;
    int lastMenuRow;
    const char* lastMenuLine;
  } cases[] = {
      {"saving throws", ShowSavingThrows, "Q", 9, "(Q) Main menu"},
      {"saving throws", ShowSavingThrows, "q", 9, "(Q) Main menu"},
      {"to hit", ShowHitRolls, "6", 13, "(6) MAIN MENU"},
      {"dice", ShowRandomDice, "2", 8, "(2) MAIN MENU"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Session session(1, {test.key});
    EXPECT_NO_THROW(test.show(session.console));
    EXPECT_EQ(session.device.KeysLeft(), 0u);
    EXPECT_NE(RowTrimmed(session.screen(), test.lastMenuRow).find(test.lastMenuLine),
              std::string::npos);
    for (int row = test.lastMenuRow + 1; row <= 25; ++row) {
      EXPECT_EQ(RowTrimmed(session.screen(), row), "") << "row " << row;
    }
  }
}

// Keys that a choice has no use for are dropped without a trace; the choice key that follows
// them is taken, and the screen goes on to its next wait.
TEST(CalculatorsTest, IgnoredChoiceKeys) {
  // `before` leads up to the choice under test, and `row` must be blank until the choice is made.
  // The digits just outside the valid range, such as "0" and "6" for categories 1 to 5, check both
  // limits.
  const struct {
    const char* name;
    ScreenProcedure show;
    std::vector<KeyString> before;  // keys that reach the choice
    std::vector<KeyString> ignored;
    KeyString choice;
    int row;  // a row the choice draws on
  } cases[] = {
      {"class",
       ShowSavingThrows,
       {},
       // F9 and Ctrl-F6 have the scan codes of "C" and "c".
       {"1", "x", "Z", "?", kEsc, kEnterKey, kSpaceKey, FunctionKey(4), FunctionKey(9), CtrlF(6)},
       "t",
       12},
      {"save category",
       ShowSavingThrows,
       Keys("C5\r0\r"),
       {"0", "6", "C", "a", kEsc, FunctionKey(1), Extended('1')},
       "5",
       22},
      {"to-hit class group",
       ShowHitRolls,
       {},
       {"0", "7", "9", "a", "Q", kEsc, FunctionKey(1), FunctionKey(6), Extended('1')},
       "1",
       15},
      {"dice",
       ShowRandomDice,
       {},
       {"0", "3", "q", kEsc, kSpaceKey, FunctionKey(2), Extended('1')},
       "1",
       10},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    Session session(1, test.before + test.ignored + std::vector<KeyString>{test.choice});
    // The script runs out in the wait that follows the choice.
    EXPECT_THROW(test.show(session.console), ScriptExhausted);
    const auto& frames = session.device.Frames();
    // The device keeps one frame for each key it hands over, and the wait that finds the script
    // empty adds none. ASSERT is needed because the frames are indexed next.
    ASSERT_EQ(frames.size(), test.before.size() + test.ignored.size() + 1);
    // This is the screen as the first ignored key was read, and the last frame is the screen as
    // the choice key was read. If they are equal, the ignored keys left no mark.
    const Screen& beforeIgnored = frames[test.before.size()];
    const Screen& beforeChoice = frames.back();
    EXPECT_TRUE(beforeIgnored.cells == beforeChoice.cells) << DumpScreen(beforeChoice);
    EXPECT_EQ(RowTrimmed(beforeChoice, test.row), "");
    EXPECT_NE(RowTrimmed(session.screen(), test.row), "");
  }
}

// Group 3, level 5, armour class 3, modifier 0. The table entry 15 gives 15 - 3 + 1 = 13, and the
// lowest die shows 1. Here the modifier also ends with Enter and no further choice follows.
TEST(HitRollsTest, WholeScreen) {
  Session session(kLowestDie, Keys("35\r3\r0\r") + kLeave);
  ShowHitRolls(session.console);
  ExpectLeftOnSpaceBar(session);
  const std::vector<std::string> rows = {
      "",
      "",
      "",
      "",
      "",
      Row({{35, "TO HIT ROLLS"}}),
      Row({{35, "------------"}}),
      Row({{27, "(1) CLERICS, DRUIDS, MONKS"}}),
      Row({{27, "(2) MAGIC USERS AND ILLUSIONISTS"}}),
      Row({{27, "(3) FIGHTERS, PALADINS, RANGERS"}}),
      Row({{27, "(4) THIEVES AND ASSASSINS"}}),
      Row({{27, "(5) MONSTERS"}}),
      Row({{27, "(6) MAIN MENU"}}),
      "",
      Row({{27, "ENTER LEVEL==>"}, {42, "5"}}),
      Row({{27, "ENTER AC TO HIT==>"}, {46, "3"}}),
      Row({{27, "ENTER MODIFIER==>"}, {45, "0"}}),
      "",
      "",
      Row({{25, "ROLL NEEDED:  13  MODIFIED ROLL:  1"}}),
      "",
      "",
      Row({{25, "Press <SPACEBAR> to continue."}}),
      "",
      "",
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowTrimmed(session.screen(), row), rows[row - 1]) << "row " << row;
  }
}

// " MODIFIED ROLL: " follows the roll needed directly: from column 41 after one digit, 42 after
// two.
TEST(HitRollsTest, ResultLine) {
  // The first character alone is the class group, so "133\r" is group 1 at level 33 and "5.9\r" is
  // group 5 at level 0.9. The roll needed is held at 20 but has no lower limit: "516\r11\r11\r"
  // needs -4, and its die of 20 plus 11 gives 31.
  const struct {
    const char* keys;  // class group, level, armour class, modifier
    std::uint32_t state;
    const char* result;  // row 20 from column 25
  } cases[] = {
      {"410\r5\r0\r", kHighestDie, "ROLL NEEDED:  11  MODIFIED ROLL:  20"},
      {"319\r3\r0\r", kLowestDie, "ROLL NEEDED:  1  MODIFIED ROLL:  1"},  // row 10
      {"21\r0\r-11\r", kLowestDie, "ROLL NEEDED:  20  MODIFIED ROLL: -10"},
      {"516\r11\r11\r", kHighestDie, "ROLL NEEDED: -4  MODIFIED ROLL:  31"},
      {"1.5\r-3\r-3\r", kHighestDie, "ROLL NEEDED:  20  MODIFIED ROLL:  17"},
      {"5.9\r11\r0\r", kLowestDie, "ROLL NEEDED:  9  MODIFIED ROLL:  1"},  // row 2
      {"133\r0\r5\r", kLowestDie, "ROLL NEEDED:  9  MODIFIED ROLL:  6"},   // row 7
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.keys);
    Session session(test.state, Keys(test.keys) + kLeave);
    ShowHitRolls(session.console);
    ExpectLeftOnSpaceBar(session);
    EXPECT_EQ(RowTrimmed(session.screen(), 20), std::string(24, ' ') + test.result);
  }
}

// The rolls that a second generator from the same state gives.
std::vector<int> RollsFrom(std::uint32_t state, int sides, int count) {
  // Repeats the die formula with one number drawn per roll, in order. A number from 0 to just
  // below 1 gives faces 1 to `sides`; the product stays in float so that rounding matches the
  // screen's own.
  RandomSource random;
  random.SetState(state);
  std::vector<int> rolls;
  for (int i = 0; i < count; ++i) {
    rolls.push_back(StoreAsInteger(Floor(random.Next() * static_cast<float>(sides)) + 1.0f));
  }
  return rolls;
}

// A number as the screen prints it: a blank where a minus sign would stand, the digits, and a
// blank after. This fits values from zero up, and rolls and totals start at 1.
std::string Form(int value) {
  return " " + std::to_string(value) + " ";
}

// "12\r1\r" is menu choice 1, then 2 sides, then 1 roll. With a single roll the total equals the
// roll, so one text serves both places.
TEST(RandomDiceTest, OneRollOfATwoSidedDie) {
  for (const auto& [state, roll] : {std::pair{kLowestDie, "1"}, std::pair{kHighestDie, "2"}}) {
    SCOPED_TRACE(roll);
    Session session(state, Keys("12\r1\r") + kLeave);
    ShowRandomDice(session.console);
    ExpectLeftOnSpaceBar(session);
    const std::vector<std::string> rows = {
        "",
        "",
        "",
        "",
        Row({{35, "RANDOM DICE"}}),
        Row({{35, "-----------"}}),
        Row({{30, "(1) USE RANDOM DICE"}}),
        Row({{30, "(2) MAIN MENU"}}),
        "",
        Row({{20, "HOW MANY SIDES:"}, {36, "2"}, {50, "ROLL HOW MANY:"}, {66, roll}}),
        Row({{24, "TOTAL: "}, {32, roll}}),
        "",
        "",
        "",
        Row({{28, "Press <SPACEBAR> to continue."}}),
    };
    // Only 15 rows are written out; the rows below are expected blank, and the condition keeps the
    // index inside the list.
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(RowTrimmed(session.screen(), row), row <= 15 ? rows[row - 1] : "") << "row " << row;
    }
  }
}

// Four two-digit rolls from column 65 fill row 10 to column 80; a fifth starts row 11.
TEST(RandomDiceTest, TwoDigitRollsFillRowTen) {
  // Looks for the first state whose first five rolls of 100 sides all have two digits. Ninety of
  // the hundred faces qualify, so the search is short.
  std::uint32_t state = 1;
  const auto twoDigits = [](const std::vector<int>& rolls) {
    for (int roll : rolls) {
      if (roll < 10 || roll > 99) return false;
    }
    return true;
  };
  while (!twoDigits(RollsFrom(state, 100, 5))) ++state;
  const std::vector<int> rolls = RollsFrom(state, 100, 5);
  // Four rolls of four columns each take 16 columns, exactly 65 to 80.
  const std::string rowTen = Form(rolls[0]) + Form(rolls[1]) + Form(rolls[2]) + Form(rolls[3]);
  const int fourTotal = rolls[0] + rolls[1] + rolls[2] + rolls[3];

  // A row filled to column 80 must not leave an empty row behind it: after four rolls the total
  // stands on row 11, and after five, row 11 holds the fifth and the total moves to row 12.
  const struct {
    const char* count;
    std::string rowEleven;
    int totalRow;
    int total;
  } cases[] = {
      {"4", Row({{24, "TOTAL: " + Form(fourTotal)}}), 11, fourTotal},
      {"5", Row({{1, Form(rolls[4])}}), 12, fourTotal + rolls[4]},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.count);
    Session session(state, Keys(std::string("1100\r") + test.count + "\r") + kLeave);
    ShowRandomDice(session.console);
    const Screen& screen = session.screen();
    EXPECT_EQ(RowText(screen, 10).substr(64), rowTen);
    EXPECT_EQ(RowTrimmed(screen, 11), test.rowEleven);
    EXPECT_EQ(RowTrimmed(screen, test.totalRow), Row({{24, "TOTAL: " + Form(test.total)}}));
    EXPECT_EQ(RowTrimmed(screen, test.totalRow + 4), Row({{28, "Press <SPACEBAR> to continue."}}));
  }
}

// A hundred rolls as they come: each one whole and in order, the total on the next row, the
// prompt after three blank rows, and nothing scrolled away.
TEST(RandomDiceTest, HundredRollsOfAHundredSides) {
  // A fixed state keeps the run repeatable. The rolls differ in width, three columns for one digit
  // up to five for 100, so row ends fall at varying places.
  constexpr std::uint32_t kState = 4242;
  Session session(kState, Keys("1100\r100\r") + kLeave);
  ShowRandomDice(session.console);
  const Screen& screen = session.screen();
  // The title still on row 5 shows that the screen has not scrolled.
  EXPECT_EQ(RowTrimmed(screen, 5), Row({{35, "RANDOM DICE"}}));

  std::vector<int> shown;
  int row = 10;
  // Reading starts at column 65 because the questions and their answers, also numbers, stand to
  // the left.
  std::istringstream rowTen(RowText(screen, 10).substr(64));
  for (int roll; rowTen >> roll;) shown.push_back(roll);
  // Collects rows until the next one is the total's: 23 blanks and "TOTAL: " make 30 characters. A
  // roll split across two rows would be read as two numbers and fail the comparison below.
  while (RowText(screen, row + 1).substr(0, 30) != std::string(23, ' ') + "TOTAL: ") {
    // The increment inside the assertion moves to the row being read. The limit of 25 ends the
    // loop if no total is found and keeps row + 1 on the screen.
    ASSERT_LT(++row, 25) << DumpScreen(screen);
    std::istringstream text(RowText(screen, row));
    for (int roll; text >> roll;) shown.push_back(roll);
  }
  const std::vector<int> rolls = RollsFrom(kState, 100, 100);
  EXPECT_EQ(shown, rolls);
  int total = 0;
  for (int roll : rolls) total += roll;
  EXPECT_EQ(RowTrimmed(screen, row + 1), Row({{24, "TOTAL: " + Form(total)}}));
  EXPECT_EQ(RowTrimmed(screen, row + 5), Row({{28, "Press <SPACEBAR> to continue."}}));
}

// The most room the rolls can take: a hundred rolls of 100, five columns each, end on row 17.
TEST(RandomDiceTest, HundredRollsOfOneHundredEndOnRowSeventeen) {
  // No keys are queued, so PrintDiceRolls must return without waiting for one. The title and the
  // cursor position stand in for what the dice screen has drawn before it prints.
  ScriptedDevice device;
  Console console(device);
  console.MoveCursor(5, 35);
  console.PrintText("RANDOM DICE");
  console.MoveCursor(10, 65);
  // Parentheses matter: a hundred elements of value 100. Braces would make a list of two.
  const std::vector<std::int16_t> rolls(100, 100);
  PrintDiceRolls(console, rolls);
  const Screen& screen = console.GetScreen();
  std::string fullRow;
  for (int i = 0; i < 16; ++i) fullRow += " 100 ";
  EXPECT_EQ(RowTrimmed(screen, 5), Row({{35, "RANDOM DICE"}}));
  // Row 10 has 16 columns left, room for three rolls of five and one blank. The other 97 fill rows
  // 11 to 16 at 16 a row, which is 96, and leave one for row 17.
  EXPECT_EQ(RowText(screen, 10).substr(64), " 100  100  100  ");
  for (int row = 11; row <= 16; ++row) EXPECT_EQ(RowText(screen, row), fullRow) << row;
  EXPECT_EQ(RowTrimmed(screen, 17), " 100");
  EXPECT_EQ(RowTrimmed(screen, 18), Row({{24, "TOTAL:  10000"}}));
  for (int row = 19; row <= 21; ++row) EXPECT_EQ(RowTrimmed(screen, row), "") << row;
  EXPECT_EQ(RowTrimmed(screen, 22), Row({{28, "Press <SPACEBAR> to continue."}}));
  // The prompt on row 22 is the last thing printed, and even this longest output stays clear of
  // row 25, so nothing scrolls.
  EXPECT_EQ(console.CursorRow(), 22);
}

}  // namespace
}  // namespace ironmaw
