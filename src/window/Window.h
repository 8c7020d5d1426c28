// The window device: the console in a desktop window of its own (SDL2), pixel for pixel as the
// PC display showed it, with keys straight from the window system.
//
// The 640x200 pixels of the model are shown with every pixel row doubled (640x400, the PC
// display's 4:3 shape) and scaled by the largest whole number that fits the window, nearest
// neighbour; the rest of the window is the border colour. Blinking foreground colours blink at
// the PC's rate. The device waits in the window system's event wait: it wakes for a key, a
// window event, a deadline or, while a blinking cell is shown, the blink's next change.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "console/Device.h"
#include "display/ModelPixels.h"

namespace ironmaw {

// The window cannot be opened (no display, SDL fails). The message is one line.
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user closed the window: the program ends at once, with status 0. Thrown by the device's
// waiting calls; the window itself is gone when the device is destroyed.
class WindowClosed : public std::runtime_error {
 public:
  WindowClosed() : std::runtime_error("the window was closed") {}
};

inline constexpr std::string_view kWindowTitle = "ironmaw \u2014 RAIDERS OF THE IRONMAW CLAN";

// The shown grid: 640x400 at a whole scale. The border margin is what the window adds around
// the grid on each side at scale 1 when it opens.
inline constexpr int kShownWidth = 640;
inline constexpr int kShownHeight = 400;
inline constexpr int kBorderMargin = 16;
inline constexpr int kOpeningScale = 2;

// Where the grid lies in a drawable area of `width` x `height` real pixels: the largest whole
// scale at which 640x400 fits (at least 1), centred.
struct WindowLayout {
  int scale = 1;
  int x = 0;  // top-left corner of the grid
  int y = 0;
  int width = kShownWidth;
  int height = kShownHeight;
};
WindowLayout LayoutFor(int width, int height);

// The scale the window opens at on a screen whose usable area is `width` x `height`: 2, or the
// largest whole scale below it at which the grid and its margin fit, at least 1.
int OpeningScale(int width, int height);

// Opens the window and takes the keyboard. Throws WindowError when no window can be opened.
// One device at a time.
std::unique_ptr<Device> OpenWindow();

}  // namespace ironmaw
