// Any key stream into the entry fields, with the arguments of every field the program has.
//
// The first byte picks the field; every further byte (or pair of bytes) is one key. When the
// keys run out, the user clears the field and enters 5, which every field takes, so each call
// returns. Checked on every return:
// - the value lies in the field's range (minimum <= value <= maximum for EnterInteger,
//   minimum < value <= maximum for EnterDecimal);
// - it is the number the field shows: the prompt has given way to a blank and the typed text
//   stands right behind it;
// - nothing was written outside the field's eleven columns of its row (the prompt and the ten
//   blanks that clear it), and the cursor stands on the first typed character.
// A field that refuses the closing valid entry, or a write outside the screen (the console
// throws), ends the run with an abort.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/Console.h"
#include "stdtools/Stdtools.h"

namespace {

using ironmaw::Console;
using ironmaw::KeyString;

struct Field {
  const char* caller;
  std::int16_t row;
  std::int16_t column;
  std::int16_t minimum;
  std::int32_t maximum;
  bool decimal;
};

// The program's fields, with the arguments its screens pass.
constexpr Field kFields[] = {
    {"room number", 12, 43, 1, 17, false},
    {"saving-throw level", 12, 31, 0, 33, false},
    {"saving-throw modifier", 12, 59, -10, 10, false},
    {"to-hit level", 15, 41, 0, 33, true},
    {"to-hit armour class", 16, 45, -11, 11, false},
    {"to-hit modifier", 17, 44, -11, 11, false},
    {"dice sides", 10, 35, 2, 100, false},
    {"dice count", 10, 64, 1, 100, false},
};

// Keys that the fields act on, and some they must ignore.
const std::vector<KeyString>& KeyTable() {
  static const std::vector<KeyString> table = [] {
    std::vector<KeyString> keys;
    for (char digit = '0'; digit <= '9'; ++digit) keys.emplace_back(1, digit);
    for (const char* key : {".", "-", "+", "\r", "\b", "\x1b", " ", "a", "Q", "\t", "\x7f"}) {
      keys.emplace_back(key);
    }
    for (int scan : {59, 72, 80, 83, 132, 255}) keys.push_back(std::string(1, '\0') + char(scan));
    return keys;
  }();
  return table;
}

[[noreturn]] void Fail(const Field& field, const std::string& why) {
  std::fprintf(stderr, "%s field: %s\n", field.caller, why.c_str());
  std::abort();
}

// Keys from a list, one each time the console asks; no clock, no picture.
class KeyListDevice : public ironmaw::Device {
 public:
  explicit KeyListDevice(std::deque<KeyString> keys) : keys_(std::move(keys)) {}
  void Present(const ironmaw::Screen&) override {}
  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override {
    if (!keys_.empty()) {
      keys.push_back(std::move(keys_.front()));
      keys_.pop_front();
    } else if (!timeoutSeconds) {
      throw std::runtime_error("the field still waits after a valid entry");
    }
  }
  double TimeOfDay() override { return 43200; }
  void Sleep(double) override {}

 private:
  std::deque<KeyString> keys_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Field& field = kFields[data[0] % (sizeof kFields / sizeof kFields[0])];

  std::deque<KeyString> keys;
  const auto& table = KeyTable();
  for (std::size_t i = 1; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte < 0xC0 || i + 1 == size) {
      keys.push_back(table[byte % table.size()]);
    } else {
      // Any other key: one character, or with the low bit set a NUL and a scan code.
      const char code = static_cast<char>(data[++i]);
      if (byte & 1) {
        keys.push_back(std::string(1, '\0') + (code == 0 ? '\x01' : code));
      } else if (code != 0) {
        keys.emplace_back(1, code);
      }
    }
  }
  // The closing entry: clear the longest text, then 5 and Enter.
  for (int i = 0; i < 10; ++i) keys.push_back("\b");
  keys.push_back("5");
  keys.push_back("\r");

  KeyListDevice device(std::move(keys));
  Console console(device);
  console.SetColors(15, 1, 0);
  console.ClearScreen();
  // Every cell marked, so that a write outside the field shows.
  for (int row = 1; row <= ironmaw::kRows; ++row) {
    console.MoveCursor(row, 1);
    console.PrintText(std::string(ironmaw::kColumns, '#'));
  }

  double value = 0;
  try {
    if (field.decimal) {
      float result = -1000;
      ironmaw::EnterDecimal(console, field.row, field.column, field.minimum, field.maximum, result);
      value = result;
      if (!std::isfinite(result) || !(field.minimum < result && result <= field.maximum)) {
        Fail(field, "returned " + std::to_string(result) + ", outside its range");
      }
    } else {
      const std::int16_t result =
          ironmaw::EnterInteger(console, field.row, field.column, field.minimum,
                                static_cast<std::int16_t>(field.maximum));
      value = result;
      if (!(field.minimum <= result && result <= field.maximum)) {
        Fail(field, "returned " + std::to_string(result) + ", outside its range");
      }
    }
  } catch (const std::exception& error) {
    Fail(field, error.what());
  }

  const ironmaw::Screen& screen = console.GetScreen();
  for (int row = 1; row <= ironmaw::kRows; ++row) {
    for (int column = 1; column <= ironmaw::kColumns; ++column) {
      const bool inField =
          row == field.row && column >= field.column && column <= field.column + 10;
      if (!inField && screen.At(row, column).ch != '#') {
        Fail(field, "wrote outside the field at row " + std::to_string(row) + ", column " +
                        std::to_string(column));
      }
    }
  }
  if (screen.At(field.row, field.column).ch != ' ') Fail(field, "the prompt is still shown");
  std::string shown;
  for (int column = field.column + 1;
       column <= field.column + 10 && screen.At(field.row, column).ch != ' '; ++column) {
    shown.push_back(screen.At(field.row, column).ch);
  }
  // The number the user sees: an empty text, a lone sign or a lone point count as 0.
  const bool negative = !shown.empty() && shown[0] == '-';
  const std::string digits = negative ? shown.substr(1) : shown;
  const double seen = digits.empty() || digits == "." ? 0.0
                      : field.decimal ? static_cast<double>(std::strtof(digits.c_str(), nullptr))
                                      : std::strtod(digits.c_str(), nullptr);
  if ((negative ? -seen : seen) != value) {
    Fail(field, "returned " + std::to_string(value) + " but shows \"" + shown + "\"");
  }
  if (console.CursorRow() != field.row || console.CursorColumn() != field.column + 1) {
    Fail(field, "the cursor is not on the first typed character");
  }
  return 0;
}
