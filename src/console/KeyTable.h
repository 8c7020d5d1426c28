// The PC keyboard's rules, once for every device: which key a named key or a character key
// gives with the modifiers held. A device says only what it saw (F5 with Ctrl, "q" with Alt);
// the table says what the PC reports for it (NUL 98, NUL 16).
//
// The rules: the PC reports one modifier, Alt before Ctrl before Shift. Shift changes nothing
// on the cursor and editing keys. Alt with a letter or punctuation of the main block gives the
// scan code of the key's place; Alt with a digit gives a function key (Alt-1 to Alt-9 and
// Alt-0 are F1 to F10), since several terminals and browsers keep the function keys for
// themselves and no screen of the program reads Alt with a digit. A combination the PC has no
// key for gives no key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Keys.h"

namespace ironmaw {

// The keys without a character of their own, and those whose character changes with Ctrl or
// Alt. The other character keys are named by their character (KeyFor(char, Modifiers)).
enum class NamedKey : std::uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kEnter,
  kBackspace,
  kTab,
  kEsc,
  kKeypadEnter,
  kKeypadSlash,
  kKeypadStar,
  kKeypadMinus,
  kKeypadPlus,
};
inline constexpr int kNamedKeyCount = static_cast<int>(NamedKey::kKeypadPlus) + 1;

// F1 to F12 by number (n = 1 to 12).
constexpr NamedKey FunctionKey(int n) {
  return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + n - 1);
}

// The modifier keys held, as a set: Modifiers::kCtrl | Modifiers::kShift. The PC has no Meta
// key: a device counts Meta (and AltGr where it types no character) as Alt.
enum class Modifiers : std::uint8_t {
  kNone = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr Modifiers& operator|=(Modifiers& a, Modifiers b) {
  return a = a | b;
}
// Whether `set` holds every modifier of `wanted`.
constexpr bool Has(Modifiers set, Modifiers wanted) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(wanted)) ==
         static_cast<std::uint8_t>(wanted);
}
// `set` with `modifier` added when `held`.
constexpr Modifiers With(Modifiers set, Modifiers modifier, bool held) {
  return held ? set | modifier : set;
}

// A named key as a device saw it: the key and the modifiers held.
struct NamedKeyPress {
  NamedKey key;
  Modifiers modifiers = Modifiers::kNone;
};

// The key a named key gives with `modifiers`, or no key.
Key KeyFor(NamedKey key, Modifiers modifiers = Modifiers::kNone);
inline Key KeyFor(NamedKeyPress press) {
  return KeyFor(press.key, press.modifiers);
}

// The key that the key typing `ch` (printable ASCII, as on a US keyboard) gives with
// `modifiers`: the character itself (a capital with Shift), a control character with Ctrl, a
// scan code with Alt; no key where the PC has none, and for every other character.
Key KeyFor(char ch, Modifiers modifiers = Modifiers::kNone);

// The name a user knows a key by: "F1", "Ctrl-F5", "Alt-Q", "Enter", "a"; empty for no key,
// and for a scan code no key gives.
std::string KeyName(Key key);
// The name of a named key alone: "F1", "Up", "Keypad /".
std::string_view NamedKeyName(NamedKey key);
// The modifiers as a name's prefix: "Ctrl-Shift-" (empty for none).
std::string ModifiersPrefix(Modifiers modifiers);

}  // namespace ironmaw
