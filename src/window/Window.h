// The window device: the console in a desktop window of its own (SDL2), as the PC display
// showed it, with keys straight from the window system.
//
// By default the 640x200 pixels of the model are shown at the PC monitor's 4:3 shape, as large
// as the window allows and sharp (display/SharpScale.h), in a frame of the border colour; in
// full screen the picture fills the screen's height, the border colour on either side. The
// window opens at about three quarters of the screen's height. With ScaleMode::kExact they are
// shown pixel for pixel instead: every row doubled (640x400) and enlarged by the largest whole
// number that fits, nearest neighbour, the rest of the window the border colour. Blinking
// foreground colours blink at the PC's rate. The device waits in the window system's event
// wait: it wakes for a key, a window event, a deadline or, while a blinking cell is shown, the
// blink's next change.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "console/Device.h"
#include "display/SharpScale.h"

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
// The window's class (X11's WM_CLASS, Wayland's application id): the name of the desktop
// entry that starts it, which also names it as its StartupWMClass.
inline constexpr const char* kWindowClass = "ironmaw-window";

// The PC's blink: 16 frames shown and 16 hidden at 60 frames a second, about 1.9 Hz.
inline constexpr double kBlinkHalfSeconds = 16.0 / 60.0;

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

// The share of the screen's height the window opens at, in the sharp mode.
inline constexpr int kOpeningHeightPercent = 75;

// The size the window opens at in `mode` on a screen of `screen` pixels whose usable area (less
// panels) is `usable`; zero sizes where they are unknown. Sharp: the framed picture about 75 %
// of the screen's height, within the usable area; exact: the grid and its margin at
// OpeningScale.
PixelSize OpeningSize(ScaleMode mode, PixelSize screen, PixelSize usable);

// The smallest the window may be made in `mode`: the picture at 640 columns (and its frame).
PixelSize MinimumSize(ScaleMode mode);

struct WindowOptions {
  ScaleMode scale = ScaleMode::kSharp;
};

// Opens the window and takes the keyboard. Throws WindowError when no window can be opened.
// One device at a time.
std::unique_ptr<Device> OpenWindow(const WindowOptions& options = {});

}  // namespace ironmaw
