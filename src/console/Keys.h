// The keys the program knows, by name: the PC scan codes that follow a NUL in an extended key
// string, and the key strings built from them. Devices produce these strings; the toolkit and
// the screens read them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ironmaw::keys {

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
  // Alt with a digit of the main block: Alt-1 to Alt-9, then Alt-0.
  kAlt1 = 120, kAlt0 = 129,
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

// The scan code of Alt with `ch` (a letter of either case, a digit or the punctuation of the
// main block), or 0 where the PC keyboard has none.
constexpr std::uint8_t AltScanCode(char ch) {
  constexpr std::string_view kLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";
  constexpr std::uint8_t kLetterCodes[] = {
      kAltQ, kAltW, kAltE, kAltR, kAltT, kAltY, kAltU, kAltI, kAltO, kAltP, kAltA, kAltS, kAltD,
      kAltF, kAltG, kAltH, kAltJ, kAltK, kAltL, kAltZ, kAltX, kAltC, kAltV, kAltB, kAltN, kAltM};
  constexpr std::string_view kPunctuation = "-=[];'`\\,./";
  constexpr std::uint8_t kPunctuationCodes[] = {
      kAltMinus,     kAltEquals,    kAltLeftBracket, kAltRightBracket, kAltSemicolon, kAltQuote,
      kAltBackquote, kAltBackslash, kAltComma,       kAltPeriod,       kAltSlash};
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  if (ch >= 'A' && ch <= 'Z') return kLetterCodes[kLetters.find(ch)];
  if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(kAlt1 + (ch - '1'));
  if (ch == '0') return kAlt0;
  const std::size_t at = kPunctuation.find(ch);
  return at == std::string_view::npos ? 0 : kPunctuationCodes[at];
}

// Key strings of single characters.
inline constexpr char kBackspaceChar = 8;
inline constexpr char kTabChar = 9;
inline constexpr char kEnterChar = 13;
inline constexpr char kEscChar = 27;
inline constexpr char kSpaceChar = 32;

// The key string of an extended key: a NUL and its scan code.
inline std::string Extended(std::uint8_t scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}

}  // namespace ironmaw::keys
