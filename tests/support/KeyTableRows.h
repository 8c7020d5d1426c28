// The one table of key presses and the keys they give, shared by every device's key test: a
// row is what the user pressed (a named key or the key of a character, with modifiers) and
// the key the program must read for it. Each device's test says how it produces a row (the
// bytes a terminal sends, the window system's events, a browser's key events) and checks that
// its key reading gives the row's key.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "console/KeyTable.h"

namespace ironmaw::testing {

struct KeyTableRow {
  std::string_view what;
  // The key pressed: a named key, or the key that types this character on a US keyboard.
  std::variant<NamedKey, char> key;
  Modifiers modifiers;
  Key expected;
};

namespace rows {
inline constexpr Modifiers kNone = Modifiers::kNone;
inline constexpr Modifiers kShift = Modifiers::kShift;
inline constexpr Modifiers kCtrl = Modifiers::kCtrl;
inline constexpr Modifiers kAlt = Modifiers::kAlt;
constexpr Key X(int scanCode) {
  return Key::Extended(static_cast<std::uint8_t>(scanCode));
}
constexpr Key C(char ch) {
  return Key::Character(ch);
}
}  // namespace rows

// clang-format off
inline constexpr KeyTableRow kKeyTableRows[] = {
    // Function keys: one modifier counts, Alt before Ctrl before Shift.
    {"F1", NamedKey::kF1, rows::kNone, rows::X(59)},
    {"F6", NamedKey::kF6, rows::kNone, rows::X(64)},
    {"F10", NamedKey::kF10, rows::kNone, rows::X(68)},
    {"Shift-F1", NamedKey::kF1, rows::kShift, rows::X(84)},
    {"Ctrl-F5 (leaves the menu like Esc)", NamedKey::kF5, rows::kCtrl, rows::X(98)},
    {"Alt-F10", NamedKey::kF10, rows::kAlt, rows::X(113)},
    {"Ctrl-Shift-F3 is Ctrl-F3", NamedKey::kF3, rows::kCtrl | rows::kShift, rows::X(96)},
    {"Ctrl-Alt-Shift-F2 is Alt-F2", NamedKey::kF2, rows::kCtrl | rows::kAlt | rows::kShift,
     rows::X(105)},
    {"F11", NamedKey::kF11, rows::kNone, rows::X(133)},
    {"Shift-F12", NamedKey::kF12, rows::kShift, rows::X(136)},
    {"Ctrl-F11", NamedKey::kF11, rows::kCtrl, rows::X(137)},
    {"Alt-F12", NamedKey::kF12, rows::kAlt, rows::X(140)},
    // Cursor and editing keys: Shift changes nothing.
    {"Up", NamedKey::kUp, rows::kNone, rows::X(72)},
    {"Down", NamedKey::kDown, rows::kNone, rows::X(80)},
    {"Left", NamedKey::kLeft, rows::kNone, rows::X(75)},
    {"Right", NamedKey::kRight, rows::kNone, rows::X(77)},
    {"Shift-Up is Up", NamedKey::kUp, rows::kShift, rows::X(72)},
    {"Ctrl-Left", NamedKey::kLeft, rows::kCtrl, rows::X(115)},
    {"Alt-Up", NamedKey::kUp, rows::kAlt, rows::X(152)},
    {"Home", NamedKey::kHome, rows::kNone, rows::X(71)},
    {"End", NamedKey::kEnd, rows::kNone, rows::X(79)},
    {"PageUp", NamedKey::kPageUp, rows::kNone, rows::X(73)},
    {"Ctrl-PageUp", NamedKey::kPageUp, rows::kCtrl, rows::X(132)},
    {"PageDown", NamedKey::kPageDown, rows::kNone, rows::X(81)},
    {"Insert", NamedKey::kInsert, rows::kNone, rows::X(82)},
    {"Delete", NamedKey::kDelete, rows::kNone, rows::X(83)},
    {"Alt-Delete", NamedKey::kDelete, rows::kAlt, rows::X(163)},
    // The keys with a character of their own.
    {"Enter", NamedKey::kEnter, rows::kNone, rows::C('\r')},
    {"Shift-Enter is Enter", NamedKey::kEnter, rows::kShift, rows::C('\r')},
    {"Ctrl-Enter is a line feed", NamedKey::kEnter, rows::kCtrl, rows::C('\n')},
    {"Backspace", NamedKey::kBackspace, rows::kNone, rows::C('\b')},
    {"Ctrl-Backspace is DEL", NamedKey::kBackspace, rows::kCtrl, rows::C('\x7f')},
    {"Alt-Backspace", NamedKey::kBackspace, rows::kAlt, rows::X(14)},
    {"Tab", NamedKey::kTab, rows::kNone, rows::C('\t')},
    {"Shift-Tab", NamedKey::kTab, rows::kShift, rows::X(15)},
    {"Ctrl-Tab", NamedKey::kTab, rows::kCtrl, rows::X(148)},
    {"Esc", NamedKey::kEsc, rows::kNone, rows::C('\x1b')},
    {"Alt-Esc", NamedKey::kEsc, rows::kAlt, rows::X(1)},
    {"the keypad's Enter", NamedKey::kKeypadEnter, rows::kNone, rows::C('\r')},
    {"the keypad's plus", NamedKey::kKeypadPlus, rows::kNone, rows::C('+')},
    {"Ctrl with the keypad's minus", NamedKey::kKeypadMinus, rows::kCtrl, rows::X(142)},
    {"Alt with the keypad's star", NamedKey::kKeypadStar, rows::kAlt, rows::X(55)},
    // Character keys.
    {"a", 'a', rows::kNone, rows::C('a')},
    {"Shift-a is A", 'a', rows::kShift, rows::C('A')},
    {"7", '7', rows::kNone, rows::C('7')},
    {"the space bar", ' ', rows::kNone, rows::C(' ')},
    {".", '.', rows::kNone, rows::C('.')},
    {"Ctrl-A", 'a', rows::kCtrl, rows::C('\x01')},
    {"Ctrl-Shift-C is Ctrl-C", 'c', rows::kCtrl | rows::kShift, rows::C('\x03')},
    {"Ctrl-Space is Ctrl-@", ' ', rows::kCtrl, rows::X(3)},
    // Alt with a letter or punctuation: the scan code of the key's place.
    {"Alt-Q", 'q', rows::kAlt, rows::X(16)},
    {"Alt-A", 'a', rows::kAlt, rows::X(30)},
    {"Alt-M", 'm', rows::kAlt, rows::X(50)},
    {"Alt-Shift-A is Alt-A", 'a', rows::kAlt | rows::kShift, rows::X(30)},
    {"Ctrl-Alt-C is Alt-C", 'c', rows::kCtrl | rows::kAlt, rows::X(46)},
    {"Alt-minus", '-', rows::kAlt, rows::X(130)},
    {"Alt-equals", '=', rows::kAlt, rows::X(131)},
    {"Alt-slash", '/', rows::kAlt, rows::X(53)},
    {"Alt-Space is the space bar", ' ', rows::kAlt, rows::C(' ')},
    // Alt with a digit: a function key, Alt-1 to Alt-9 and Alt-0 being F1 to F10.
    {"Alt-1 is F1", '1', rows::kAlt, rows::X(59)},
    {"Alt-6 is F6", '6', rows::kAlt, rows::X(64)},
    {"Alt-0 is F10", '0', rows::kAlt, rows::X(68)},
};
// clang-format on

}  // namespace ironmaw::testing
