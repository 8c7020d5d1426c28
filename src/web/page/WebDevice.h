// The page device: the console in a web page (WebAssembly), drawn into a canvas with the same
// pixels as the window, keys from the browser's keyboard events and the page's touch row.
//
// Its waits suspend the program (Asyncify) until a key, a change of the page's size, a
// deadline or, while a blinking cell is shown, the blink's next change: an idle page runs no
// script. The page's side is the script of shell.html (`IronmawPage`).
#pragma once

#include <functional>
#include <memory>

#include "console/Device.h"
#include "web/BrowserKeys.h"

namespace ironmaw {

// `firstWait` runs once, at the program's first wait, when the first screen is shown: work the
// page needs soon but not before that (the printable module).
std::unique_ptr<Device> OpenPage(std::function<void()> firstWait);

// A key event as the page's script passes it: the browser's `key` and `code` and the modifier
// bits 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr, 16 Meta.
BrowserKeyEvent PageKeyEvent(const char* key, const char* code, int modifiers);

}  // namespace ironmaw
