#include "console/KeyTable.h"

#include <array>
#include <ostream>

namespace ironmaw {
namespace {

using namespace keys;

// A named key's name, and the key it gives alone, with Shift, with Ctrl and with Alt.
struct NamedKeyEntry {
  std::string_view name;
  Key plain, shift, ctrl, alt;
};

constexpr Key X(std::uint8_t scanCode) {
  return Key::Extended(scanCode);
}
constexpr Key C(char ch) {
  return Key::Character(ch);
}

// In the order of NamedKey. The cursor and editing keys ignore Shift.
constexpr std::array<NamedKeyEntry, kNamedKeyCount> kNamedKeys = [] {
  std::array<NamedKeyEntry, kNamedKeyCount> table{{
      {"F1", {}, {}, {}, {}},
      {"F2", {}, {}, {}, {}},
      {"F3", {}, {}, {}, {}},
      {"F4", {}, {}, {}, {}},
      {"F5", {}, {}, {}, {}},
      {"F6", {}, {}, {}, {}},
      {"F7", {}, {}, {}, {}},
      {"F8", {}, {}, {}, {}},
      {"F9", {}, {}, {}, {}},
      {"F10", {}, {}, {}, {}},
      {"F11", X(kF11), X(kShiftF11), X(kCtrlF11), X(kAltF11)},
      {"F12", X(kF12), X(kShiftF12), X(kCtrlF12), X(kAltF12)},
      {"Up", X(kUp), X(kUp), X(kCtrlUp), X(kAltUp)},
      {"Down", X(kDown), X(kDown), X(kCtrlDown), X(kAltDown)},
      {"Left", X(kLeft), X(kLeft), X(kCtrlLeft), X(kAltLeft)},
      {"Right", X(kRight), X(kRight), X(kCtrlRight), X(kAltRight)},
      {"Home", X(kHome), X(kHome), X(kCtrlHome), X(kAltHome)},
      {"End", X(kEnd), X(kEnd), X(kCtrlEnd), X(kAltEnd)},
      {"PageUp", X(kPageUp), X(kPageUp), X(kCtrlPageUp), X(kAltPageUp)},
      {"PageDown", X(kPageDown), X(kPageDown), X(kCtrlPageDown), X(kAltPageDown)},
      {"Insert", X(kInsert), X(kInsert), X(kCtrlInsert), X(kAltInsert)},
      {"Delete", X(kDelete), X(kDelete), X(kCtrlDelete), X(kAltDelete)},
      // Ctrl-Enter is Ctrl-J (line feed), Ctrl-Backspace is DEL, as on the PC.
      {"Enter", C(kEnterChar), C(kEnterChar), C('\n'), X(kAltEnter)},
      {"Backspace", C(kBackspaceChar), C(kBackspaceChar), C('\x7f'), X(kAltBackspace)},
      {"Tab", C(kTabChar), X(kShiftTab), X(kCtrlTab), X(kAltTab)},
      {"Esc", C(kEscChar), C(kEscChar), C(kEscChar), X(kAltEsc)},
      {"Keypad Enter", C(kEnterChar), C(kEnterChar), C('\n'), X(kAltKeypadEnter)},
      {"Keypad /", C('/'), C('/'), X(kCtrlKeypadSlash), X(kAltKeypadSlash)},
      {"Keypad *", C('*'), C('*'), X(kCtrlKeypadStar), X(kAltKeypadStar)},
      {"Keypad -", C('-'), C('-'), X(kCtrlKeypadMinus), X(kAltKeypadMinus)},
      {"Keypad +", C('+'), C('+'), X(kCtrlKeypadPlus), X(kAltKeypadPlus)},
  }};
  // F1-F10: each form is ten codes in a row.
  for (int n = 1; n <= 10; ++n) {
    NamedKeyEntry& entry = table[static_cast<std::size_t>(n - 1)];
    entry.plain = Key::Function(n);
    entry.shift = Key::ShiftFunction(n);
    entry.ctrl = Key::CtrlFunction(n);
    entry.alt = Key::AltFunction(n);
  }
  return table;
}();

// Alt with a key of the main block: the scan code of the key's place. Letters by keyboard
// row; the punctuation by the character the key types unshifted on a US keyboard.
struct AltKey {
  char ch;
  std::uint8_t scanCode;
};
constexpr AltKey kAltKeys[] = {
    {'Q', kAltQ},          {'W', kAltW},           {'E', kAltE},
    {'R', kAltR},          {'T', kAltT},           {'Y', kAltY},
    {'U', kAltU},          {'I', kAltI},           {'O', kAltO},
    {'P', kAltP},          {'A', kAltA},           {'S', kAltS},
    {'D', kAltD},          {'F', kAltF},           {'G', kAltG},
    {'H', kAltH},          {'J', kAltJ},           {'K', kAltK},
    {'L', kAltL},          {'Z', kAltZ},           {'X', kAltX},
    {'C', kAltC},          {'V', kAltV},           {'B', kAltB},
    {'N', kAltN},          {'M', kAltM},           {'-', kAltMinus},
    {'=', kAltEquals},     {'[', kAltLeftBracket}, {']', kAltRightBracket},
    {';', kAltSemicolon},  {'\'', kAltQuote},      {'`', kAltBackquote},
    {'\\', kAltBackslash}, {',', kAltComma},       {'.', kAltPeriod},
    {'/', kAltSlash},
};

constexpr bool IsLower(char ch) {
  return ch >= 'a' && ch <= 'z';
}
constexpr bool IsLetter(char ch) {
  return IsLower(ch) || (ch >= 'A' && ch <= 'Z');
}
constexpr char Upper(char ch) {
  return IsLower(ch) ? static_cast<char>(ch - 'a' + 'A') : ch;
}

Key AltCharacterKey(char ch) {
  // Alt-1 to Alt-9 and Alt-0 are F1 to F10.
  if (ch >= '1' && ch <= '9') return Key::Function(ch - '0');
  if (ch == '0') return Key::Function(10);
  // Alt with the space bar is the space bar.
  if (ch == ' ') return C(kSpaceChar);
  const char upper = Upper(ch);
  for (const AltKey& entry : kAltKeys) {
    if (entry.ch == upper) return X(entry.scanCode);
  }
  return Key::None();
}

// Ctrl with a character key: the control characters, and Ctrl-@ (Ctrl-2, Ctrl-Space) as an
// extended key.
Key CtrlCharacterKey(char ch) {
  if (IsLetter(ch)) return C(static_cast<char>(ch & 0x1f));
  switch (ch) {
    case '@':
    case '2':
    case ' ':
      return X(kCtrlAt);
    case '[':
      return C('\x1b');
    case '\\':
      return C('\x1c');
    case ']':
      return C('\x1d');
    case '^':
    case '6':
      return C('\x1e');
    case '_':
    case '-':
      return C('\x1f');
    default:
      return Key::None();
  }
}

// The modifiers a name can carry, in the order KeyName tries them.
constexpr Modifiers kSingleModifiers[] = {Modifiers::kNone, Modifiers::kShift, Modifiers::kCtrl,
                                          Modifiers::kAlt};

}  // namespace

Key KeyFor(NamedKey key, Modifiers modifiers) {
  const auto index = static_cast<std::size_t>(key);
  if (index >= kNamedKeys.size()) return Key::None();
  const NamedKeyEntry& entry = kNamedKeys[index];
  if (Has(modifiers, Modifiers::kAlt)) return entry.alt;
  if (Has(modifiers, Modifiers::kCtrl)) return entry.ctrl;
  if (Has(modifiers, Modifiers::kShift)) return entry.shift;
  return entry.plain;
}

Key KeyFor(char ch, Modifiers modifiers) {
  if (ch < ' ' || ch > '~') return Key::None();
  if (Has(modifiers, Modifiers::kAlt)) return AltCharacterKey(ch);
  if (Has(modifiers, Modifiers::kCtrl)) return CtrlCharacterKey(ch);
  if (Has(modifiers, Modifiers::kShift)) return C(Upper(ch));
  return C(ch);
}

std::string_view NamedKeyName(NamedKey key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kNamedKeys.size() ? kNamedKeys[index].name : std::string_view();
}

std::string ModifiersPrefix(Modifiers modifiers) {
  std::string prefix;
  if (Has(modifiers, Modifiers::kCtrl)) prefix += "Ctrl-";
  if (Has(modifiers, Modifiers::kAlt)) prefix += "Alt-";
  if (Has(modifiers, Modifiers::kShift)) prefix += "Shift-";
  return prefix;
}

std::string KeyName(Key key) {
  if (!key) return {};
  // The plainest way to type the key: a character alone, then named keys and characters with
  // the fewest modifiers.
  if (key.IsCharacter() && key.Char() > ' ' && key.Char() <= '~') return std::string(1, key.Char());
  for (Modifiers modifiers : kSingleModifiers) {
    for (int n = 0; n < kNamedKeyCount; ++n) {
      const auto named = static_cast<NamedKey>(n);
      if (KeyFor(named, modifiers) == key) {
        return ModifiersPrefix(modifiers) + std::string(NamedKeyName(named));
      }
    }
  }
  for (Modifiers modifiers : kSingleModifiers) {
    for (char ch = ' '; ch <= '~'; ++ch) {
      if (KeyFor(ch, modifiers) == key) {
        return ModifiersPrefix(modifiers) + (ch == ' ' ? std::string("Space") : std::string(1, ch));
      }
    }
  }
  return {};
}

std::ostream& operator<<(std::ostream& out, Key key) {
  if (!key) return out << "no key";
  const std::string name = KeyName(key);
  if (!name.empty()) out << name << ' ';
  if (key.IsExtended()) return out << "(NUL " << static_cast<int>(key.ScanCode()) << ')';
  return out << '(' << static_cast<int>(static_cast<unsigned char>(key.Char())) << ')';
}

}  // namespace ironmaw
