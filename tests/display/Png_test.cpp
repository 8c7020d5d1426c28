#include "display/Png.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/Pictures.h"

namespace ironmaw {
namespace {

using testing::DecodedPng;
using testing::DecodePng;

// A value for every pixel and sample that differs from its neighbours.
std::uint8_t Sample(int x, int y, int channel) {
  return static_cast<std::uint8_t>(x * 7 + y * 13 + channel * 101);
}

// Encoded and read back by libpng's reader, each format gives the pixels it was handed; the
// rows are asked for once each, top to bottom.
TEST(PngTest, ReadsBackWhatWasWrittenInEachFormat) {
  struct Case {
    PngFormat format;
    std::size_t rowBytes;
  };
  const std::vector<Case> cases = {
      {{643, 5, 1, PngColour::kGrey}, 81},  // one bit: eight pixels a byte, high bit first
      {{33, 4, 2, PngColour::kGrey}, 9},   {{40, 6, 8, PngColour::kGrey}, 40},
      {{17, 3, 8, PngColour::kRgb}, 51},   {{1, 1, 8, PngColour::kRgb}, 3},
  };
  for (const Case& c : cases) {
    const PngFormat& f = c.format;
    SCOPED_TRACE(std::to_string(f.width) + "x" + std::to_string(f.height) + ", " +
                 std::to_string(f.bitDepth) + " bits" +
                 (f.colour == PngColour::kRgb ? " RGB" : ""));
    ASSERT_EQ(PngRowBytes(f), c.rowBytes);
    const bool rgb = f.colour == PngColour::kRgb;
    // The 8-bit value each pixel's sample should read back as.
    const auto expected = [&](int x, int y, int channel) -> std::uint8_t {
      if (f.bitDepth == 1) return (x + y) % 3 == 0 ? 255 : 0;
      if (f.bitDepth == 2) return static_cast<std::uint8_t>((x + y) % 4 * 85);
      return Sample(x, y, channel);
    };
    std::vector<int> asked;
    const std::string png = EncodePng(f, [&](int y, std::uint8_t* row) {
      asked.push_back(y);
      for (int x = 0; x < f.width; ++x) {
        if (f.bitDepth == 1) {
          if (expected(x, y, 0)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        } else if (f.bitDepth == 2) {
          row[x / 4] |= static_cast<std::uint8_t>((x + y) % 4 << (6 - 2 * (x % 4)));
        } else {
          for (int channel = 0; channel < (rgb ? 3 : 1); ++channel) {
            row[x * (rgb ? 3 : 1) + channel] = Sample(x, y, channel);
          }
        }
      }
    });
    std::vector<int> inOrder;
    for (int y = 0; y < f.height; ++y) inOrder.push_back(y);
    EXPECT_EQ(asked, inOrder);
    const DecodedPng decoded = DecodePng(png, rgb);
    ASSERT_TRUE(decoded.ok) << decoded.message;
    ASSERT_EQ(decoded.width, static_cast<unsigned>(f.width));
    ASSERT_EQ(decoded.height, static_cast<unsigned>(f.height));
    int mismatches = 0;
    const int channels = rgb ? 3 : 1;
    for (int y = 0; y < f.height; ++y) {
      for (int x = 0; x < f.width; ++x) {
        for (int channel = 0; channel < channels; ++channel) {
          mismatches +=
              decoded.samples[(y * f.width + x) * channels + channel] != expected(x, y, channel);
        }
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

// Each row buffer starts zeroed, whatever the previous row left in it.
TEST(PngTest, EveryRowStartsClear) {
  const std::string png = EncodePng({16, 3, 8, PngColour::kGrey}, [](int y, std::uint8_t* row) {
    for (int x = 0; x < 16; ++x) EXPECT_EQ(row[x], 0) << "row " << y << ", byte " << x;
    if (y == 0) std::fill(row, row + 16, 0xFF);
  });
  const DecodedPng decoded = DecodePng(png);
  ASSERT_TRUE(decoded.ok) << decoded.message;
  EXPECT_EQ(decoded.samples[0], 255);
  EXPECT_EQ(decoded.samples[16], 0);
}

TEST(PngTest, FormatsPngCannotHoldAreRefusedAndErrorsPassThrough) {
  const auto nothing = [](int, std::uint8_t*) {};
  for (const PngFormat& bad : std::vector<PngFormat>{{0, 1, 8, PngColour::kGrey},
                                                     {1, 0, 8, PngColour::kGrey},
                                                     {65536, 1, 8, PngColour::kGrey},
                                                     {4, 4, 3, PngColour::kGrey},
                                                     {4, 4, 1, PngColour::kRgb},
                                                     {4, 4, 4, PngColour::kRgb}}) {
    EXPECT_THROW(EncodePng(bad, nothing), std::invalid_argument)
        << bad.width << "x" << bad.height << ", " << bad.bitDepth << " bits";
  }
  // What the row source throws reaches the caller, and the encoder's state is freed (the
  // sanitizer build would report a leak).
  EXPECT_THROW(EncodePng({8, 8, 8, PngColour::kGrey},
                         [](int y, std::uint8_t*) {
                           if (y == 3) throw std::runtime_error("no more rows");
                         }),
               std::runtime_error);
}

}  // namespace
}  // namespace ironmaw
