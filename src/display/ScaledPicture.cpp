#include "display/ScaledPicture.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ironmaw {
namespace {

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
      merged_(kPixelWidth),
      row_(static_cast<std::size_t>(width)) {}

void ScaledPicture::Row(int y, std::uint8_t* out) const {
  std::fill(merged_.begin(), merged_.end(), 0);
  const auto [first, end] = rows_.at(static_cast<std::size_t>(y));
  for (int sy = first; sy < end; ++sy) {
    const std::uint8_t* source = picture_.Data() + sy * kPixelWidth;
    for (int x = 0; x < kPixelWidth; ++x) merged_[static_cast<std::size_t>(x)] |= source[x];
  }
  for (std::size_t tx = 0; tx < columns_.size(); ++tx) {
    std::uint8_t white = 0;
    for (int sx = columns_[tx].first; sx < columns_[tx].second && !white; ++sx) {
      white = merged_[static_cast<std::size_t>(sx)];
    }
    out[tx] = white;
  }
}

void ScaledPicture::PackedRow(int y, std::uint8_t* out) const {
  Row(y, row_.data());
  std::fill(out, out + (row_.size() + 7) / 8, 0);
  for (std::size_t x = 0; x < row_.size(); ++x) {
    if (row_[x]) out[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }
}

std::vector<std::uint8_t> ScalePicture(const Picture& picture, int width, int height) {
  const ScaledPicture scaled(picture, width, height);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    scaled.Row(y, pixels.data() + static_cast<std::size_t>(y) * width);
  return pixels;
}

}  // namespace ironmaw
