#include "web/BrowserKeys.h"

#include <array>
#include <cstdint>

#include "console/Keys.h"

namespace ironmaw {
namespace {

using namespace keys;

// A cursor or editing key alone (Shift changes nothing), with Ctrl, with Alt. The browser
// gives the keypad's keys these names too while Num Lock is off.
struct EditKey {
  std::string_view name;
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<EditKey, 10> kEditKeys = {{
    {"ArrowUp", kUp, kCtrlUp, kAltUp},
    {"ArrowDown", kDown, kCtrlDown, kAltDown},
    {"ArrowLeft", kLeft, kCtrlLeft, kAltLeft},
    {"ArrowRight", kRight, kCtrlRight, kAltRight},
    {"Home", kHome, kCtrlHome, kAltHome},
    {"End", kEnd, kCtrlEnd, kAltEnd},
    {"PageUp", kPageUp, kCtrlPageUp, kAltPageUp},
    {"PageDown", kPageDown, kCtrlPageDown, kAltPageDown},
    {"Insert", kInsert, kCtrlInsert, kAltInsert},
    {"Delete", kDelete, kCtrlDelete, kAltDelete},
}};

// The keypad's operator keys with Ctrl or Alt; alone they type their character.
struct KeypadOperator {
  std::string_view code;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {"NumpadDivide", kCtrlKeypadSlash, kAltKeypadSlash},
    {"NumpadMultiply", kCtrlKeypadStar, kAltKeypadStar},
    {"NumpadSubtract", kCtrlKeypadMinus, kAltKeypadMinus},
    {"NumpadAdd", kCtrlKeypadPlus, kAltKeypadPlus},
}};

// The character a key of the main block carries unshifted on the PC's US keyboard, by its
// place (`code`), or 0: the letters as capitals, the digits and the punctuation.
char MainBlockChar(std::string_view code) {
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') {
    return code[3];
  }
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    return code[5];
  }
  struct Named {
    std::string_view code;
    char ch;
  };
  static constexpr std::array<Named, 11> kPunctuation = {{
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
  }};
  for (const Named& named : kPunctuation) {
    if (named.code == code) return named.ch;
  }
  return 0;
}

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

// F1-F12 with the one modifier the PC reports: Alt before Ctrl before Shift.
KeyString FunctionKeyString(int n, const BrowserKeyEvent& event) {
  if (n >= 11) {
    const int base = event.alt ? kAltF11 : event.ctrl ? kCtrlF11 : event.shift ? kShiftF11 : kF11;
    return Extended(static_cast<std::uint8_t>(base + n - 11));
  }
  return Extended(event.alt     ? AltFunctionKeyCode(n)
                  : event.ctrl  ? CtrlFunctionKeyCode(n)
                  : event.shift ? ShiftFunctionKeyCode(n)
                                : FunctionKeyCode(n));
}

// Ctrl with a key of the main block: the control characters, and Ctrl-@ as an extended key.
KeyString CtrlKeyString(char ch) {
  if (ch >= 'A' && ch <= 'Z') return KeyString(1, static_cast<char>(ch - 'A' + 1));
  switch (ch) {
    case '[':
      return KeyString(1, '\x1b');
    case '\\':
      return KeyString(1, '\x1c');
    case ']':
      return KeyString(1, '\x1d');
    case '6':
      return KeyString(1, '\x1e');
    case '-':
      return KeyString(1, '\x1f');
    case '2':
      return Extended(kCtrlAt);
    default:
      return {};
  }
}

// The keys named by `key` that are neither characters nor function keys.
KeyString NamedKeyString(const BrowserKeyEvent& event) {
  const std::string_view key = event.key;
  for (const EditKey& edit : kEditKeys) {
    if (key == edit.name) {
      return Extended(event.alt ? edit.alt : event.ctrl ? edit.ctrl : edit.plain);
    }
  }
  if (key == "Enter") {
    if (event.alt && event.code == "NumpadEnter") return Extended(kAltKeypadEnter);
    return KeyString(1, event.ctrl ? '\n' : kEnterChar);
  }
  if (key == "Backspace") {
    if (event.alt) return Extended(kAltBackspace);
    return KeyString(1, event.ctrl ? '\x7f' : kBackspaceChar);
  }
  if (key == "Tab") {
    if (event.alt) return Extended(kAltTab);
    if (event.ctrl) return Extended(kCtrlTab);
    return event.shift ? Extended(kShiftTab) : KeyString(1, kTabChar);
  }
  if (key == "Escape") return event.alt ? Extended(kAltEsc) : KeyString(1, kEscChar);
  return {};
}

}  // namespace

KeyString BrowserKey(const BrowserKeyEvent& event) {
  if (event.meta) return {};
  if (const int n = FunctionKeyNumber(event.key)) return FunctionKeyString(n, event);
  if (KeyString named = NamedKeyString(event); !named.empty()) return named;
  // AltGr, or Ctrl with Alt as some systems report it: the key is the character it types.
  const bool altGraph = event.altGraph || (event.ctrl && event.alt);
  if (!altGraph) {
    for (const KeypadOperator& op : kKeypadOperators) {
      if (event.code != op.code) continue;
      if (event.alt) return Extended(op.alt);
      if (event.ctrl) return Extended(op.ctrl);
    }
    if (event.code == "Space" && event.ctrl) return Extended(kCtrlAt);
    const char place = MainBlockChar(event.code);
    if (event.alt && event.code != "Space") {
      // Alt-1 ... Alt-0 are F1 ... F10, as in the terminal.
      if (place >= '1' && place <= '9') return Extended(FunctionKeyCode(place - '0'));
      if (place == '0') return Extended(FunctionKeyCode(10));
      const std::uint8_t code = place != 0 ? AltScanCode(place) : 0;
      return code != 0 ? Extended(code) : KeyString{};
    }
    if (event.ctrl) return place != 0 ? CtrlKeyString(place) : KeyString{};
  }
  // A character: the program reads printable ASCII only. Alt with the space bar is the space
  // bar on the PC.
  if (event.key.size() == 1 && event.key[0] >= 32 && event.key[0] < 127) return event.key;
  return {};
}

}  // namespace ironmaw
