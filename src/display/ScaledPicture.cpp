/*
 * Scales a picture to another size one row at a time, making a target pixel white when any source
 * pixel it covers is white, so that thin lines survive shrinking. The constructor uses Runs to
 * work out the source columns and rows behind each target pixel. Row and PackedRow both go through
 * MakeRow, which keeps its last result. These const calls change shared buffers, so two threads
 * must not use one object at once.
 */
#include "display/ScaledPicture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ironmaw {
namespace {

// Returns the value so that it can sit inside the constructor's initialisers, where it throws
// before a zero could reach the division in Runs.
int Checked(const char* what, int value, int high) {
  if (value < 1 || value > high) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(value) +
                                " is outside 1 to " + std::to_string(high));
  }
  return value;
}

// For each of `target` pixels along one axis, the first and one-past-last of `source` pixels
// it covers.
std::vector<std::pair<int, int>> Runs(int source, int target) {
  std::vector<std::pair<int, int>> runs(static_cast<std::size_t>(target));
  for (int i = 0; i < target; ++i) {
    const int first = static_cast<int>(static_cast<long long>(i) * source / target);
    const int end = static_cast<int>(static_cast<long long>(i + 1) * source / target);
    // When enlarging, a run can come out empty and is widened to one pixel: from 640 to 1280,
    // target 0 gets {0, 0} and becomes {0, 1}. From 640 to 320, target 1 covers {2, 4}.
    runs[static_cast<std::size_t>(i)] = {first, std::max(first + 1, end)};
  }
  return runs;
}

}  // namespace

ScaledPicture::ScaledPicture(const Picture& picture, int width, int height, int sourceRows)
    : picture_(picture),
      columns_(Runs(kPixelWidth, Checked("picture width", width, kMaxScaledSide))),
      rows_(Runs(Checked("source rows", sourceRows, kPixelHeight),
                 Checked("picture height", height, kMaxScaledSide))),
      singleColumns_(std::all_of(columns_.begin(), columns_.end(),
                                 [](const auto& run) { return run.second == run.first + 1; })),
      merged_(kPixelWidth),
      row_(static_cast<std::size_t>(width)),
      packed_((static_cast<std::size_t>(width) + 7) / 8) {}

void ScaledPicture::MakeRow(int y) const {
  // A y outside the height throws here, before the kept row is touched.
  const std::pair<int, int> source = rows_.at(static_cast<std::size_t>(y));
  // Enlarged rows repeat their source: from 200 to 400, rows 0 and 1 both cover {0, 1}, and the
  // second is not built again.
  if (source == rowSource_) return;
  rowSource_ = source;
  std::uint8_t* merged = merged_.data();
  const std::uint8_t* pixels = picture_.Data();
  std::copy_n(pixels + source.first * kPixelWidth, kPixelWidth, merged);
  for (int sy = source.first + 1; sy < source.second; ++sy) {
    const std::uint8_t* line = pixels + sy * kPixelWidth;
    for (int x = 0; x < kPixelWidth; ++x) merged[x] |= line[x];
  }
  std::uint8_t* out = row_.data();
  const std::size_t width = columns_.size();
  // With no run wider than one column, as at widths of 640 and more, each pixel is a plain lookup.
  if (singleColumns_) {
    for (std::size_t tx = 0; tx < width; ++tx) out[tx] = merged[columns_[tx].first];
    return;
  }
  for (std::size_t tx = 0; tx < width; ++tx) {
    std::uint8_t white = 0;
    for (int sx = columns_[tx].first; sx < columns_[tx].second && !white; ++sx) white = merged[sx];
    out[tx] = white;
  }
}

void ScaledPicture::Row(int y, std::uint8_t* out) const {
  MakeRow(y);
  std::copy(row_.begin(), row_.end(), out);
}

void ScaledPicture::PackedRow(int y, std::uint8_t* out) const {
  MakeRow(y);
  // Rows that cover the same source rows are packed once.
  if (packedSource_ != rowSource_) {
    packedSource_ = rowSource_;
    const std::uint8_t* row = row_.data();
    const std::size_t width = row_.size();
    for (std::size_t x = 0; x + 8 <= width; x += 8) {
      std::uint8_t byte = 0;
      // The leftmost pixel ends in the high bit. Pixel values must be 0 or 1, as a larger one
      // would spill into its neighbours' bits.
      for (std::size_t bit = 0; bit < 8; ++bit)
        byte = static_cast<std::uint8_t>(byte << 1 | row[x + bit]);
      packed_[x / 8] = byte;
    }
    if (width % 8 != 0) {
      std::uint8_t byte = 0;
      for (std::size_t x = width / 8 * 8; x < width; ++x)
        byte = static_cast<std::uint8_t>(byte << 1 | row[x]);
      // Moves the leftover pixels to the high end: at width 10 the last two shift left by 6,
      // leaving zeros below.
      packed_[width / 8] = static_cast<std::uint8_t>(byte << (8 - width % 8));
    }
  }
  std::copy(packed_.begin(), packed_.end(), out);
}

std::vector<std::uint8_t> ScalePicture(const Picture& picture, int width, int height) {
  // Built before the vector, so a size out of range throws before it is used to allocate the
  // result.
  const ScaledPicture scaled(picture, width, height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    scaled.Row(y, pixels.data() + static_cast<std::size_t>(y) * width);
  return pixels;
}

}  // namespace ironmaw
