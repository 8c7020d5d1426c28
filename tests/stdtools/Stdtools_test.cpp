#include "stdtools/Stdtools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

// The code of each kind of key, and back: a code compares and prints as the key it is.
TEST(KeyCodeTest, CodesOfKeys) {
  const std::pair<Key, int> cases[] = {
      {Key::Character('\r'), 13},
      {Key::Character('\b'), 8},
      {Key::Character('a'), 97},
      {Key::Function(1), 15104},          // scan code 59 x 256
      {Key::Extended(keys::kUp), 18432},  // 72 x 256
      {Key::Extended(132), -31744},       // 132 x 256, as a signed 16-bit value
      {Key::None(), 0},
      {Key::Character('\xff'), 255},
  };
  for (const auto& [key, code] : cases) {
    EXPECT_EQ(KeyCodeOf(key.String()), code) << key;
    EXPECT_EQ(KeyOfCode(static_cast<KeyCode>(code)), key) << code;
  }
}

TEST(KeyCodeTest, WaitKeyCodeWaitsAndPollKeyCodeDoesNot) {
  ScriptedDevice device;
  Console console(device);
  EXPECT_EQ(PollKeyCode(console), 0);
  EXPECT_THROW(WaitKeyCode(console), ScriptExhausted);
  device.Type({FunctionKey(1), "y"});
  EXPECT_EQ(KeyOfCode(WaitKeyCode(console)), Key::Function(1));
  EXPECT_EQ(KeyOfCode(PollKeyCode(console)), Key::Character('y'));
}

// SelectFunctionKey(0, 7, 25) over every key of interest. Each key is followed by F1: a key
// that is taken is returned and leaves F1 unread; an ignored key is dropped and F1 gives 1.
TEST(SelectFunctionKeyTest, MainMenuArguments) {
  struct Case {
    std::string name;
    std::string key;
    int result;  // 0: ignored
  };
  std::vector<Case> cases;
  for (int n = 1; n <= 10; ++n) {
    cases.push_back({"F" + std::to_string(n), FunctionKey(n), n <= 6 ? n : 0});
    cases.push_back({"Shift-F" + std::to_string(n), ShiftF(n), 0});
    cases.push_back({"Ctrl-F" + std::to_string(n), CtrlF(n), n == 5 ? 25 : 0});
    cases.push_back({"Alt-F" + std::to_string(n), AltF(n), 0});
  }
  for (const char* key : {"a", "Z", "1", "\r", " ", "\b", "\t"}) cases.push_back({key, key, 0});
  for (int scan : {72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 30, 132}) {
    // Appended, not "scan " + std::to_string(scan): that trips g++ 12's false -Wrestrict in
    // Release builds.
    std::string name = "scan ";
    name += std::to_string(scan);
    cases.push_back({name, Extended(scan), 0});
  }
  cases.push_back({"Esc", kEsc, 25});
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ScriptedDevice device;
    Console console(device);
    device.Type({test.key, FunctionKey(1)});
    const int result = SelectFunctionKey(console, 0, 7, 25);
    EXPECT_EQ(result, test.result == 0 ? 1 : test.result);
    EXPECT_EQ(device.KeysLeft(), test.result == 0 ? 0u : 1u);
  }
}

TEST(SelectFunctionKeyTest, RangeHoldingZeroOrEscapeCodeZeroReturnsWithoutReading) {
  const std::tuple<int, int, int> calls[] = {{-1, 1, 25}, {-5, 40, 99}, {0, 7, 0}};
  for (const auto& [low, high, escape] : calls) {
    ScriptedDevice device;
    Console console(device);
    device.Type(FunctionKey(1));
    EXPECT_EQ(SelectFunctionKey(console, low, high, escape), 0);
    EXPECT_EQ(device.KeysLeft(), 1u);
  }
}

TEST(SelectFunctionKeyTest, EscapeOutsideTheRangeAndBoundsNeverReturned) {
  ScriptedDevice device;
  Console console(device);
  device.Type({kEsc});
  EXPECT_EQ(SelectFunctionKey(console, 2, 5, 99), 99);
  // F2 and F5 are the bounds themselves: dropped; F3 lies inside.
  device.Type({FunctionKey(2), FunctionKey(5), FunctionKey(3)});
  EXPECT_EQ(SelectFunctionKey(console, 2, 5, 99), 3);
}

// Types `keys` into a field and returns what the field gave, with the screen row it left.
struct FieldResult {
  int value;
  std::string row;
  int cursorColumn;
};

FieldResult RunInteger(const std::string& keys, int minimum, int maximum) {
  ScriptedDevice device;
  Console console(device);
  device.TypeText(keys);
  const int value = EnterInteger(console, 12, 31, static_cast<std::int16_t>(minimum),
                                 static_cast<std::int16_t>(maximum));
  EXPECT_EQ(device.KeysLeft(), 0u) << "the field returned before reading every key";
  std::string field = RowText(console.GetScreen(), 12).substr(30, 11);
  field.erase(field.find_last_not_of(' ') + 1);
  return {value, field, console.CursorColumn()};
}

