// The words the page shows beside its picture: the screen as text, and the touch row's keys.
#pragma once

#include <string>

#include "console/Device.h"
#include "console/Screen.h"

namespace ironmaw {

// The 25 rows of `screen` as lines of text (each ended by "\n", blanks at the end dropped): in
// the text mode every cell's character, in the graphics mode the characters printed into the
// picture (the map's room numbers, the prompt), blanks elsewhere. Characters outside printable
// ASCII are blanks.
std::string ScreenText(const Screen& screen);

// The label of a key on the page's touch row: "F1", "Esc", "Enter", "Space", "\u232B" for
// Backspace, a character as itself.
std::string KeyLabel(const KeyString& key);

}  // namespace ironmaw
