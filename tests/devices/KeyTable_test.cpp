// The key table over every device: each row of the shared table (support/KeyTableRows.h) is
// pressed on each device, as that device receives it, and must give the row's key.
//
// A device is a column here: a name and a function that presses a key on it and returns the
// keys its key reading gives. To add a device, add its column to Devices().
#include "console/KeyTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/KeyTableRows.h"
#include "terminal/KeyDecoder.h"

#ifdef IRONMAW_WINDOW
#include <SDL.h>

#include <cstring>
#include <deque>

#include "window/WindowKeys.h"
#endif

namespace ironmaw {
namespace {

using testing::KeyTableRow;
using testing::kKeyTableRows;

using Pressed = std::variant<NamedKey, char>;

bool IsLetter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

std::vector<Key> Keys(const std::vector<KeyString>& strings) {
  std::vector<Key> keys;
  for (const KeyString& s : strings) keys.push_back(Key::FromString(s));
  return keys;
}

// --- The terminal: the bytes xterm sends, with the kitty keyboard protocol's CSI u for the
// combinations xterm's own encoding cannot tell apart.

// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4.
int XtermModifier(Modifiers m) {
  return 1 + (Has(m, Modifiers::kShift) ? 1 : 0) + (Has(m, Modifiers::kAlt) ? 2 : 0) +
         (Has(m, Modifiers::kCtrl) ? 4 : 0);
}

// ";N" for a modifier parameter N above 1, else nothing. Strings are appended throughout:
// g++'s Release build warns of a false overlap in "literal" + temporary.
std::string ModifierParameter(int modifier) {
  std::string parameter;
  if (modifier > 1) {
    parameter += ';';
    parameter += std::to_string(modifier);
  }
  return parameter;
}

std::string CsiU(int code, Modifiers m) {
  std::string bytes = "\x1b[";
  bytes += std::to_string(code);
  bytes += ModifierParameter(XtermModifier(m));
  bytes += 'u';
  return bytes;
}

std::string TerminalNamedKey(NamedKey key, Modifiers m) {
  const int modifier = XtermModifier(m);
  const auto n = static_cast<int>(key);
  const std::string withModifier = ModifierParameter(modifier);
  auto letter = [&](char final) {
    std::string bytes = modifier > 1 ? "\x1b[1" : "\x1b[";
    bytes += withModifier;
    bytes += final;
    return bytes;
  };
  auto tilde = [&](int number) {
    std::string bytes = "\x1b[";
    bytes += std::to_string(number);
    bytes += withModifier;
    bytes += '~';
    return bytes;
  };
  if (key <= NamedKey::kF4) {
    return modifier > 1 ? letter("PQRS"[n]) : std::string("\x1bO") + "PQRS"[n];
  }
  if (key <= NamedKey::kF12) {
    static constexpr int kNumbers[] = {15, 17, 18, 19, 20, 21, 23, 24};
    return tilde(kNumbers[n - static_cast<int>(NamedKey::kF5)]);
  }
  switch (key) {
    case NamedKey::kUp:
      return letter('A');
    case NamedKey::kDown:
      return letter('B');
    case NamedKey::kRight:
      return letter('C');
    case NamedKey::kLeft:
      return letter('D');
    case NamedKey::kHome:
      return letter('H');
    case NamedKey::kEnd:
      return letter('F');
    case NamedKey::kInsert:
      return tilde(2);
    case NamedKey::kDelete:
      return tilde(3);
    case NamedKey::kPageUp:
      return tilde(5);
    case NamedKey::kPageDown:
      return tilde(6);
    case NamedKey::kEnter:
      return modifier > 1 ? CsiU(13, m) : "\r";
    case NamedKey::kBackspace:
      return modifier > 1 ? CsiU(127, m) : "\x7f";
    case NamedKey::kTab:
      if (m == Modifiers::kShift) return "\x1b[Z";
      return modifier > 1 ? CsiU(9, m) : "\t";
    case NamedKey::kEsc:
      return modifier > 1 ? CsiU(27, m) : "\x1b";
    case NamedKey::kKeypadSlash:
      return CsiU(57410, m);
    case NamedKey::kKeypadStar:
      return CsiU(57411, m);
    case NamedKey::kKeypadMinus:
      return CsiU(57412, m);
    case NamedKey::kKeypadPlus:
      return CsiU(57413, m);
    case NamedKey::kKeypadEnter:
      return CsiU(57414, m);
    default:
      return {};
  }
}

std::string TerminalCharacterKey(char ch, Modifiers m) {
  const bool shift = Has(m, Modifiers::kShift);
  const bool ctrl = Has(m, Modifiers::kCtrl);
  const bool alt = Has(m, Modifiers::kAlt);
  const char typed = shift && IsLetter(ch) ? Upper(ch) : ch;
  if (!ctrl && !alt && (!shift || IsLetter(ch))) return std::string(1, typed);
  // Ctrl-J's line feed is what some terminals send for Enter, and is read as Enter; only the
  // keyboard protocol tells it apart.
  if (ctrl && !alt && IsLetter(ch) && Upper(ch) != 'J') {
    return std::string(1, static_cast<char>(ch & 0x1f));
  }
  if (ctrl && !alt && !shift && ch == ' ') return std::string(1, '\0');
  if (alt && !ctrl && (!shift || IsLetter(ch))) return std::string("\x1b") + typed;
  return CsiU(static_cast<unsigned char>(ch), m);
}

std::vector<Key> PressOnTerminal(Pressed key, Modifiers m) {
  const std::string bytes = std::holds_alternative<NamedKey>(key)
                                ? TerminalNamedKey(std::get<NamedKey>(key), m)
                                : TerminalCharacterKey(std::get<char>(key), m);
  KeyDecoder decoder;
  std::vector<KeyString> keys;
  decoder.Feed(bytes, keys);
  decoder.Expire(keys);
  return Keys(keys);
}

#ifdef IRONMAW_WINDOW
// --- The window: the window system's key-down event by the key's place, with the text it
// types (a character key types its character even with Ctrl or Alt held, as X11 may).

SDL_Scancode NamedKeyScancode(NamedKey key) {
  if (key <= NamedKey::kF12) {
    return static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + static_cast<int>(key));
  }
  switch (key) {
    case NamedKey::kUp:
      return SDL_SCANCODE_UP;
    case NamedKey::kDown:
      return SDL_SCANCODE_DOWN;
    case NamedKey::kLeft:
      return SDL_SCANCODE_LEFT;
    case NamedKey::kRight:
      return SDL_SCANCODE_RIGHT;
    case NamedKey::kHome:
      return SDL_SCANCODE_HOME;
    case NamedKey::kEnd:
      return SDL_SCANCODE_END;
    case NamedKey::kPageUp:
      return SDL_SCANCODE_PAGEUP;
    case NamedKey::kPageDown:
      return SDL_SCANCODE_PAGEDOWN;
    case NamedKey::kInsert:
      return SDL_SCANCODE_INSERT;
    case NamedKey::kDelete:
      return SDL_SCANCODE_DELETE;
    case NamedKey::kEnter:
      return SDL_SCANCODE_RETURN;
    case NamedKey::kBackspace:
      return SDL_SCANCODE_BACKSPACE;
    case NamedKey::kTab:
      return SDL_SCANCODE_TAB;
    case NamedKey::kEsc:
      return SDL_SCANCODE_ESCAPE;
    case NamedKey::kKeypadEnter:
      return SDL_SCANCODE_KP_ENTER;
    case NamedKey::kKeypadSlash:
      return SDL_SCANCODE_KP_DIVIDE;
    case NamedKey::kKeypadStar:
      return SDL_SCANCODE_KP_MULTIPLY;
    case NamedKey::kKeypadMinus:
      return SDL_SCANCODE_KP_MINUS;
    case NamedKey::kKeypadPlus:
      return SDL_SCANCODE_KP_PLUS;
    default:
      return SDL_SCANCODE_UNKNOWN;
  }
}

// The character a named key types, where it types one (else 0).
char NamedKeyText(NamedKey key) {
  switch (key) {
    case NamedKey::kTab:
      return '\t';
    case NamedKey::kKeypadSlash:
      return '/';
    case NamedKey::kKeypadStar:
      return '*';
    case NamedKey::kKeypadMinus:
      return '-';
    case NamedKey::kKeypadPlus:
      return '+';
    default:
      return 0;
  }
}

SDL_Scancode CharacterScancode(char ch) {
  const char lower = IsLetter(ch) ? static_cast<char>(ch | 0x20) : ch;
  if (lower >= 'a' && lower <= 'z')
    return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a'));
  if (ch >= '1' && ch <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (ch - '1'));
  static constexpr std::pair<char, SDL_Scancode> kOthers[] = {
      {'0', SDL_SCANCODE_0},           {' ', SDL_SCANCODE_SPACE},
      {'-', SDL_SCANCODE_MINUS},       {'=', SDL_SCANCODE_EQUALS},
      {'[', SDL_SCANCODE_LEFTBRACKET}, {']', SDL_SCANCODE_RIGHTBRACKET},
      {'\\', SDL_SCANCODE_BACKSLASH},  {';', SDL_SCANCODE_SEMICOLON},
      {'\'', SDL_SCANCODE_APOSTROPHE}, {'`', SDL_SCANCODE_GRAVE},
      {',', SDL_SCANCODE_COMMA},       {'.', SDL_SCANCODE_PERIOD},
      {'/', SDL_SCANCODE_SLASH},
  };
  for (const auto& [c, scancode] : kOthers) {
    if (c == ch) return scancode;
  }
  return SDL_SCANCODE_UNKNOWN;
}

std::vector<Key> PressOnWindow(Pressed key, Modifiers m) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.state = SDL_PRESSED;
  Uint16 mod = KMOD_NONE;
  if (Has(m, Modifiers::kShift)) mod |= KMOD_LSHIFT;
  if (Has(m, Modifiers::kCtrl)) mod |= KMOD_LCTRL;
  if (Has(m, Modifiers::kAlt)) mod |= KMOD_LALT;
  down.key.keysym.mod = mod;
  std::string text;
  if (std::holds_alternative<NamedKey>(key)) {
    const NamedKey named = std::get<NamedKey>(key);
    down.key.keysym.scancode = NamedKeyScancode(named);
    if (const char typed = NamedKeyText(named)) text.push_back(typed);
  } else {
    const char ch = std::get<char>(key);
    down.key.keysym.scancode = CharacterScancode(ch);
    down.key.keysym.sym = static_cast<SDL_Keycode>(IsLetter(ch) ? (ch | 0x20) : ch);
    text = std::string(1, Has(m, Modifiers::kShift) && IsLetter(ch) ? Upper(ch) : ch);
  }
  WindowKeys windowKeys;
  std::deque<KeyString> keys;
  windowKeys.Take(down, keys);
  if (!text.empty()) {
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::strncpy(typed.text.text, text.c_str(), sizeof typed.text.text - 1);
    windowKeys.Take(typed, keys);
  }
  windowKeys.EndOfEvents(keys);
  return Keys({keys.begin(), keys.end()});
}
#endif

