/*
 * Runs three text-screen calculators that share one shape: a menu, numeric fields, a result and a
 * wait for the space bar. ChooseKey holds the user at a menu until a listed key arrives, and the
 * rule tables or RollDie turn the entered numbers into the result. The screens keep no state
 * between calls: each one clears the screen first, and picking its main-menu entry returns before
 * any field is shown.
 */
#include "rules/Calculators.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "console/Numbers.h"
#include "rules/RuleTables.h"
#include "stdtools/Stdtools.h"

namespace ironmaw {
namespace {

// The text is only viewed, so it has to outlive the DrawLines call; the menus here pass string
// literals.
struct PlacedText {
  int column;
  std::string_view text;
};

// Prints a block of lines from `row` down: each at its own column of the next row.
void DrawLines(Console& console, int row, std::initializer_list<PlacedText> lines) {
  // Only the first line is placed by row number. PrintLine ends each row, so the later lines need
  // just a tab to their column.
  bool first = true;
  for (const PlacedText& line : lines) {
    if (first) {
      console.MoveCursor(row, line.column);
      first = false;
    } else {
      console.TabToColumn(line.column);
    }
    console.PrintLine(line.text);
  }
}

// Reads keys until one is a single character among `choices`, and returns it; every other
// key is dropped silently. With `upperCase` the letters a-z count as A-Z.
char ChooseKey(Console& console, std::string_view choices, bool upperCase) {
  for (;;) {
    console.WaitForKey();
    const KeyString key = console.PollKey();
    // An empty or longer key string is no choice, so key[0] is read only when there is exactly one
    // character.
    if (key.size() != 1) continue;
    char ch = key[0];
    if (upperCase && ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (choices.find(ch) != std::string_view::npos) return ch;
  }
}

// A die of `sides` sides: 1 to sides.
std::int16_t RollDie(Console& console, int sides) {
  // Scales the random number before rounding down: 0.5 on 20 sides gives floor(10) + 1 = 11.
  return StoreAsInteger(Floor(console.NextRandom() * static_cast<float>(sides)) + 1.0f);
}

}  // namespace

void ShowSavingThrows(Console& console) {
  console.ClearScreen();
  DrawLines(console, 3,
            {{35, "SAVING THROWS"},
             {35, "-------------"},
             {25, "(C) Clerics, Druids, Monks"},
             {25, "(F) Fighters, Paladins, Rangers"},
             {25, "(M) Magic users and Illusionists"},
             {25, "(T) Thieves and Assassins"},
             {25, "(Q) Main menu"}});
  const char classKey = ChooseKey(console, "CFMTQ", true);
  // Has to come before SaveRow, which throws for a key other than C, F, M or T.
  if (classKey == 'Q') return;

  console.MoveCursor(12, 25);
  console.PrintLine("Level:");
  console.MoveCursor(12, 50);
  console.PrintLine("Modifier:");
  const std::int16_t level = EnterInteger(console, 12, 31, 0, 33);
  const std::int16_t modifier = EnterInteger(console, 12, 59, -10, 10);
  const std::int16_t row = SaveRow(classKey, level);

  DrawLines(console, 14,
            {{35, "SAVE AGAINST"},
             {35, "------------"},
             {25, "(1) PARALYZATION, POISON, DEATH MAGIC"},
             {25, "(2) PETRIFICATION OR POLYMORPH"},
             {25, "(3) ROD, STAFF, WAND"},
             {25, "(4) BREATH WEAPON"},
             {25, "(5) SPELL"}});
  const int category = ChooseKey(console, "12345", false) - '0';
  // A fighter of level 5 has row (5 + 1) / 2 + 8 = 11, and category 3 there requires 13. The key's
  // digit is used directly as the column, so the menu order has to match SaveTable.
  const std::int16_t required = SaveTable[row][category];
  const auto roll = static_cast<std::int16_t>(RollDie(console, 20) + modifier);

  // The print zones bring "MODIFIED ROLL: " to column 43 after a required roll of any width.
  console.MoveCursor(22, 25);
  console.PrintText("REQUIRED: ");
  console.PrintNumberZoned(required);
  console.PrintText("MODIFIED ROLL: ");
  console.PrintNumberLine(roll);
  console.PrintLine("");
  console.TabToColumn(28);
  console.PrintText(kPressSpaceBar);
  WaitForSpaceBar(console);
}

void ShowHitRolls(Console& console) {
  console.ClearScreen();
  DrawLines(console, 6,
            {{35, "TO HIT ROLLS"},
             {35, "------------"},
             {27, "(1) CLERICS, DRUIDS, MONKS"},
             {27, "(2) MAGIC USERS AND ILLUSIONISTS"},
             {27, "(3) FIGHTERS, PALADINS, RANGERS"},
             {27, "(4) THIEVES AND ASSASSINS"},
             {27, "(5) MONSTERS"},
             {27, "(6) MAIN MENU"}});
  const char choice = ChooseKey(console, "123456", false);
  if (choice == '6') return;
  const int group = choice - '0';

  console.MoveCursor(15, 27);
  console.PrintLine("ENTER LEVEL==>");
  console.MoveCursor(16, 27);
  console.PrintLine("ENTER AC TO HIT==>");
  console.MoveCursor(17, 27);
  console.PrintLine("ENTER MODIFIER==>");
  // A decimal, because monster rows split below two hit dice: 0.875 picks row 2, 1 picks row 3 and
  // 1.5 picks row 4.
  float level = 0;
  EnterDecimal(console, 15, 41, 0, 33, level);
  const std::int16_t armourClass = EnterInteger(console, 16, 45, -11, 11);
  const std::int16_t modifier = EnterInteger(console, 17, 44, -11, 11);

  // For fighters (group 3) at level 5 the row is floor(6 / 2) + 1 = 4 with base 15, so armour
  // class 2 needs 15 - 2 + 1 = 14.
  const std::int16_t needed = RollNeeded(group, HitRow(group, level), armourClass);
  const auto roll = static_cast<std::int16_t>(RollDie(console, 20) + modifier);

  console.MoveCursor(20, 25);
  console.PrintText("ROLL NEEDED: ");
  console.PrintNumber(needed);
  console.PrintText(" MODIFIED ROLL: ");
  console.PrintNumberLine(roll);
  console.MoveCursor(23, 25);
  console.PrintLine(kPressSpaceBar);
  WaitForSpaceBar(console);
}

void PrintDiceRolls(Console& console, std::span<const std::int16_t> rolls) {
  int total = 0;
  for (const std::int16_t roll : rolls) {
    total += roll;
    console.PrintNumber(roll);
  }
  // Ends the row of the last roll, also when that roll filled it to column 80.
  console.PrintLine("");
  console.TabToColumn(24);
  console.PrintText("TOTAL: ");
  console.PrintNumberLine(total);
  for (int i = 0; i < 3; ++i) console.PrintLine("");
  console.TabToColumn(28);
  console.PrintText(kPressSpaceBar);
}

void ShowRandomDice(Console& console) {
  console.ClearScreen();
  DrawLines(console, 5,
            {{35, "RANDOM DICE"},
             {35, "-----------"},
             {30, "(1) USE RANDOM DICE"},
             {30, "(2) MAIN MENU"}});
  if (ChooseKey(console, "12", false) == '2') return;

  console.MoveCursor(10, 20);
  console.PrintLine("HOW MANY SIDES:");
  console.MoveCursor(10, 50);
  console.PrintLine("ROLL HOW MANY:");
  const std::int16_t sides = EnterInteger(console, 10, 35, 2, 100);
  // The upper bound of 100 is also the size of the rolls array below; raise both together.
  const std::int16_t count = EnterInteger(console, 10, 64, 1, 100);

  // The count field leaves the cursor on its first digit, row 10 column 65: the first roll
  // covers the count.
  std::array<std::int16_t, 100> rolls{};
  for (int i = 0; i < count; ++i) rolls[i] = RollDie(console, sides);
  PrintDiceRolls(console, std::span(rolls).first(count));
  WaitForSpaceBar(console);
}

}  // namespace ironmaw
