#include "window/WindowKeys.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "console/KeyTable.h"

namespace ironmaw {
namespace {

struct HeldModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;       // left Alt: always Alt
  bool rightAlt = false;  // right Alt: AltGr where the layout types characters with it
  bool numLock = false;
};

HeldModifiers ModifiersOf(const SDL_Keysym& key) {
  const int mod = key.mod;
  return HeldModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0,
                       (mod & (KMOD_RALT | KMOD_MODE)) != 0, (mod & KMOD_NUM) != 0};
}

// The modifiers as the key table takes them: either Alt is Alt.
Modifiers TableModifiers(const HeldModifiers& held) {
  Modifiers mods = With(Modifiers::kNone, Modifiers::kShift, held.shift);
  mods = With(mods, Modifiers::kCtrl, held.ctrl);
  return With(mods, Modifiers::kAlt, held.alt || held.rightAlt);
}

// The cursor and editing keys, and the keypad key that is each while Num Lock is off.
struct EditKey {
  SDL_Scancode scancode;
  SDL_Scancode keypad;
  NamedKey key;
};

constexpr std::array<EditKey, 10> kEditKeys = {{
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, NamedKey::kUp},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, NamedKey::kDown},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, NamedKey::kLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, NamedKey::kRight},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, NamedKey::kHome},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, NamedKey::kEnd},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, NamedKey::kPageUp},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, NamedKey::kPageDown},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, NamedKey::kInsert},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, NamedKey::kDelete},
}};

// The other keys that are named keys: their character, if any, comes as text; with Ctrl or
// Alt the key table says what they give.
struct OtherKey {
  SDL_Scancode scancode;
  NamedKey key;
};

constexpr std::array<OtherKey, 9> kOtherKeys = {{
    {SDL_SCANCODE_RETURN, NamedKey::kEnter},
    {SDL_SCANCODE_KP_ENTER, NamedKey::kKeypadEnter},
    {SDL_SCANCODE_BACKSPACE, NamedKey::kBackspace},
    {SDL_SCANCODE_TAB, NamedKey::kTab},
    {SDL_SCANCODE_ESCAPE, NamedKey::kEsc},
    {SDL_SCANCODE_KP_DIVIDE, NamedKey::kKeypadSlash},
    {SDL_SCANCODE_KP_MULTIPLY, NamedKey::kKeypadStar},
    {SDL_SCANCODE_KP_MINUS, NamedKey::kKeypadMinus},
    {SDL_SCANCODE_KP_PLUS, NamedKey::kKeypadPlus},
}};

bool IsKeypadOperator(NamedKey key) {
  return key == NamedKey::kKeypadSlash || key == NamedKey::kKeypadStar ||
         key == NamedKey::kKeypadMinus || key == NamedKey::kKeypadPlus;
}

// The named key at a place on the keyboard, and whether it is a keypad digit that is a cursor
// or editing key while Num Lock is off.
struct NamedKeyAt {
  NamedKey key;
  bool keypadDigit = false;
};

std::optional<NamedKeyAt> NamedKeyOf(SDL_Scancode scancode, bool numLock) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return NamedKeyAt{FunctionKey(scancode - SDL_SCANCODE_F1 + 1)};
  }
  for (const EditKey& edit : kEditKeys) {
    if (scancode == edit.scancode) return NamedKeyAt{edit.key};
    if (scancode == edit.keypad && !numLock) return NamedKeyAt{edit.key, true};
  }
  for (const OtherKey& other : kOtherKeys) {
    if (scancode == other.scancode) return NamedKeyAt{other.key};
  }
  return std::nullopt;
}

// The character a key of the main block types unshifted on a US keyboard, by the key's place
// (Alt with a key is reported by its place, whatever the layout); 0 for other keys.
char UsCharacter(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return static_cast<char>('a' + (scancode - SDL_SCANCODE_A));
  }
  // SDL numbers the digit row 1 to 9 and then 0, as the keyboard has them.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return static_cast<char>('1' + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_SPACE:
      return ' ';
    case SDL_SCANCODE_MINUS:
      return '-';
    case SDL_SCANCODE_EQUALS:
      return '=';
    case SDL_SCANCODE_LEFTBRACKET:
      return '[';
    case SDL_SCANCODE_RIGHTBRACKET:
      return ']';
    case SDL_SCANCODE_BACKSLASH:
      return '\\';
    case SDL_SCANCODE_SEMICOLON:
      return ';';
    case SDL_SCANCODE_APOSTROPHE:
      return '\'';
    case SDL_SCANCODE_GRAVE:
      return '`';
    case SDL_SCANCODE_COMMA:
      return ',';
    case SDL_SCANCODE_PERIOD:
      return '.';
    case SDL_SCANCODE_SLASH:
      return '/';
    default:
      return 0;
  }
}

