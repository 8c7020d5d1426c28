// The terminal device: shows the console on a real terminal through ncursesw and turns the
// terminal's key sequences into the console's key strings.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "console/Device.h"

namespace ironmaw {

// A terminal that cannot be used (not a terminal, unknown TERM, ...). The message is one line.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TerminalOptions {
  std::string graphics = "auto";  // auto, kitty, sixel, braille or ascii
};

// Takes over the terminal; the terminal is restored when the device is destroyed.
std::unique_ptr<Device> OpenTerminal(const TerminalOptions& options);

}  // namespace ironmaw
