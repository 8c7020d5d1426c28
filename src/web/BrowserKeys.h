// The browser's keyboard events as the console's key strings.
//
// A browser names each key twice: `key`, what the key means in the user's layout ("a", "A",
// "F1", "ArrowUp", "Enter"), and `code`, where it sits on the keyboard ("KeyA", "Digit1",
// "Numpad8"). Keys without a character (function, cursor and editing keys) are taken by their
// `key`; Alt and Ctrl with a letter, digit or punctuation key by their `code`, so that Alt-F is
// Alt-F on every layout, as the PC reports it; characters by the `key` the layout types.
#pragma once

#include <string>
#include <string_view>

#include "console/Device.h"

namespace ironmaw {

struct BrowserKeyEvent {
  std::string key;
  std::string code;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // AltGr (the browser's "AltGraph" state): the key types the character of `key`.
  bool altGraph = false;
  bool meta = false;
};

// The key string of a key-down event, or "" for a key the program does not read (a modifier
// alone, a character outside printable ASCII, a key with the system's Meta/Command key).
KeyString BrowserKey(const BrowserKeyEvent& event);

}  // namespace ironmaw
