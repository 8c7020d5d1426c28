// The terminal device: shows the console on a real terminal and turns the terminal's key
// sequences into the console's key strings.
//
// Output goes through the terminal's terminfo description (ncurses' terminfo layer): the
// device keeps its own copy of what the terminal shows and sends only the cells that changed,
// in one write per update. Input is read raw from standard input with poll(), so that a lone
// Esc is known after a short wait and no sequence leaks through as loose characters. Resizes,
// suspend and resume are handled at once, also while the program sleeps; every way out
// (normal end, Ctrl-C, SIGTERM, SIGHUP, a crash) leaves the terminal as it was found.
#pragma once

#include <memory>

#include "console/Device.h"
#include "terminal/TerminalError.h"
#include "terminal/TerminalOptions.h"

namespace ironmaw {

// Takes over the terminal on standard input and output; it is restored when the device is
// destroyed. Throws TerminalError, before writing anything, when standard input or output is
// not a terminal or TERM does not name a usable terminal type. One device at a time.
std::unique_ptr<Device> OpenTerminal(const TerminalOptions& options);

}  // namespace ironmaw
