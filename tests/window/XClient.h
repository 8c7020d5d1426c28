// A client of an X server for the window tests: finds the program's window, reads its pixels,
// gives it the focus and asks it to close, as a window manager would. Xlib's own header stays
// out of the tests, since its macros clash with GoogleTest's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace ironmaw::testing {

class XClient {
 public:
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return display_ != nullptr; }
  // The shown top-level window whose title starts with `prefix`, or 0.
  unsigned long FindWindow(const std::string& prefix);
  // The window's title as UTF-8.
  std::string Title(unsigned long window);
  // The window's class: WM_CLASS's second string (its first, the instance, when they differ,
  // is returned after a comma).
  std::string Class(unsigned long window);
  // The window's icon (_NET_WM_ICON): the first picture's size and its pixels, 0xAARRGGBB;
  // empty when it has none.
  std::vector<std::uint32_t> Icon(unsigned long window, int& width, int& height);
  void Focus(unsigned long window);
  // The window's pixels as 0xRRGGBB, row by row; empty when they cannot be read.
  std::vector<std::uint32_t> Pixels(unsigned long window, int& width, int& height);
  // What the window's close button does: WM_DELETE_WINDOW.
  void RequestClose(unsigned long window);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace ironmaw::testing
