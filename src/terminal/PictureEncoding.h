// The graphics picture in the picture forms a terminal can show: the kitty graphics protocol
// and sixel. Scaling, PNG and the text-cell forms are the shared display parts'; this file
// holds only the terminal's framing. All functions are pure: they read the picture and return
// bytes to write; choosing a form and writing it is the device's business.
#pragma once

#include <cstdint>
#include <string>

#include "console/Screen.h"

namespace ironmaw {

// ---- Kitty graphics protocol ---------------------------------------------------------------

struct KittyPlacement {
  int widthPixels;   // size the picture is scaled to, usually columns x cell width
  int heightPixels;  // and rows x cell height
  int columns;       // cells the image covers; the terminal fits the image into them
  int rows;
  std::uint32_t imageId;  // 1 or more; the same id later deletes the image
};

// The escape sequences that transmit the picture, scaled as ScaledPicture does, and show it with
// its top-left corner in the cell of the cursor, covering `columns` x `rows` cells above the text.
// The pixels go as a one-bit grey PNG (f=100), encoded row by row (EncodePng) so that no scaled
// copy of the picture is held, in base64 chunks of at most 4096 bytes, each in its own APC sequence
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

// The DCS sequence (ESC P ... ESC \) that draws the top `sourceRows` pixel rows of the picture
// (all of it unless given), scaled as ScaledPicture does to `widthPixels` x `heightPixels`, with
// its top-left corner at the cursor. Square pixels, size
// given in the raster attributes, colour register 0 black and 1 white; every pixel of the image
// is painted in one of the two, so nothing of what the screen held before shows through. The
// sequence ends without a final graphics new line. A terminal scrolls when an image reaches
// the bottom row unless sixel scrolling is turned off (DECSDM, private mode 80); that mode is the
// caller's to set. With scrolling off, xterm (25 rows of 16 pixels) showed only the first 390
// pixel rows of a taller image; a height of 384 (24 rows) showed whole. Throws
// std::invalid_argument unless both sizes lie in 1 to 16384.
std::string SixelPicture(const Picture& picture, int widthPixels, int heightPixels,
                         int sourceRows = kPixelHeight);

}  // namespace ironmaw