struct Device {
  const char* name;
  // Presses the key on the device and returns the keys its key reading gives.
  std::function<std::vector<Key>(Pressed, Modifiers)> press;
  // The presses the device keeps for itself instead of giving them to the program.
  std::function<bool(Pressed, Modifiers)> reserved = [](Pressed, Modifiers) { return false; };
};

std::vector<Device> Devices() {
  std::vector<Device> devices = {{"terminal", PressOnTerminal}};
#ifdef IRONMAW_WINDOW
  // Alt-Enter switches the window to full screen and back.
  auto fullScreen = [](Pressed key, Modifiers m) {
    const bool enter = key == Pressed(NamedKey::kEnter) || key == Pressed(NamedKey::kKeypadEnter);
    return enter && Has(m, Modifiers::kAlt) && !Has(m, Modifiers::kCtrl);
  };
  devices.push_back({"window", PressOnWindow, fullScreen});
#endif
  return devices;
}

std::vector<Key> Expected(Key key) {
  return key ? std::vector<Key>{key} : std::vector<Key>{};
}

TEST(KeyTable, EveryRowGivesItsKeyOnEveryDevice) {
  for (const KeyTableRow& row : kKeyTableRows) {
    const Key tableKey = std::holds_alternative<NamedKey>(row.key)
                             ? KeyFor(std::get<NamedKey>(row.key), row.modifiers)
                             : KeyFor(std::get<char>(row.key), row.modifiers);
    EXPECT_EQ(tableKey, row.expected) << row.what << ": the key table";
    for (const Device& device : Devices()) {
      EXPECT_FALSE(device.reserved(row.key, row.modifiers))
          << row.what << " on the " << device.name;
      EXPECT_EQ(device.press(row.key, row.modifiers), Expected(row.expected))
          << row.what << " on the " << device.name;
    }
  }
}

