// The 640x200 one-bit picture at another size: enlarged by whole numbers (every pixel a block
// of pixels, as the exported map's doubled rows) or fitted to a grid of cells of any pixel
// size, in either case with every one-pixel line kept. Rows are made one at a time, so that no
// scaled copy of the whole picture need be held.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "console/Screen.h"

namespace ironmaw {

// The largest width or height a picture is scaled to.
inline constexpr int kMaxScaledSide = 16384;

// The top `sourceRows` pixel rows of a picture (all 200 unless given) scaled to `width` x
// `height` pixels. Each target pixel covers a run of source columns and a run of source rows
// and is white when any pixel it covers is white. Enlarged, every source pixel becomes a block
// of whole pixels (exactly k x m pixels for whole factors k and m); reduced, the runs partition
// the source. Either way every source pixel is covered by at least one target pixel, so a
// one-pixel line never disappears (it becomes 1 to 2 pixels wide when enlarged by a factor
// that is not whole), and no white pixel is made where the source has none.
// The picture is read when a row is asked for, not copied: it must outlive this object.
class ScaledPicture {
 public:
  // Throws std::invalid_argument unless width and height lie in 1 to kMaxScaledSide and
  // sourceRows in 1 to 200.
  ScaledPicture(const Picture& picture, int width, int height, int sourceRows = kPixelHeight);

  int Width() const { return static_cast<int>(columns_.size()); }
  int Height() const { return static_cast<int>(rows_.size()); }

  // Row `y` (0-based, below Height()) into `out`: Width() bytes, 1 white and 0 black.
  void Row(int y, std::uint8_t* out) const;
  // Row `y` packed eight pixels to a byte, the leftmost in the high bit, the unused low bits of
  // the last byte 0: (Width() + 7) / 8 bytes, the row of a one-bit grey PNG.
  void PackedRow(int y, std::uint8_t* out) const;
  // Whether target rows `a` and `b` cover the same source rows, and so are the same row: an
  // enlarged picture repeats each row, which its users then need to encode only once.
  bool SameRows(int a, int b) const {
    return rows_.at(static_cast<std::size_t>(a)) == rows_.at(static_cast<std::size_t>(b));
  }

 private:
  // Makes row_ hold target row `y`; rows that cover the same source rows are made once.
  void MakeRow(int y) const;

  const Picture& picture_;
  // For each target column and row: the first and one-past-last source pixel it covers.
  std::vector<std::pair<int, int>> columns_;
  std::vector<std::pair<int, int>> rows_;
  bool singleColumns_;  // every target column covers one source column (enlarged widths)
  mutable std::vector<std::uint8_t> merged_;          // the source rows of one target row, or-ed
  mutable std::vector<std::uint8_t> row_;             // the last target row made
  mutable std::pair<int, int> rowSource_{-1, -1};     // the source rows row_ was made from
  mutable std::vector<std::uint8_t> packed_;          // the last packed row
  mutable std::pair<int, int> packedSource_{-1, -1};  // the source rows packed_ was made from
};

// The whole picture scaled to `width` x `height`, one byte (0 or 1) per pixel, row by row, as
// ScaledPicture makes it. Throws std::invalid_argument as ScaledPicture does.
std::vector<std::uint8_t> ScalePicture(const Picture& picture, int width, int height);

}  // namespace ironmaw
