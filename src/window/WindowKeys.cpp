#include "window/WindowKeys.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

#include "console/Keys.h"

namespace ironmaw {
namespace {

using namespace keys;

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;       // left Alt: always Alt
  bool rightAlt = false;  // right Alt: AltGr where the layout types characters with it
  bool numLock = false;
};

Modifiers ModifiersOf(const SDL_Keysym& key) {
  const int mod = key.mod;
  return Modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0,
                   (mod & (KMOD_RALT | KMOD_MODE)) != 0, (mod & KMOD_NUM) != 0};
}

// A cursor or editing key alone (Shift changes nothing), with Ctrl, with Alt.
struct EditKey {
  SDL_Scancode scancode;
  SDL_Scancode keypad;  // the keypad key that is this key while Num Lock is off
  std::uint8_t plain;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<EditKey, 10> kEditKeys = {{
    {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, kUp, kCtrlUp, kAltUp},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, kDown, kCtrlDown, kAltDown},
    {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, kLeft, kCtrlLeft, kAltLeft},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, kRight, kCtrlRight, kAltRight},
    {SDL_SCANCODE_HOME, SDL_SCANCODE_KP_7, kHome, kCtrlHome, kAltHome},
    {SDL_SCANCODE_END, SDL_SCANCODE_KP_1, kEnd, kCtrlEnd, kAltEnd},
    {SDL_SCANCODE_PAGEUP, SDL_SCANCODE_KP_9, kPageUp, kCtrlPageUp, kAltPageUp},
    {SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_KP_3, kPageDown, kCtrlPageDown, kAltPageDown},
    {SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0, kInsert, kCtrlInsert, kAltInsert},
    {SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD, kDelete, kCtrlDelete, kAltDelete},
}};

// The keypad's operator keys: their character comes as text; with Ctrl or Alt they are
// extended keys.
struct KeypadOperator {
  SDL_Scancode scancode;
  std::uint8_t ctrl;
  std::uint8_t alt;
};

constexpr std::array<KeypadOperator, 4> kKeypadOperators = {{
    {SDL_SCANCODE_KP_DIVIDE, kCtrlKeypadSlash, kAltKeypadSlash},
    {SDL_SCANCODE_KP_MULTIPLY, kCtrlKeypadStar, kAltKeypadStar},
    {SDL_SCANCODE_KP_MINUS, kCtrlKeypadMinus, kAltKeypadMinus},
    {SDL_SCANCODE_KP_PLUS, kCtrlKeypadPlus, kAltKeypadPlus},
}};

// The scan code that Alt with a key of the main block gives, by the key's place on the
// keyboard (as the PC reports it, whatever the layout); 0 for keys without one.
std::uint8_t AltScanCode(SDL_Scancode scancode) {
  static constexpr std::array<std::uint8_t, 26> kLetters = {
      kAltA, kAltB, kAltC, kAltD, kAltE, kAltF, kAltG, kAltH, kAltI, kAltJ, kAltK, kAltL, kAltM,
      kAltN, kAltO, kAltP, kAltQ, kAltR, kAltS, kAltT, kAltU, kAltV, kAltW, kAltX, kAltY, kAltZ};
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return kLetters[static_cast<std::size_t>(scancode - SDL_SCANCODE_A)];
  }
  // SDL numbers the digit row 1 to 9 and then 0, as the PC does.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    return static_cast<std::uint8_t>(kAlt1 + (scancode - SDL_SCANCODE_1));
  }
  switch (scancode) {
    case SDL_SCANCODE_MINUS:
      return kAltMinus;
    case SDL_SCANCODE_EQUALS:
      return kAltEquals;
    case SDL_SCANCODE_LEFTBRACKET:
      return kAltLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET:
      return kAltRightBracket;
    case SDL_SCANCODE_BACKSLASH:
      return kAltBackslash;
    case SDL_SCANCODE_SEMICOLON:
      return kAltSemicolon;
    case SDL_SCANCODE_APOSTROPHE:
      return kAltQuote;
    case SDL_SCANCODE_GRAVE:
      return kAltBackquote;
    case SDL_SCANCODE_COMMA:
      return kAltComma;
    case SDL_SCANCODE_PERIOD:
      return kAltPeriod;
    case SDL_SCANCODE_SLASH:
      return kAltSlash;
    default:
      return 0;
  }
}

