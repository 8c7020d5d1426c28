// The browser's key events (key, code, modifiers) as key strings: the keys a browser would keep
// for itself, the PC's modifier precedence, layouts, and keys the program does not read.
#include "web/BrowserKeys.h"

#include <gtest/gtest.h>

#include "support/Keys.h"

namespace ironmaw {
namespace {

using namespace testing;
using keys::Extended;

struct Case {
  const char* name;
  BrowserKeyEvent event;
  KeyString expected;
};

BrowserKeyEvent Key(const char* key, const char* code, bool shift = false, bool ctrl = false,
                    bool alt = false) {
  return BrowserKeyEvent{key, code, shift, ctrl, alt, false, false};
}

TEST(BrowserKeysTest, EventsGiveTheirKeyStrings) {
  BrowserKeyEvent altGr = Key("@", "KeyQ");
  altGr.altGraph = true;
  BrowserKeyEvent windowsAltGr = Key("{", "Digit7", false, true, true);
  BrowserKeyEvent command = Key("r", "KeyR");
  command.meta = true;
  const Case cases[] = {
      {"F1, the browser's help", Key("F1", "F1"), FunctionKey(1)},
      {"F3, the browser's find", Key("F3", "F3"), FunctionKey(3)},
      {"F5, the browser's reload", Key("F5", "F5"), FunctionKey(5)},
      {"F10", Key("F10", "F10"), FunctionKey(10)},
      {"Shift-F2", Key("F2", "F2", true), ShiftF(2)},
      {"Ctrl-F5, the browser's hard reload", Key("F5", "F5", false, true), CtrlF(5)},
      {"Alt before Ctrl before Shift", Key("F4", "F4", true, true, true), AltF(4)},
      {"F12 with Ctrl", Key("F12", "F12", false, true), Extended(keys::kCtrlF12)},
      {"Alt-1 is F1", Key("1", "Digit1", false, false, true), FunctionKey(1)},
      {"Alt-0 is F10", Key("0", "Digit0", false, false, true), FunctionKey(10)},
      {"Alt-F by place on any layout", Key("\xc6\x92", "KeyF", false, false, true),
       Extended(keys::kAltF)},
      {"Alt-minus", Key("-", "Minus", false, false, true), Extended(keys::kAltMinus)},
      {"Alt-Space is Space", Key(" ", "Space", false, false, true), kSpaceKey},
      {"Esc", Key("Escape", "Escape"), kEsc},
      {"Alt-Esc", Key("Escape", "Escape", false, false, true), Extended(keys::kAltEsc)},
      {"Enter", Key("Enter", "Enter"), kEnterKey},
      {"keypad Enter", Key("Enter", "NumpadEnter"), kEnterKey},
      {"Alt with keypad Enter", Key("Enter", "NumpadEnter", false, false, true),
       Extended(keys::kAltKeypadEnter)},
      {"Backspace", Key("Backspace", "Backspace"), kBackspaceKey},
      {"Shift-Tab", Key("Tab", "Tab", true), Extended(keys::kShiftTab)},
      {"Up", Key("ArrowUp", "ArrowUp"), Extended(keys::kUp)},
      {"keypad 8 without Num Lock", Key("ArrowUp", "Numpad8"), Extended(keys::kUp)},
      {"Ctrl-Home", Key("Home", "Home", false, true), Extended(keys::kCtrlHome)},
      {"Alt-Delete", Key("Delete", "Delete", false, false, true), Extended(keys::kAltDelete)},
      {"a letter", Key("a", "KeyA"), "a"},
      {"a capital", Key("A", "KeyA", true), "A"},
      {"a digit", Key("7", "Digit7"), "7"},
      {"keypad digit with Num Lock", Key("7", "Numpad7"), "7"},
      {"the layout's character, not the key's place", Key("z", "KeyY"), "z"},
      {"a point", Key(".", "Period"), "."},
      {"keypad minus", Key("-", "NumpadSubtract"), "-"},
      {"Ctrl with keypad minus", Key("-", "NumpadSubtract", false, true),
       Extended(keys::kCtrlKeypadMinus)},
      {"Ctrl-C", Key("c", "KeyC", false, true), "\x03"},
      {"Ctrl-Space", Key(" ", "Space", false, true), Extended(keys::kCtrlAt)},
      {"AltGr types its character", altGr, "@"},
      {"Ctrl-Alt as AltGr", windowsAltGr, "{"},
      {"the system's Command key", command, ""},
      {"a modifier alone", Key("Shift", "ShiftLeft", true), ""},
      {"a character outside ASCII", Key("\xc3\xa9", "Digit2"), ""},
      {"a dead key", Key("Dead", "BracketLeft"), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrowserKey(c.event), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ironmaw
