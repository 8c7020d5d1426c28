// The graphics picture in the forms a terminal can show: Unicode braille (one character per 8x8
// cell), the kitty graphics protocol and sixel. All functions are pure: they read the picture
// and return bytes to write; choosing a form and writing it is the device's business.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/Screen.h"

namespace ironmaw {

// ---- Braille -------------------------------------------------------------------------------

// The dots of the braille character for the 8x8 cell at `row`, `column` (1-based, 1-25 and
// 1-80). A braille character has 2x4 dots; each stands for a block of 4x2 pixels (4 wide, 2 tall)
// of the cell and is set when that block holds a white pixel. Bits follow Unicode's dot numbers:
// bit 0 to 2 the left dots of block rows 0-2, bit 3 to 5 the right dots of block rows 0-2, bit 6
// and 7 the left and right dots of block row 3. Throws std::out_of_range outside the grid.
// A cell into which a character was printed (Cell::text) is better shown as that character.
std::uint8_t BrailleDots(const Picture& picture, int row, int column);

// The UTF-8 encoding (three bytes) of the braille character U+2800 + `dots`. No dots gives the
// blank braille character U+2800; a device may print a plain blank instead.
std::string BrailleCharacter(std::uint8_t dots);

// ---- Scaling -------------------------------------------------------------------------------

// The picture scaled to `width` x `height` pixels, one byte (0 or 1) per pixel, row by row. Each
// target pixel covers a run of source columns and a run of source rows and is white when any
// pixel it covers is white. Enlarged, every source pixel becomes a block of whole pixels;
// reduced, the runs partition the source. Either way every source pixel is covered by at least
// one target pixel, so a one-pixel line never disappears (it becomes 1 to 2 pixels wide when
// enlarged by a factor that is not whole). Throws std::invalid_argument unless both sizes lie
// in 1 to 16384.
std::vector<std::uint8_t> ScalePicture(const Picture& picture, int width, int height);

// ---- Kitty graphics protocol ---------------------------------------------------------------

struct KittyPlacement {
  int widthPixels;   // size the picture is scaled to, usually columns x cell width
  int heightPixels;  // and rows x cell height
  int columns;       // cells the image covers; the terminal fits the image into them
  int rows;
  std::uint32_t imageId;  // 1 or more; the same id later deletes the image
};

// The escape sequences that transmit the picture, scaled with ScalePicture, and show it with its
// top-left corner in the cell of the cursor, covering `columns` x `rows` cells above the text.
// The pixels go as a one-bit grey PNG (f=100), built row by row so that no scaled copy of the
// picture is held, in base64 chunks of at most 4096 bytes, each in its own APC sequence
// (ESC _ G ... ESC \). q=2 keeps the terminal from answering, so no reply
// can reach the keyboard input; C=1 leaves the cursor where it was, so nothing scrolls. Sending
// it again with the same id replaces the image.
// The terminal fits the image into the cells itself (c, r), and when it has to shrink it, it
// drops pixel lines. So the pixel size should be the cells' true size (columns x cell width,
// rows x cell height); when the cell size is unknown, assume a small one (8x16): an image
// smaller than the cells is only enlarged, which loses nothing.
// Throws std::invalid_argument for sizes outside 1-16384, cell counts outside 1-1000 or an id
// of 0.
std::string KittyShowPicture(const Picture& picture, const KittyPlacement& placement);

// The escape sequence that removes every placement of image `imageId` and frees its data
// (a=d, d=I), without a reply.
std::string KittyDeletePicture(std::uint32_t imageId);

// ---- Sixel ---------------------------------------------------------------------------------

// The DCS sequence (ESC P ... ESC \) that draws the picture, scaled with ScalePicture to
// `widthPixels` x `heightPixels`, with its top-left corner at the cursor. Square pixels, size
// given in the raster attributes, colour register 0 black and 1 white; every pixel of the image
// is painted in one of the two, so nothing of what the screen held before shows through. The
// sequence ends without a final graphics new line. A terminal scrolls when an image reaches
// the bottom row unless sixel scrolling is turned off (DECSDM, private mode 80); that mode is the
// caller's to set. With scrolling off, xterm (25 rows of 16 pixels) showed only the first 390
// pixel rows of a taller image; a height of 384 (24 rows) showed whole. Throws
// std::invalid_argument unless both sizes lie in 1 to 16384.
std::string SixelPicture(const Picture& picture, int widthPixels, int heightPixels);

}  // namespace ironmaw
