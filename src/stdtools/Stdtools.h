// STDTOOLS, the input toolkit: key codes, function-key selection, bounded numeric entry fields
// and the yes/no confirmation, on top of the console's keyboard.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/Console.h"
#include "console/Keys.h"

namespace ironmaw {

using KeyCode = std::int16_t;

inline constexpr KeyCode kBackspace = keys::kBackspaceChar;
inline constexpr KeyCode kEnter = keys::kEnterChar;
inline constexpr KeyCode kEscape = keys::kEscChar;
inline constexpr KeyCode kSpace = keys::kSpaceChar;

// ConfirmYesNo's answer, as the numbers the confirmation has always returned (2 and 0).
enum class Confirmation : std::int16_t { kNo = 0, kYes = 2 };

// The prompt of every page that waits in WaitForSpaceBar.
inline constexpr std::string_view kPressSpaceBar = "Press <SPACEBAR> to continue.";

namespace detail {
constexpr std::array<char, 40> FunctionKeyCodes() {
  std::array<char, 40> codes{};
  for (int n = 1; n <= 10; ++n) {
    codes[n - 1] = static_cast<char>(keys::FunctionKeyCode(n));
    codes[n + 9] = static_cast<char>(keys::ShiftFunctionKeyCode(n));
    codes[n + 19] = static_cast<char>(keys::CtrlFunctionKeyCode(n));
    codes[n + 29] = static_cast<char>(keys::AltFunctionKeyCode(n));
  }
  return codes;
}
inline constexpr std::array<char, 40> kFunctionKeyCodes = FunctionKeyCodes();
}  // namespace detail

// Scan codes of the 40 selectable function keys: F1-F10, Shift-, Ctrl- and Alt-F1-F10. The
// position of a scan code (from 1) is the number SelectFunctionKey reports for it.
inline constexpr std::string_view FunctionKeyTable(detail::kFunctionKeyCodes.data(),
                                                   detail::kFunctionKeyCodes.size());

// The code of a key string: its first character plus 256 times its second (missing ones
// count as 0), as a signed 16-bit value.
KeyCode KeyCodeOf(std::string_view key);
inline KeyCode KeyCodeOf(Key key) {
  return KeyCodeOf(key.String());
}
// The key a code stands for (no key for 0), so that a code can be compared and printed as
// the key it is: KeyOfCode(15104) is F1.
constexpr Key KeyOfCode(KeyCode code) {
  const auto bits = static_cast<std::uint16_t>(code);
  const auto first = static_cast<std::uint8_t>(bits & 0xff);
  const auto second = static_cast<std::uint8_t>(bits >> 8);
  if (first == 0 && second != 0) return Key::Extended(second);
  if (second == 0 && first != 0) return Key::Character(static_cast<char>(first));
  return Key::None();
}

// Waits for a key and returns its code (never 0).
KeyCode WaitKeyCode(Console& console);
// The code of the waiting key, or 0 when none is waiting. Never waits.
KeyCode PollKeyCode(Console& console);
// Waits until a function key whose table position lies strictly between `low` and `high` is
// pressed and returns that position, or returns `escapeCode` for Esc.
std::int16_t SelectFunctionKey(Console& console, std::int16_t low, std::int16_t high,
                               std::int16_t escapeCode);
// Reads keys until the space bar.
void WaitForSpaceBar(Console& console);

// A whole number with minimum <= value <= maximum, typed into a field at (row, column).
std::int16_t EnterInteger(Console& console, std::int16_t row, std::int16_t column,
                          std::int16_t minimum, std::int16_t maximum);
// A number that may have a fraction, with minimum < value <= maximum, stored in `result`.
void EnterDecimal(Console& console, std::int16_t row, std::int16_t column, std::int16_t minimum,
                  std::int32_t maximum, float& result);
// "Are you sure? Y/N=>?": yes or no.
Confirmation ConfirmYesNo(Console& console);

}  // namespace ironmaw
