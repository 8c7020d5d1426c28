// The drawing-command interpreter: one-letter commands that move a pen over the 640x200
// graphics picture and draw a line behind it.
//
// Commands (letters may be small; blanks are skipped everywhere, inside numbers too):
//   U D L R E F G H n   move n pixels (1 when n is absent) up, down, left, right, or diagonally
//                       up-right, down-right, down-left, up-left
//   M x,y               go to the point (x, y); with a sign before x, move by (x, y) instead
//   C n                 drawing colour (low 8 bits of n; 0 draws black, anything else white)
//   B / N               the next move draws no line / leaves the pen where it is
//   S n                 scale later moves by n/4, n from 1 to 255
//   A n / TA n          rotate later moves by n x 90 degrees (0-3) / by n degrees (-360-360)
//   P f,b               fill the 4-connected area around the pen with colour f, up to pixels of
//                       the border colour b
// Numbers are 16-bit and wrap; a number has at most five digits; "+" and "-" may precede it;
// a ";" after it is skipped. The pen state (PenState) is the caller's, and carries over from one
// call to the next until the graphics screen is cleared.
//
// Errors. A string that breaks the rules stops at the offending character: DrawCommands throws
// IllegalFunctionCall, whose what() is "Illegal function call". Everything drawn before the
// offending character stays drawn, and the pen stands where the last complete command left it.
// The commands X and "=" (references to program variables) are errors, since this program has
// no variables; so is any call while the text screen is shown.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "map/PenState.h"

namespace ironmaw {

class IllegalFunctionCall : public std::runtime_error {
 public:
  explicit IllegalFunctionCall(std::size_t position)
      : std::runtime_error("Illegal function call"), position_(position) {}
  // Index of the character at which the string stopped; the string's length when it ended
  // where a further character was needed.
  std::size_t Position() const { return position_; }

 private:
  std::size_t position_;
};

// A line the pen drew: from (x1, y1) to (x2, y2) in the picture's pixels, both ends lit, as
// clipped to the viewport; white or black (the paper's colour: it erases what it crosses).
struct DrawnLine {
  int x1;
  int y1;
  int x2;
  int y2;
  bool white;
  bool operator==(const DrawnLine&) const = default;
};

// Carries out one command string on console.MutableScreen().picture with `pen`, which first
// starts over if the picture has been cleared since the pen last drew on it. When `lines` is
// given, every line drawn is also appended to it, in the order drawn, so that the same picture
// can be drawn again at another resolution (the printed map); fills (P) are not lines and are
// not listed.
void DrawCommands(Console& console, PenState& pen, std::string_view text,
                  std::vector<DrawnLine>* lines = nullptr);

}  // namespace ironmaw
