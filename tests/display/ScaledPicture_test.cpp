#include "display/ScaledPicture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/Pictures.h"

namespace ironmaw {
namespace {

using testing::LinePicture;

// The pixels along one axis of a `to`-pixel image that overlap pixel i of a `from`-pixel image
// when both cover the same length: first and one past the last.
std::pair<int, int> Overlapping(int i, int from, int to) {
  const int first = i * to / from;
  const int end = ((i + 1) * to + from - 1) / from;
  return {first, end};
}

// Scaled to any size, every white pixel of the source overlaps a white pixel of the result, and
// every white pixel of the result overlaps a white pixel of the source: no line is lost and
// none is invented. The source is the whole picture, or its top rows (as a picture that leaves
// the bottom text row to the terminal).
TEST(ScaledPictureTest, KeepsEveryLineAndInventsNone) {
  const Picture picture = LinePicture();
  struct Case {
    int width, height, sourceRows;
  };
  const std::vector<Case> cases = {{640, 200, 200},  {1280, 400, 200}, {800, 500, 200},
                                   {1120, 475, 200}, {720, 450, 200},  {320, 100, 200},
                                   {300, 77, 200},   {1, 1, 200},      {800, 480, 192},
                                   {560, 312, 192},  {640, 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " of " +
                 std::to_string(c.sourceRows) + " rows");
    const ScaledPicture scaled(picture, c.width, c.height, c.sourceRows);
    ASSERT_EQ(scaled.Width(), c.width);
    ASSERT_EQ(scaled.Height(), c.height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.width) * c.height);
    for (int y = 0; y < c.height; ++y) scaled.Row(y, pixels.data() + y * c.width);
    int lost = 0;
    for (int y = 0; y < c.sourceRows; ++y) {
      for (int x = 0; x < kPixelWidth; ++x) {
        if (!picture.Get(x, y)) continue;
        const auto [ty0, ty1] = Overlapping(y, c.sourceRows, c.height);
        const auto [tx0, tx1] = Overlapping(x, kPixelWidth, c.width);
        bool shown = false;
        for (int ty = ty0; ty < ty1; ++ty) {
          for (int tx = tx0; tx < tx1; ++tx) shown = shown || pixels[ty * c.width + tx];
        }
        lost += !shown;
      }
    }
    EXPECT_EQ(lost, 0);
    int invented = 0;
    for (int ty = 0; ty < c.height; ++ty) {
      for (int tx = 0; tx < c.width; ++tx) {
        if (!pixels[ty * c.width + tx]) continue;
        const auto [y0, y1] = Overlapping(ty, c.height, c.sourceRows);
        const auto [x0, x1] = Overlapping(tx, c.width, kPixelWidth);
        bool covers = false;
        for (int y = y0; y < y1; ++y) {
          for (int x = x0; x < x1; ++x) covers = covers || picture.Get(x, y);
        }
        invented += !covers;
      }
    }
    EXPECT_EQ(invented, 0);
  }
}

TEST(ScaledPictureTest, WholeFactorsRepeatEveryPixel) {
  const Picture picture = LinePicture();
  const std::vector<std::uint8_t> scaled = ScalePicture(picture, 1920, 400);
  ASSERT_EQ(scaled.size(), 1920u * 400u);
  int mismatches = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 1920; ++x) mismatches += scaled[y * 1920 + x] != picture.Get(x / 3, y / 2);
  }
  EXPECT_EQ(mismatches, 0);
}

// A packed row is the same row eight pixels a byte, leftmost in the high bit, with the bits
// after the last pixel clear (here 643 pixels: three in the last byte); rows that repeat a
// source row (three times each here) are the same rows.
TEST(ScaledPictureTest, PackedRowsHoldTheSamePixels) {
  const Picture picture = LinePicture();
  const ScaledPicture scaled(picture, 643, 600);
  std::vector<std::uint8_t> row(643);
  std::vector<std::uint8_t> packed((643 + 7) / 8, 0xFF);
  for (int y = 0; y < 600; ++y) {
    SCOPED_TRACE(y);
    scaled.Row(y, row.data());
    scaled.PackedRow(y, packed.data());
    int mismatches = 0;
    for (int x = 0; x < 643; ++x) mismatches += ((packed[x / 8] >> (7 - x % 8)) & 1) != row[x];
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(packed.back() & 0x1F, 0);
  }
}

TEST(ScaledPictureTest, SizesOutsideTheLimitsAreRefused) {
  const Picture picture;
  for (const auto& [width, height, sourceRows] :
       std::vector<std::tuple<int, int, int>>{{0, 10, 200},
                                              {10, 0, 200},
                                              {kMaxScaledSide + 1, 10, 200},
                                              {10, kMaxScaledSide + 1, 200},
                                              {10, 10, 0},
                                              {10, 10, 201}}) {
    EXPECT_THROW(ScaledPicture(picture, width, height, sourceRows), std::invalid_argument)
        << width << "x" << height << " of " << sourceRows;
  }
  EXPECT_NO_THROW(ScaledPicture(picture, kMaxScaledSide, kMaxScaledSide));
}

}  // namespace
}  // namespace ironmaw