// The character the layout puts on a key, for Ctrl (which goes by the character); 0 for keys
// without a printable one.
char LayoutCharacter(SDL_Keycode sym) {
  return sym >= ' ' && sym <= '~' ? static_cast<char>(sym) : 0;
}

}  // namespace

WindowKeys::Action WindowKeys::Take(const SDL_Event& event, std::deque<KeyString>& keys) {
  if (event.type == SDL_KEYDOWN) {
    Release(keys);
    const SDL_Keysym& key = event.key.keysym;
    const HeldModifiers held = ModifiersOf(key);
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (held.alt || held.rightAlt) && !held.ctrl) {
      dropText_ = true;
      return event.key.repeat ? Action::kNone : Action::kToggleFullScreen;
    }
    TakeKeyDown(key, keys);
  } else if (event.type == SDL_TEXTINPUT) {
    TakeText(event.text.text, keys);
  }
  return Action::kNone;
}

void WindowKeys::EndOfEvents(std::deque<KeyString>& keys) {
  Release(keys);
}

void WindowKeys::Release(std::deque<KeyString>& keys) {
  if (heldAlt_) keys.push_back(std::move(*heldAlt_));
  heldAlt_.reset();
}

void WindowKeys::TakeKeyDown(const SDL_Keysym& key, std::deque<KeyString>& keys) {
  const HeldModifiers held = ModifiersOf(key);
  const bool anyAlt = held.alt || held.rightAlt;
  // Most keys are given here, and any text the window system adds for them is dropped.
  dropText_ = true;
  const std::optional<NamedKeyAt> named = NamedKeyOf(key.scancode, held.numLock);
  if (!named) {
    // The keypad's 5 without Num Lock is no key.
    if (key.scancode != SDL_SCANCODE_KP_5 || held.numLock) TakeCharacterKey(key, keys);
    return;
  }
  // Alt with a keypad digit types a character by its code on the PC; it gives no key here.
  if (named->keypadDigit && anyAlt) return;
  if (IsKeypadOperator(named->key) && !anyAlt && !held.ctrl) {
    dropText_ = false;  // the character comes as text
    return;
  }
  if (const Key given = KeyFor(named->key, TableModifiers(held))) keys.push_back(given.String());
}

void WindowKeys::TakeCharacterKey(const SDL_Keysym& key, std::deque<KeyString>& keys) {
  const HeldModifiers held = ModifiersOf(key);
  if (!held.alt && !held.rightAlt) {
    if (!held.ctrl) {
      dropText_ = false;  // the character comes as text
    } else if (const Key ctrl = KeyFor(LayoutCharacter(key.sym), TableModifiers(held))) {
      keys.push_back(ctrl.String());  // Ctrl goes by the layout's character
    }
    return;
  }
  // Alt goes by the key's place.
  const Key alt = KeyFor(UsCharacter(key.scancode), Modifiers::kAlt);
  if (!alt) {
    // Ctrl with Alt is AltGr on some systems: whatever text comes is the key.
    dropText_ = !held.ctrl;
    return;
  }
  if ((held.alt && !held.ctrl) || key.scancode == SDL_SCANCODE_SPACE) {
    keys.push_back(alt.String());
    return;
  }
  // Right Alt is AltGr on many layouts, and so is Ctrl with Alt on some systems: the key is
  // Alt only if no other character follows.
  heldAlt_ = alt.String();
  heldChar_ = LayoutCharacter(key.sym);
  dropText_ = false;
}

void WindowKeys::TakeText(const char* text, std::deque<KeyString>& keys) {
  if (dropText_) {
    dropText_ = false;
    heldAlt_.reset();
    return;
  }
  const std::string typed(text);
  if (heldAlt_) {
    const bool plain = typed.size() == 1 && heldChar_ != 0 &&
                       std::tolower(static_cast<unsigned char>(typed[0])) ==
                           std::tolower(static_cast<unsigned char>(heldChar_));
    if (plain) {
      Release(keys);
      return;
    }
    heldAlt_.reset();
  }
  // The program reads printable ASCII only; other characters are not keys it knows.
  for (char ch : typed) {
    if (ch >= 32 && ch < 127) keys.push_back(KeyString(1, ch));
  }
}

}  // namespace ironmaw
