/*
 * Turns the cells of a Screen into text and colours that tests can compare, with the trimmed row
 * and the full dump both built on the plain row text.
 */
#include "support/ScreenText.h"

#include <cstdio>

namespace ironmaw::testing {

std::string RowText(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text.push_back(screen.At(row, column).ch);
  return text;
}

std::string RowTrimmed(const Screen& screen, int row) {
  std::string text = RowText(screen, row);
  // On an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole row
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::pair<int, int> ColorsAt(const Screen& screen, int row, int column) {
  const Cell& cell = screen.At(row, column);
  return {cell.fg, cell.bg};
}

std::string DumpScreen(const Screen& screen) {
  std::string dump;
  for (int row = 1; row <= kRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    dump += label + RowText(screen, row) + "|\n";
  }
  return dump;
}

bool IsBlank(const Screen& screen, int foreground, int background) {
  for (const Cell& cell : screen.cells) {
    if (cell.ch != ' ' || cell.fg != foreground || cell.bg != background) return false;
  }
  return true;
}

}  // namespace ironmaw::testing
