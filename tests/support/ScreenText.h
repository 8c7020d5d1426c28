// Screen helpers for tests: rows as text, cell colours, a whole screen as a printable dump.
#pragma once

#include <string>
#include <utility>

#include "console/Screen.h"

namespace ironmaw::testing {

// Row `row` (1-25) as its 80 characters.
std::string RowText(const Screen& screen, int row);
// Row `row` with trailing blanks removed.
std::string RowTrimmed(const Screen& screen, int row);
// (foreground, background) of a cell.
std::pair<int, int> ColorsAt(const Screen& screen, int row, int column);
// All 25 rows, numbered, for failure messages.
std::string DumpScreen(const Screen& screen);
// True when every cell of the screen is a blank with these colours.
bool IsBlank(const Screen& screen, int foreground, int background);

}  // namespace ironmaw::testing