TEST(EnterIntegerTest, ValuesTakenAndRefused) {
  const struct {
    const char* keys;
    int minimum, maximum, value;
    const char* row;  // the field from column 31, trailing blanks removed
  } cases[] = {
      {"\r", 0, 33, 0, ""},                  // empty text reads 0
      {"\r5\r", 1, 17, 5, " 5"},             // empty refused by 1..17
      {"1234\r100\r", 2, 100, 100, " 100"},  // fourth digit ignored; 123 refused
      {"007\r", 1, 17, 7, " 007"},           // leading zeros
      {"101\r2\r", 2, 100, 2, " 2"},         // 101 refused
      {"a-+.\x1b"
       "12\r",
       0, 33, 12, " 12"},               // letters, signs, point, Esc ignored
      {"12\b3\r", 0, 33, 13, " 13"},    // Backspace takes the 2 back
      {"\b\b7\r", 0, 33, 7, " 7"},      // Backspace on an empty text does nothing
      {"-3\r", -10, 10, -3, " -3"},     // the sign where the minimum is negative
      {"-\r", -10, 10, 0, " -"},        // a lone sign reads 0
      {"--3\r", -10, 10, -3, " -3"},    // a second sign is ignored
      {"3-\r", -10, 10, 3, " 3"},       // a sign after a digit is ignored
      {"-\b-5\r", -10, 10, -5, " -5"},  // the sign can be taken back and retyped
      {"-10\r", -10, 10, -10, " -10"},  // the sign counts toward three characters
      {"-11\r", -11, 11, -11, " -11"},
      {"-100\r", -11, 11, -10, " -10"},   // the fourth character is ignored
      {"-12\r-1\r", -10, 10, -1, " -1"},  // -12 below the range: refused
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.keys);
    const FieldResult result = RunInteger(test.keys, test.minimum, test.maximum);
    EXPECT_EQ(result.value, test.value);
    EXPECT_EQ(result.row, test.row);
    EXPECT_EQ(result.cursorColumn, 32);  // on the first typed character
  }
}

TEST(EnterIntegerTest, ScreenDuringEntry) {
  ScriptedDevice device;
  Console console(device);
  device.TypeText("18\r12\b");
  device.Type(kEnterKey);
  EXPECT_EQ(EnterInteger(console, 12, 43, 1, 17), 1);
  const auto& frames = device.Frames();
  ASSERT_EQ(frames.size(), 7u);
  const auto field = [](const Screen& screen) { return RowText(screen, 12).substr(42, 11); };
  EXPECT_EQ(field(frames[0]), "?          ");  // the prompt alone
  EXPECT_EQ(field(frames[2]), "?18        ");  // echoed digits
  EXPECT_EQ(field(frames[3]), "?          ");  // 18 refused: a fresh field
  EXPECT_EQ(field(frames[6]), "?1         ");  // after Backspace
  EXPECT_EQ(field(console.GetScreen()), " 1         ");
}

TEST(EnterDecimalTest, ValuesTakenAndRefused) {
  const struct {
    const char* keys;
    float value;
  } cases[] = {
      {"\r.\r0\r0.0\r0.5\r", 0.5f},  // empty, lone point, 0 and 0.0 refused
      {".5\r", 0.5f},
      {"33\r", 33.0f},
      {"33.5\r2\r", 2.0f},           // above the maximum
      {"12.\r", 12.0f},              // a trailing point adds nothing
      {"1.23456789\r", 1.2345678f},  // the tenth character is ignored
      {"1..5\r", 1.5f},              // a second point is ignored
      {"1.\b.5\r", 1.5f},            // after Backspace took the point, one may be typed again
      {"-2\r", 2.0f},                // no sign where the minimum is 0
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.keys);
    ScriptedDevice device;
    Console console(device);
    device.TypeText(test.keys);
    float result = -1;
    EnterDecimal(console, 15, 41, 0, 33, result);
    EXPECT_EQ(result, test.value);
    EXPECT_EQ(device.KeysLeft(), 0u);
  }
}

TEST(ConfirmYesNoTest, AnswersAndIgnoredKeys) {
  const std::pair<std::vector<std::string>, Confirmation> cases[] = {
      {{"Y"}, Confirmation::kYes},
      {{"y"}, Confirmation::kYes},
      {{"N"}, Confirmation::kNo},
      {{"n"}, Confirmation::kNo},
      {{kEsc, kEnterKey, "x", FunctionKey(1), "1", "Y"}, Confirmation::kYes},
  };
  for (const auto& [keys, answer] : cases) {
    ScriptedDevice device;
    Console console(device);
    console.SetColors(15, 1, 0);
    console.PrintText("menu");
    for (const auto& key : keys) device.Type(key);
    EXPECT_EQ(ConfirmYesNo(console), answer);
    EXPECT_EQ(device.KeysLeft(), 0u);
    const Screen& screen = console.GetScreen();
    EXPECT_EQ(RowText(screen, 12),
              std::string(29, ' ') + "Are you sure? Y/N=>?" + std::string(31, ' '));
    EXPECT_EQ(RowTrimmed(screen, 1), "");
    EXPECT_EQ(console.CursorRow(), 13);
    EXPECT_EQ(console.CursorColumn(), 1);
  }
}

TEST(WaitForSpaceBarTest, DropsEveryOtherKey) {
  ScriptedDevice device;
  Console console(device);
  device.Type({"a", kEnterKey, kEsc, FunctionKey(1), kSpaceKey, "b"});
  WaitForSpaceBar(console);
  EXPECT_EQ(device.KeysLeft(), 1u);
}

}  // namespace
}  // namespace ironmaw
