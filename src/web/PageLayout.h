// Where the page shows the screen, and the words it shows for keys and the screen.
#pragma once

#include <string>

#include "console/Device.h"
#include "console/Screen.h"

namespace ironmaw {

// The 640x200 picture in an area of `width` x `height` device pixels: at the PC monitor's
// 4:3 shape, as large as the area allows, centred (the rest is border). The picture is first
// enlarged by whole factors (`columnFactor` x `rowFactor`, nearest neighbour, at least 1 each),
// and then stretched by the browser's linear filter over the last fraction of a pixel, so that
// it stays sharp.
struct PageLayout {
  int x = 0;  // top-left corner of the picture, device pixels
  int y = 0;
  int width = 0;
  int height = 0;
  int columnFactor = 1;
  int rowFactor = 1;
};
PageLayout LayOutPage(int width, int height);

// The 25 rows of `screen` as lines of text (each ended by "\n", blanks at the end dropped): in
// the text mode every cell's character, in the graphics mode the characters printed into the
// picture (the map's room numbers, the prompt), blanks elsewhere. Characters outside printable
// ASCII are blanks.
std::string ScreenText(const Screen& screen);

// The label of a key on the page's touch row: "F1", "Esc", "Enter", "Space", "\u232B" for
// Backspace, a character as itself.
std::string KeyLabel(const KeyString& key);

}  // namespace ironmaw
