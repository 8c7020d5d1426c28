// The window system's keyboard events as the console's key strings.
//
// Keys without a character (function, cursor and editing keys, Alt and Ctrl combinations) are
// taken from the key-down event by their physical key; characters come from the text the
// window system types for the user's keyboard layout. A key that gives both (Tab's text, a
// Ctrl-letter) is taken once.
#pragma once

#include <SDL.h>

#include <deque>
#include <optional>

#include "console/Device.h"

namespace ironmaw {

class WindowKeys {
 public:
  enum class Action { kNone, kToggleFullScreen };

  // Takes one event (other events than keys and text are ignored) and appends the keys it
  // completes to `keys`, in order. Alt-Enter is not a key: it asks for full screen.
  Action Take(const SDL_Event& event, std::deque<KeyString>& keys);

  // Called when no more events are waiting: a key held back to see whether the layout types a
  // character for it (AltGr) is given now.
  void EndOfEvents(std::deque<KeyString>& keys);

 private:
  void TakeKeyDown(const SDL_Keysym& key, std::deque<KeyString>& keys);
  // A key of the main block (letters, digits, punctuation, the space bar).
  void TakeCharacterKey(const SDL_Keysym& key, std::deque<KeyString>& keys);
  void TakeText(const char* text, std::deque<KeyString>& keys);
  void Release(std::deque<KeyString>& keys);

  // A right-Alt key waiting for its text: its Alt key string, and the character the key types
  // without modifiers.
  std::optional<KeyString> heldAlt_;
  char heldChar_ = 0;
  // The text that follows the last key-down belongs to a key already given.
  bool dropText_ = false;
};

}  // namespace ironmaw