// What Ctrl with a character key gives, by the character the layout puts on the key: the
// control characters, and Ctrl-@ as an extended key. Empty for keys without one.
KeyString CtrlKeyString(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return KeyString(1, static_cast<char>(sym - SDLK_a + 1));
  switch (sym) {
    case SDLK_LEFTBRACKET:
      return KeyString(1, '\x1b');
    case SDLK_BACKSLASH:
      return KeyString(1, '\x1c');
    case SDLK_RIGHTBRACKET:
      return KeyString(1, '\x1d');
    case SDLK_6:
      return KeyString(1, '\x1e');
    case SDLK_MINUS:
      return KeyString(1, '\x1f');
    case SDLK_2:
    case SDLK_SPACE:
      return Extended(kCtrlAt);
    default:
      return {};
  }
}

// F1-F12 with the one modifier the PC reports: Alt before Ctrl before Shift.
KeyString FunctionKeyString(int n, const Modifiers& mods) {
  const bool alt = mods.alt || mods.rightAlt;
  if (n >= 11) {
    const int base = alt ? kAltF11 : mods.ctrl ? kCtrlF11 : mods.shift ? kShiftF11 : kF11;
    return Extended(static_cast<std::uint8_t>(base + n - 11));
  }
  return Extended(alt          ? AltFunctionKeyCode(n)
                  : mods.ctrl  ? CtrlFunctionKeyCode(n)
                  : mods.shift ? ShiftFunctionKeyCode(n)
                               : FunctionKeyCode(n));
}

int FunctionKeyNumber(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
    return scancode - SDL_SCANCODE_F1 + 1;
  }
  return 0;
}

}  // namespace

WindowKeys::Action WindowKeys::Take(const SDL_Event& event, std::deque<KeyString>& keys) {
  if (event.type == SDL_KEYDOWN) {
    Release(keys);
    const SDL_Keysym& key = event.key.keysym;
    const Modifiers mods = ModifiersOf(key);
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    if (enter && (mods.alt || mods.rightAlt) && !mods.ctrl) {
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
  const Modifiers mods = ModifiersOf(key);
  const bool anyAlt = mods.alt || mods.rightAlt;
  const SDL_Scancode scancode = key.scancode;
  // Most keys below are given here, and any text the window system adds for them is dropped.
  dropText_ = true;
  auto give = [&](KeyString keyString) {
    if (!keyString.empty()) keys.push_back(std::move(keyString));
  };

  if (const int n = FunctionKeyNumber(scancode)) return give(FunctionKeyString(n, mods));
  for (const EditKey& edit : kEditKeys) {
    const bool keypad = scancode == edit.keypad && !mods.numLock;
    if (scancode != edit.scancode && !keypad) continue;
    // Alt with the keypad types a character code on the PC; it gives no key here.
    if (keypad && anyAlt) return;
    return give(Extended(anyAlt ? edit.alt : mods.ctrl ? edit.ctrl : edit.plain));
  }
  if (scancode == SDL_SCANCODE_KP_5 && !mods.numLock) return;
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
      return give(KeyString(1, mods.ctrl ? '\n' : kEnterChar));
    case SDL_SCANCODE_KP_ENTER:
      if (anyAlt) return give(Extended(kAltKeypadEnter));
      return give(KeyString(1, mods.ctrl ? '\n' : kEnterChar));
    case SDL_SCANCODE_BACKSPACE:
      if (anyAlt) return give(Extended(kAltBackspace));
      return give(KeyString(1, mods.ctrl ? '\x7f' : kBackspaceChar));
    case SDL_SCANCODE_TAB:
      if (anyAlt) return give(Extended(kAltTab));
      if (mods.ctrl) return give(Extended(kCtrlTab));
      return give(mods.shift ? Extended(kShiftTab) : KeyString(1, kTabChar));
    case SDL_SCANCODE_ESCAPE:
      return give(anyAlt ? Extended(kAltEsc) : KeyString(1, kEscChar));
    default:
      break;
  }
  for (const KeypadOperator& op : kKeypadOperators) {
    if (scancode != op.scancode) continue;
    if (anyAlt) return give(Extended(op.alt));
    if (mods.ctrl) return give(Extended(op.ctrl));
    dropText_ = false;  // the character comes as text
    return;
  }
  if (mods.ctrl && !anyAlt) return give(CtrlKeyString(key.sym));
  if (anyAlt && !mods.ctrl) {
    // Alt with the space bar is the space bar on the PC.
    if (scancode == SDL_SCANCODE_SPACE) return give(KeyString(1, kSpaceChar));
    const std::uint8_t code = AltScanCode(scancode);
    if (code == 0) return;
    if (mods.alt) return give(Extended(code));
    // Right Alt is AltGr on many layouts: the key is Alt only if no other character follows.
    heldAlt_ = Extended(code);
    heldChar_ = key.sym >= 32 && key.sym < 127 ? static_cast<char>(key.sym) : 0;
    dropText_ = false;
    return;
  }
  // Ctrl with Alt is AltGr on some systems: whatever text comes is the key.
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