// Beyond the rows: every named key and every key of the main block, with every set of
// modifiers a device reports, gives on every device what the table gives.
TEST(KeyTable, EveryDeviceGivesWhatTheTableGivesForEveryKey) {
  std::vector<Modifiers> modifierSets;
  for (int bits = 0; bits < 8; ++bits) modifierSets.push_back(static_cast<Modifiers>(bits));
  std::vector<Pressed> pressed;
  for (int n = 0; n < kNamedKeyCount; ++n) pressed.emplace_back(static_cast<NamedKey>(n));
  for (char ch : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789 -=[];'`\\,./")) {
    pressed.emplace_back(ch);
  }
  for (const Pressed& key : pressed) {
    for (Modifiers m : modifierSets) {
      const bool character = std::holds_alternative<char>(key);
      const Key expected =
          character ? KeyFor(std::get<char>(key), m) : KeyFor(std::get<NamedKey>(key), m);
      const std::string what =
          ModifiersPrefix(m) + (character ? std::string(1, std::get<char>(key))
                                          : std::string(NamedKeyName(std::get<NamedKey>(key))));
      // Shift with a digit or punctuation types another character (which row of the US
      // keyboard's shifted characters is the device's own business); such keys are left out.
      if (character && Has(m, Modifiers::kShift) && !IsLetter(std::get<char>(key)) &&
          !Has(m, Modifiers::kAlt) && !Has(m, Modifiers::kCtrl)) {
        continue;
      }
      for (const Device& device : Devices()) {
        if (device.reserved(key, m)) continue;
        EXPECT_EQ(device.press(key, m), Expected(expected)) << what << " on the " << device.name;
      }
    }
  }
}

}  // namespace
}  // namespace ironmaw
