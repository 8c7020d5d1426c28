// The browser's keyboard events as the console's keys, through the one key table
// (console/KeyTable.h): this says only which named key or character key the browser saw, and
// with which modifiers.
//
// A browser names each key twice: `key`, what the key means in the user's layout ("a", "A",
// "F1", "ArrowUp", "Enter"), and `code`, where it sits on the keyboard ("KeyA", "Digit1",
// "Numpad8"). Keys without a character are taken by their `key` (the keypad's keys too, which
// the browser names as cursor keys while Num Lock is off); Ctrl and Alt with a key of the main
// block by its place (`code`), as the PC reports it whatever the layout; the other characters
// as the layout types them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "console/KeyTable.h"

namespace ironmaw {

struct BrowserKeyEvent {
  std::string key;
  std::string code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // AltGr (the browser's "AltGraph" state): the key types the character of `key`, whatever
  // else the browser reports held.
  bool altGraph = false;
  // The system's Meta, Windows or Command key, which the PC does not have: counted as Alt.
  bool meta = false;
};

// The key the table names for a browser event: a named key, or the key of a character on a US
// keyboard, and the modifiers. None for a key the program does not read (a modifier alone, a
// dead key, a character outside printable ASCII).
struct BrowserKeyPress {
  std::variant<NamedKey, char> key;
  Modifiers modifiers = Modifiers::kNone;
};
std::optional<BrowserKeyPress> PressOf(const BrowserKeyEvent& event);

// The key a key-down event gives (Key::None() for none).
Key BrowserKey(const BrowserKeyEvent& event);

}  // namespace ironmaw
