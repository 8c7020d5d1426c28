// The graphics picture as text cells, for devices that can show only characters: one character
// per 8x8 pixel cell, a Unicode braille pattern or a plain ASCII character. A cell into which a
// character was printed (Cell::text) is better shown as that character.
#pragma once

#include "console/Screen.h"

namespace ironmaw {

// The braille pattern for the 8x8 cell at `row`, `column` (1-based, 1-25 and 1-80): U+2800
// plus its dots. A braille character has 2x4 dots; each stands for a block of 4x2 pixels (4
// wide, 2 tall) of the cell and is set when that block holds a white pixel. The dot bits follow
// Unicode's dot numbers: bits 0 to 2 the left dots of block rows 0-2, bits 3 to 5 the right
// dots of block rows 0-2, bits 6 and 7 the left and right dots of block row 3. A cell without
// white pixels gives the blank pattern U+2800, which a device may show as a plain blank.
// Throws std::out_of_range outside the grid.
char32_t BrailleCell(const Picture& picture, int row, int column);

// A plain character that suggests the pixels of the same cell: ' ' for none, '.' for a few,
// '-' and '|' for level and upright strokes, '/' and '\' for slanted ones, '+' where a full
// row meets a full column, '#' for a dense patch. Throws std::out_of_range outside the grid.
char AsciiCell(const Picture& picture, int row, int column);

}  // namespace ironmaw
