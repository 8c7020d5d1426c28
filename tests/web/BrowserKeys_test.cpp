// What the page's key reading adds to the key table (the table's own rows run on the page in
// tests/devices/): the browser's two names of a key, other layouts, AltGr and the Meta key.
#include "web/BrowserKeys.h"

#include <gtest/gtest.h>

#include "support/Keys.h"

namespace ironmaw {
namespace {

struct Case {
  const char* name;
  BrowserKeyEvent event;
  Key expected;
};

BrowserKeyEvent Event(const char* key, const char* code, bool shift = false, bool ctrl = false,
                      bool alt = false) {
  return BrowserKeyEvent{key, code, shift, ctrl, alt, false, false};
}

TEST(BrowserKeysTest, LayoutsAltGrAndMeta) {
  BrowserKeyEvent altGr = Event("@", "KeyQ", false, true, true);  // Windows: Ctrl, Alt, AltGraph
  altGr.altGraph = true;
  BrowserKeyEvent command = Event("1", "Digit1");
  command.meta = true;
  const Case cases[] = {
      {"a layout's own character, not the key's place", Event("z", "KeyY"), Key::Character('z')},
      {"a shifted character as typed", Event("!", "Digit1", true), Key::Character('!')},
      {"Alt by the key's place on any layout (Option-F types \u0192 on a Mac)",
       Event("\xc6\x92", "KeyF", false, false, true), Key::Extended(keys::kAltF)},
      {"Ctrl by the key's place", Event("z", "KeyY", false, true), Key::Character('\x19')},
      {"AltGr types its character", altGr, Key::Character('@')},
      {"the keypad's digit with Num Lock", Event("7", "Numpad7"), Key::Character('7')},
      {"the keypad's 8 without Num Lock is Up", Event("ArrowUp", "Numpad8"),
       Key::Extended(keys::kUp)},
      {"Meta counts as Alt: Command-1 is F1", command, Key::Function(1)},
      {"a modifier alone", Event("Shift", "ShiftLeft", true), Key::None()},
      {"a dead key", Event("Dead", "BracketLeft"), Key::None()},
      {"a character outside ASCII", Event("\xc3\xa9", "Digit2"), Key::None()},
      {"a key the PC does not have", Event("AudioVolumeUp", "AudioVolumeUp"), Key::None()},
  };
  for (const Case& c : cases) EXPECT_EQ(BrowserKey(c.event), c.expected) << c.name;
}

}  // namespace
}  // namespace ironmaw
