// STDTOOLS, the input toolkit: key codes, function-key selection, bounded numeric entry fields
// and the yes/no confirmation, on top of the console's keyboard.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/Console.h"

namespace ironmaw {

using KeyCode = std::int16_t;

inline constexpr KeyCode kBackspace = 8;
inline constexpr KeyCode kEnter = 13;
inline constexpr KeyCode kEscape = 27;
inline constexpr KeyCode kSpace = 32;

// Scan codes of the 40 selectable function keys: F1-F10, Shift-, Ctrl- and Alt-F1-F10. The
// position of a scan code (from 1) is the number SelectFunctionKey reports for it.
inline constexpr std::string_view FunctionKeyTable =
    "\x3B\x3C\x3D\x3E\x3F\x40\x41\x42\x43\x44"
    "\x54\x55\x56\x57\x58\x59\x5A\x5B\x5C\x5D"
    "\x5E\x5F\x60\x61\x62\x63\x64\x65\x66\x67"
    "\x68\x69\x6A\x6B\x6C\x6D\x6E\x6F\x70\x71";

// The code of a key string: its first character plus 256 times its second (missing ones
// count as 0), as a signed 16-bit value.
KeyCode KeyCodeOf(std::string_view key);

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
// "Are you sure? Y/N=>?": 2 for yes, 0 for no.
std::int16_t ConfirmYesNo(Console& console);

}  // namespace ironmaw
