/*
 * Checks how a block of 8 by 8 picture pixels becomes one text character, either a braille pattern
 * or an ASCII sign. The first two tests set pixels in a Picture at an offset that puts them in a
 * chosen cell, then read that cell and neighbours that must stay blank. Rows and columns count
 * from 1, up to 25 and 80, and the last test steps outside them.
 */
#include "display/TextCells.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ironmaw {
namespace {

TEST(BrailleCellTest, EachDotStandsForItsBlockOfPixels) {
  struct Case {
    int x, y;  // a pixel inside the cell at row 3, column 5
    // Bits added to U+2800. A dot covers 4 by 2 pixels, so pixel (5, 2) lies in the right half,
    // second pair of rows, and gives 0x10.
    unsigned dots;
  };
  const std::vector<Case> cases = {
      {0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {2, 3, 0x02}, {1, 4, 0x04}, {3, 5, 0x04},
      {4, 0, 0x08}, {7, 1, 0x08}, {5, 2, 0x10}, {6, 3, 0x10}, {4, 5, 0x20}, {7, 4, 0x20},
      {0, 6, 0x40}, {3, 7, 0x40}, {4, 6, 0x80}, {7, 7, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Picture picture;
    // Row 3, column 5 starts at pixel (32, 16): (5 - 1) * 8 across and (3 - 1) * 8 down.
    picture.Set(32 + c.x, 16 + c.y, 1);
    EXPECT_EQ(BrailleCell(picture, 3, 5), 0x2800 + c.dots);
    // The neighbouring cells see nothing of it.
    EXPECT_EQ(BrailleCell(picture, 3, 4), 0x2800u);
    EXPECT_EQ(BrailleCell(picture, 3, 6), 0x2800u);
    EXPECT_EQ(BrailleCell(picture, 2, 5), 0x2800u);
    EXPECT_EQ(BrailleCell(picture, 4, 5), 0x2800u);
  }
  // The grid's last cell with its 64 pixels set shows all eight dots.
  Picture full;
  for (int y = 192; y < 200; ++y) {
    for (int x = 632; x < 640; ++x) full.Set(x, y, 1);
  }
  EXPECT_EQ(BrailleCell(full, 25, 80), 0x28FFu);
}

// Strokes of the map's kinds, each drawn into the cell at row 2, column 3.
TEST(AsciiCellTest, StrokesGiveTheirShape) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> pixels;
    char expected;
  };
  // Steps n pixels from (x0, y0). As y grows downwards, dy = -1 climbs: (0, 7) to (7, 0).
  const auto line = [](int x0, int y0, int dx, int dy, int n) {
    std::vector<std::pair<int, int>> pixels;
    for (int i = 0; i < n; ++i) pixels.push_back({x0 + i * dx, y0 + i * dy});
    return pixels;
  };
  std::vector<std::pair<int, int>> cross = line(0, 4, 1, 0, 8);
  for (const auto& p : line(4, 0, 0, 1, 8)) cross.push_back(p);
  std::vector<std::pair<int, int>> block;
  for (int y = 2; y < 6; ++y) {
    for (int x = 2; x < 6; ++x) block.push_back({x, y});
  }
  const std::vector<Case> cases = {
      {"nothing", {}, ' '},
      {"a lone pixel", {{3, 3}}, '.'},
      {"a level line", line(0, 3, 1, 0, 8), '-'},
      {"an upright line", line(5, 0, 0, 1, 8), '|'},
      {"a falling diagonal", line(0, 0, 1, 1, 8), '\\'},
      {"a rising diagonal", line(0, 7, 1, -1, 8), '/'},
      {"a crossing", cross, '+'},
      {"a dense patch", block, '#'},
  };
  for (const Case& c : cases) {
    Picture picture;
    for (const auto& [x, y] : c.pixels) picture.Set(16 + x, 8 + y, 1);
    EXPECT_EQ(AsciiCell(picture, 2, 3), c.expected) << c.what;
    EXPECT_EQ(AsciiCell(picture, 2, 4), ' ') << c.what << ", next cell";
  }
}

TEST(TextCellsTest, CellsOutsideTheGridAreRefused) {
  const Picture picture;
  for (const auto& [row, column] :
       std::vector<std::pair<int, int>>{{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    EXPECT_THROW(BrailleCell(picture, row, column), std::out_of_range) << row << "," << column;
    EXPECT_THROW(AsciiCell(picture, row, column), std::out_of_range) << row << "," << column;
  }
}

}  // namespace
}  // namespace ironmaw
