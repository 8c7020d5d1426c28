/*
 * Turns one 8x8 pixel cell of the picture into a single character, in two independent ways. Both
 * check the 1-based cell first, then read its pixels straight from the picture's bytes. The
 * braille form maps pixel blocks to dot bits; the ASCII form gathers counts and coordinate sums in
 * one pass and then tries shapes in a fixed order.
 */
#include "display/TextCells.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ironmaw {
namespace {

// Must run before CellRow, whose pointer arithmetic checks nothing.
void CheckCell(const char* what, int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range(std::string(what) + ": cell " + std::to_string(row) + "," +
                            std::to_string(column) + " is outside the 80x25 grid");
  }
}

// The eight pixels of one pixel row of a cell, from its left edge `x0`; the cell is checked.
const std::uint8_t* CellRow(const Picture& picture, int x0, int y) {
  return picture.Data() + y * kPixelWidth + x0;
}

}  // namespace

char32_t BrailleCell(const Picture& picture, int row, int column) {
  CheckCell("BrailleCell", row, column);
  // Bit of each dot by (block row, block column).
  static constexpr unsigned kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  unsigned dots = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t* pixels = CellRow(picture, x0, y0 + y);
    for (int x = 0; x < kCellPixels; ++x) {
      // Pixel x = 5, y = 3 falls in block row 1, block column 1, and sets 0x10; alone it gives
      // U+2810.
      if (pixels[x]) dots |= kBits[y / 2][x / 4];
    }
  }
  return static_cast<char32_t>(0x2800 + dots);
}

char AsciiCell(const Picture& picture, int row, int column) {
  CheckCell("AsciiCell", row, column);
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  int count = 0;
  int rowCounts[kCellPixels] = {};
  int columnCounts[kCellPixels] = {};
  double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  for (int y = 0; y < kCellPixels; ++y) {
    const std::uint8_t* pixels = CellRow(picture, x0, y0 + y);
    for (int x = 0; x < kCellPixels; ++x) {
      if (pixels[x] == 0) continue;
      ++count;
      ++rowCounts[y];
      ++columnCounts[x];
      sx += x;
      sy += y;
      sxx += x * x;
      syy += y * y;
      sxy += x * y;
    }
  }
  if (count == 0) return ' ';
  if (count <= 2) return '.';
  int rowsUsed = 0, columnsUsed = 0, fullRows = 0, fullColumns = 0;
  for (int i = 0; i < kCellPixels; ++i) {
    rowsUsed += rowCounts[i] > 0;
    columnsUsed += columnCounts[i] > 0;
    // Six of eight pixels count as full, so a stroke with small gaps still qualifies.
    fullRows += rowCounts[i] >= 6;
    fullColumns += columnCounts[i] >= 6;
  }
  if (fullRows > 0 && fullColumns > 0) return '+';
  if (rowsUsed <= 2) return '-';
  if (columnsUsed <= 2) return '|';
  // A slanted stroke: x and y go together (\, y grows downward) or against each other (/).
  const double n = count;
  const double vx = sxx / n - (sx / n) * (sx / n);
  const double vy = syy / n - (sy / n) * (sy / n);
  const double cov = sxy / n - (sx / n) * (sy / n);
  // The squared correlation must exceed one half. A full diagonal from top left has vx = vy = cov
  // = 5.25, so 27.6 > 13.8 gives a backslash.
  if (vx > 0 && vy > 0 && cov * cov > 0.5 * vx * vy) return cov > 0 ? '\\' : '/';
  if (fullRows > 0) return '-';
  if (fullColumns > 0) return '|';
  // No row or column holds six pixels here; a checkerboard (32 pixels, cov 0.25) ends as '#'.
  return count >= 12 ? '#' : '.';
}

}  // namespace ironmaw
