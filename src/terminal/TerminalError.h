// The two ways the terminal device fails, shared by its parts.
#pragma once

#include <stdexcept>

namespace ironmaw {

// A terminal that cannot be used (not a terminal, unknown TERM, ...). The message is one line.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal went away (end of input, hang-up with SIGHUP ignored). Thrown by the device's
// reading and writing calls after the terminal has been restored as far as it still can be.
class TerminalClosed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ironmaw
