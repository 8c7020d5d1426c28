#include "web/BrowserKeys.h"

#include <array>
#include <string_view>

namespace ironmaw {
namespace {

struct Name {
  std::string_view name;
  NamedKey key;
};

// Named keys by the browser's `key`; the keypad's operators and Enter by their `code`.
constexpr std::array<Name, 14> kNamedKeys = {{
    {"ArrowUp", NamedKey::kUp},
    {"ArrowDown", NamedKey::kDown},
    {"ArrowLeft", NamedKey::kLeft},
    {"ArrowRight", NamedKey::kRight},
    {"Home", NamedKey::kHome},
    {"End", NamedKey::kEnd},
    {"PageUp", NamedKey::kPageUp},
    {"PageDown", NamedKey::kPageDown},
    {"Insert", NamedKey::kInsert},
    {"Delete", NamedKey::kDelete},
    {"Enter", NamedKey::kEnter},
    {"Backspace", NamedKey::kBackspace},
    {"Tab", NamedKey::kTab},
    {"Escape", NamedKey::kEsc},
}};
constexpr std::array<Name, 5> kKeypadKeys = {{
    {"NumpadEnter", NamedKey::kKeypadEnter},
    {"NumpadDivide", NamedKey::kKeypadSlash},
    {"NumpadMultiply", NamedKey::kKeypadStar},
    {"NumpadSubtract", NamedKey::kKeypadMinus},
    {"NumpadAdd", NamedKey::kKeypadPlus},
}};

// F1-F12 (from "F1" to "F12"), or 0.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int n = 0;
  for (char ch : key.substr(1)) {
    if (ch < '0' || ch > '9') return 0;
    n = n * 10 + (ch - '0');
  }
  return n >= 1 && n <= 12 ? n : 0;
}

// The character a key of the main block types unshifted on a US keyboard, by its place
// (`code`), or 0.
char MainBlockChar(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return static_cast<char>(code[3] - 'A' + 'a');
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  struct Place {
    std::string_view code;
    char ch;
  };
  static constexpr std::array<Place, 12> kPlaces = {{
      {"Minus", '-'},
      {"Equal", '='},
      {"BracketLeft", '['},
      {"BracketRight", ']'},
      {"Semicolon", ';'},
      {"Quote", '\''},
      {"Backquote", '`'},
      {"Backslash", '\\'},
      {"Comma", ','},
      {"Period", '.'},
      {"Slash", '/'},
      {"Space", ' '},
  }};
  for (const Place& place : kPlaces) {
    if (place.code == code) return place.ch;
  }
  return 0;
}

std::optional<NamedKey> NamedKeyOf(const BrowserKeyEvent& event) {
  if (const int n = FunctionKeyNumber(event.key)) return FunctionKey(n);
  for (const Name& keypad : kKeypadKeys) {
    if (keypad.name == event.code) return keypad.key;
  }
  for (const Name& named : kNamedKeys) {
    if (named.name == event.key) return named.key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<BrowserKeyPress> PressOf(const BrowserKeyEvent& event) {
  // AltGr (which Windows reports as Ctrl with Alt, and AltGraph too): the key is the character
  // it types.
  const bool typesCharacter = event.key.size() == 1 && event.altGraph;
  Modifiers modifiers = With(Modifiers::kNone, Modifiers::kShift, event.shift);
  if (!typesCharacter) {
    modifiers = With(modifiers, Modifiers::kCtrl, event.ctrl);
    modifiers = With(modifiers, Modifiers::kAlt, event.alt || event.meta);
  }
  if (const std::optional<NamedKey> named = NamedKeyOf(event)) {
    return BrowserKeyPress{*named, modifiers};
  }
  const bool printable = event.key.size() == 1 && event.key[0] >= ' ' && event.key[0] <= '~';
  if (Has(modifiers, Modifiers::kCtrl) || Has(modifiers, Modifiers::kAlt)) {
    // By the key's place, whatever the layout puts there (Option-F types "ƒ" on a Mac).
    if (const char place = MainBlockChar(event.code)) return BrowserKeyPress{place, modifiers};
    if (printable) return BrowserKeyPress{event.key[0], modifiers};
    return std::nullopt;
  }
  // The layout's own character: Shift has already made it.
  if (printable) return BrowserKeyPress{event.key[0], Modifiers::kNone};
  return std::nullopt;
}

Key BrowserKey(const BrowserKeyEvent& event) {
  const std::optional<BrowserKeyPress> press = PressOf(event);
  if (!press) return Key::None();
  if (const NamedKey* named = std::get_if<NamedKey>(&press->key)) {
    return KeyFor(*named, press->modifiers);
  }
  return KeyFor(std::get<char>(press->key), press->modifiers);
}

}  // namespace ironmaw
