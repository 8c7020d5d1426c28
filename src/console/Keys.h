// The keys the program knows: the PC scan codes that follow a NUL in an extended key string,
// and `Key`, one key press as a value. The console's key string (what PollKey returns) is a
// Key's String(); devices build keys through the key table (console/KeyTable.h).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace ironmaw {

// A key string: empty, one character, or a NUL followed by a PC scan code.
using KeyString = std::string;

namespace keys {

// clang-format off
// PC scan codes of the extended keys.
enum ScanCode : std::uint8_t {
  // Alt with a letter of the main block, by keyboard row.
  kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22,
  kAltI = 23, kAltO = 24, kAltP = 25,
  kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36,
  kAltK = 37, kAltL = 38,
  kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50,
  // Alt with punctuation.
  kAltLeftBracket = 26, kAltRightBracket = 27, kAltSemicolon = 39, kAltQuote = 40,
  kAltBackquote = 41, kAltBackslash = 43, kAltComma = 51, kAltPeriod = 52, kAltSlash = 53,
  kAltMinus = 130, kAltEquals = 131,
  // Function keys: F1-F10 and their Shift, Ctrl and Alt forms are each ten codes in a row.
  kF1 = 59, kF10 = 68,
  kShiftF1 = 84, kShiftF10 = 93,
  kCtrlF1 = 94, kCtrlF10 = 103,
  kAltF1 = 104, kAltF10 = 113,
  kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136, kCtrlF11 = 137, kCtrlF12 = 138,
  kAltF11 = 139, kAltF12 = 140,
  // Cursor and editing keys, alone (or with Shift), with Ctrl, with Alt.
  kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
  kPageDown = 81, kInsert = 82, kDelete = 83,
  kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPageDown = 118, kCtrlHome = 119,
  kCtrlPageUp = 132, kCtrlUp = 141, kCtrlDown = 145, kCtrlInsert = 146, kCtrlDelete = 147,
  kAltHome = 151, kAltUp = 152, kAltPageUp = 153, kAltLeft = 155, kAltRight = 157,
  kAltEnd = 159, kAltDown = 160, kAltPageDown = 161, kAltInsert = 162, kAltDelete = 163,
  // Ctrl-@ (Ctrl-Space), which the PC reports as an extended key.
  kCtrlAt = 3,
  // Alt-Backspace, Shift-Tab and Alt-Enter.
  kAltBackspace = 14, kShiftTab = 15, kAltEnter = 28,
  // The enhanced keyboard's Alt-Esc, Ctrl- and Alt-Tab, and the keypad with Ctrl or Alt.
  kAltEsc = 1, kCtrlTab = 148, kAltTab = 165,
  kAltKeypadEnter = 166, kAltKeypadSlash = 164, kAltKeypadStar = 55, kAltKeypadMinus = 74,
  kAltKeypadPlus = 78, kCtrlKeypadSlash = 149, kCtrlKeypadStar = 150, kCtrlKeypadMinus = 142,
  kCtrlKeypadPlus = 144,
};
// clang-format on

// F1-F10 (n = 1 to 10) and their Shift, Ctrl and Alt forms.
constexpr std::uint8_t FunctionKeyCode(int n) {
  return static_cast<std::uint8_t>(kF1 + n - 1);
}
constexpr std::uint8_t ShiftFunctionKeyCode(int n) {
  return static_cast<std::uint8_t>(kShiftF1 + n - 1);
}
constexpr std::uint8_t CtrlFunctionKeyCode(int n) {
  return static_cast<std::uint8_t>(kCtrlF1 + n - 1);
}
constexpr std::uint8_t AltFunctionKeyCode(int n) {
  return static_cast<std::uint8_t>(kAltF1 + n - 1);
}

// Characters of the keys that have one.
inline constexpr char kBackspaceChar = 8;
inline constexpr char kTabChar = 9;
inline constexpr char kEnterChar = 13;
inline constexpr char kEscChar = 27;
inline constexpr char kSpaceChar = 32;

// The key string of an extended key: a NUL and its scan code.
inline KeyString Extended(std::uint8_t scanCode) {
  return KeyString{'\0', static_cast<char>(scanCode)};
}

}  // namespace keys

// One key press: a character (a key with a character code), an extended key (a PC scan code),
// or no key at all (what PollKey gives when nothing is waiting).
class Key {
 public:
  constexpr Key() = default;
  static constexpr Key None() { return Key(); }
  static constexpr Key Character(char ch) { return Key(Kind::kCharacter, ch); }
  static constexpr Key Extended(std::uint8_t scanCode) {
    return Key(Kind::kExtended, static_cast<char>(scanCode));
  }
  // F1-F10 (n = 1 to 10), alone and with the one modifier the PC reports.
  static constexpr Key Function(int n) { return Extended(keys::FunctionKeyCode(n)); }
  static constexpr Key ShiftFunction(int n) { return Extended(keys::ShiftFunctionKeyCode(n)); }
  static constexpr Key CtrlFunction(int n) { return Extended(keys::CtrlFunctionKeyCode(n)); }
  static constexpr Key AltFunction(int n) { return Extended(keys::AltFunctionKeyCode(n)); }
  // The key of a key string; a string that is none of the three forms is no key.
  static constexpr Key FromString(std::string_view keyString) {
    if (keyString.size() == 1) return Character(keyString[0]);
    if (keyString.size() == 2 && keyString[0] == '\0') {
      return Extended(static_cast<std::uint8_t>(keyString[1]));
    }
    return None();
  }

  constexpr bool IsNone() const { return kind_ == Kind::kNone; }
  constexpr bool IsCharacter() const { return kind_ == Kind::kCharacter; }
  constexpr bool IsExtended() const { return kind_ == Kind::kExtended; }
  constexpr explicit operator bool() const { return !IsNone(); }
  // The character of a character key, the scan code of an extended one.
  constexpr char Char() const { return IsCharacter() ? code_ : '\0'; }
  constexpr std::uint8_t ScanCode() const {
    return IsExtended() ? static_cast<std::uint8_t>(code_) : 0;
  }

  // The console's key string: "", one character, or a NUL and the scan code.
  KeyString String() const {
    if (IsCharacter()) return KeyString(1, code_);
    if (IsExtended()) return keys::Extended(ScanCode());
    return {};
  }

  friend constexpr bool operator==(Key, Key) = default;

 private:
  enum class Kind : std::uint8_t { kNone, kCharacter, kExtended };
  constexpr Key(Kind kind, char code) : kind_(kind), code_(code) {}
  Kind kind_ = Kind::kNone;
  char code_ = 0;
};

// The key by its name and its codes, as "Ctrl-F5 (NUL 98)" or "a (97)": what a failed test
// prints for a key.
std::ostream& operator<<(std::ostream& out, Key key);

}  // namespace ironmaw
