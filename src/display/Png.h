// PNG encoding through libpng, into memory and row by row: the caller hands over one row at a
// time, so the only large buffer is the compressed image itself. libpng is loaded at the first
// encoding, not at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ironmaw {

enum class PngColour {
  kGrey,  // one sample a pixel; bit depth 1, 2, 4, 8 or 16
  kRgb,   // red, green, blue samples a pixel; bit depth 8 or 16
};

struct PngFormat {
  int width = 0;   // pixels, 1 to 65535
  int height = 0;  // pixels, 1 to 65535
  int bitDepth = 8;
  PngColour colour = PngColour::kGrey;
};

// The bytes of one row in `format`: samples packed from the high bit of each byte, 16-bit
// samples with the high byte first (as PNG stores them). E.g. a one-bit grey row of w pixels is
// (w + 7) / 8 bytes; an 8-bit RGB row is 3 w bytes.
std::size_t PngRowBytes(const PngFormat& format);

// Fills `row` (PngRowBytes bytes, zeroed before each call) with pixel row `y`, 0 at the top.
using PngRowSource = std::function<void(int y, std::uint8_t* row)>;

// A complete PNG file of `format`: no interlacing, libpng's default compression and filters,
// no other chunks. Rows are asked for in order, once each. Throws std::invalid_argument for a
// size or bit depth that PNG cannot hold, std::runtime_error with libpng's reason when it
// fails or cannot be loaded; whatever `rows` throws passes through.
std::string EncodePng(const PngFormat& format, const PngRowSource& rows);

}  // namespace ironmaw
