/*
 * Checks the byte streams that show a picture in a terminal, by decoding them again and comparing
 * the pixels with the scaler's own result. For kitty, SplitKitty cuts the stream into commands,
 * and their joined payloads go through DecodeBase64 and DecodePng. For sixel, DecodeSixel paints
 * the bands onto a grid that also reveals pixels painted twice or not at all. The helpers return
 * values, so they can use only EXPECT checks and must step around bad input themselves; the tests
 * use ASSERT where later lines depend on a result.
 */
#include "terminal/PictureEncoding.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "display/ScaledPicture.h"
#include "support/Pictures.h"

namespace ironmaw {
namespace {

using testing::DecodePng;
using testing::LinePicture;

// The APC sequences of a kitty transmission: control keys and payload of each.
struct KittyCommand {
  std::string keys;
  std::string payload;
};
std::vector<KittyCommand> SplitKitty(std::string_view bytes) {
  std::vector<KittyCommand> commands;
  while (!bytes.empty()) {
    EXPECT_EQ(bytes.substr(0, 3), "\x1b_G");
    const std::size_t end = bytes.find("\x1b\\");
    // The EXPECT above only records a failure. Returning here keeps an unterminated command from
    // reaching the substr and remove_prefix calls with a meaningless end, and the empty result
    // then fails the caller's ASSERT_GE.
    if (bytes.substr(0, 3) != "\x1b_G" || end == std::string_view::npos) return {};
    const std::string_view body = bytes.substr(3, end - 3);
    const std::size_t semicolon = body.find(';');
    commands.push_back(
        {std::string(body.substr(0, semicolon)), semicolon == std::string_view::npos
                                                     ? std::string()
                                                     : std::string(body.substr(semicolon + 1))});
    bytes.remove_prefix(end + 2);
  }
  return commands;
}

std::string DecodeBase64(std::string_view text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char ch : text) {
    if (ch == '=') break;
    const std::size_t digit = kDigits.find(ch);
    EXPECT_NE(digit, std::string::npos) << "not base64: " << ch;
    bits = (bits << 6) | static_cast<unsigned>(digit);
    count += 6;
    // After each pass count is 0, 2, 4 or 6, the bits still waiting for a byte. For "TW" the
    // digits 19 and 22 give 1238 with count 12; 1238 >> 4 is 77, 'M', and the mask keeps the low
    // four bits, 6.
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>(bits >> count));
      bits &= (1u << count) - 1;
    }
  }
  return out;
}

TEST(KittyTest, TransmitsTheScaledPictureInChunks) {
  const Picture picture = LinePicture();
  const std::string bytes = KittyShowPicture(picture, {800, 500, 80, 25, 7});
  const std::vector<KittyCommand> commands = SplitKitty(bytes);
  ASSERT_GE(commands.size(), 1u);
  EXPECT_EQ(commands[0].keys,
            "a=T,f=100,c=80,r=25,i=7,C=1,q=2," + std::string(commands.size() > 1 ? "m=1" : "m=0"));
  std::string payload;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(commands[i].keys, i + 1 < commands.size() ? "q=2,m=1" : "q=2,m=0");
    }
    EXPECT_LE(commands[i].payload.size(), 4096u);
    // Whole groups of four let the chunks be joined and decoded as one text. Padding may stand
    // only in the last chunk, since DecodeBase64 stops at the first '='.
    EXPECT_EQ(commands[i].payload.size() % 4, 0u);
    payload += commands[i].payload;
  }
  // The payload is a PNG of the scaled picture.
  const testing::DecodedPng png = DecodePng(DecodeBase64(payload));
  ASSERT_TRUE(png.ok) << png.message;
  ASSERT_EQ(png.width, 800u);
  ASSERT_EQ(png.height, 500u);
  const std::vector<std::uint8_t>& grey = png.samples;
  const std::vector<std::uint8_t> scaled = ScalePicture(picture, 800, 500);
  int mismatches = 0;
  // Counted rather than checked one by one, so a wrong picture gives one failure instead of up to
  // 400,000.
  for (std::size_t i = 0; i < scaled.size(); ++i) mismatches += grey[i] != (scaled[i] ? 255 : 0);
  EXPECT_EQ(mismatches, 0);
}

TEST(KittyTest, DeletesByIdAndRejectsBadPlacements) {
  EXPECT_EQ(KittyDeletePicture(7), "\x1b_Ga=d,d=I,i=7,q=2\x1b\\");
  const Picture picture;
  // Each call spoils one value of an otherwise usable placement: the id, then the columns, then
  // the pixel width.
  EXPECT_THROW(KittyShowPicture(picture, {800, 500, 80, 25, 0}), std::invalid_argument);
  EXPECT_THROW(KittyShowPicture(picture, {800, 500, 0, 25, 1}), std::invalid_argument);
  EXPECT_THROW(KittyShowPicture(picture, {0, 500, 80, 25, 1}), std::invalid_argument);
}

// Paints a sixel sequence onto a grid of -1 (never painted), 0 and 1 (colour registers).
struct SixelImage {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
};
SixelImage DecodeSixel(std::string_view bytes) {
  SixelImage image;
  const std::string_view intro = "\x1bP9;1;0q";
  EXPECT_EQ(bytes.substr(0, intro.size()), intro);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\x1b\\");
  std::string_view data = bytes.substr(intro.size(), bytes.size() - intro.size() - 2);
  std::size_t i = 0;
  const auto number = [&]() {
    int value = 0;
    while (i < data.size() && data[i] >= '0' && data[i] <= '9')
      value = value * 10 + (data[i++] - '0');
    return value;
  };
  int colour = 0;
  int x = 0;
  int band = 0;
  while (i < data.size()) {
    const char ch = data[i++];
    if (ch == '"') {
      std::vector<int> values;
      do {
        // The ++i steps over the semicolon and is never zero here, so it does not end the loop.
        values.push_back(number());
      } while (i < data.size() && data[i] == ';' && ++i);
      EXPECT_EQ(values.size(), 4u);
      EXPECT_EQ(values[0], 1);
      EXPECT_EQ(values[1], 1);
      image.width = values[2];
      image.height = values[3];
      image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
    } else if (ch == '#') {
      // The first number selects the register. Any further ones define its colour and are read
      // only to be skipped: "#1;2;100;100;100" leaves colour at 1.
      colour = number();
      while (i < data.size() && data[i] == ';') {
        ++i;
        number();
      }
    } else if (ch == '$') {
      // Back to the left edge of the same band, so that another colour can fill the pixels still
      // unpainted there.
      x = 0;
    } else if (ch == '-') {
      x = 0;
      ++band;
    } else {
      int repeat = 1;
      char sixel = ch;
      if (ch == '!') {
        repeat = number();
        sixel = data[i++];
      }
      EXPECT_TRUE(sixel >= '?' && sixel <= '~') << "byte " << int(sixel);
      for (int r = 0; r < repeat; ++r, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          // The lowest bit is the top row of the band: 'B' is 66 - 63 = 3, so it paints the upper
          // two of the six rows.
          if (!(((sixel - '?') >> bit) & 1)) continue;
          const int y = band * 6 + bit;
          EXPECT_TRUE(x < image.width && y < image.height) << x << "," << y;
          // The check above does not stop the function, so this keeps the write inside the grid. A
          // height of 203 leaves five rows in the last band, where the sixth bit must stay clear.
          if (x >= image.width || y >= image.height) continue;
          int& pixel = image.pixels[static_cast<std::size_t>(y) * image.width + x];
          EXPECT_EQ(pixel, -1) << "painted twice at " << x << "," << y;
          pixel = colour;
        }
      }
    }
  }
  return image;
}

// The whole picture, or only its top rows (the cells above the bottom text row), scaled to the
// size asked for: every pixel painted once, in the colour of the scaled picture. At 16 times
// the height (24 rows of 128-pixel cells), whole bands repeat the band above them.
TEST(SixelTest, PaintsEveryPixelOfTheScaledPictureOnce) {
  const Picture picture = LinePicture();
  struct Case {
    int width, height, sourceRows;
  };
  for (const Case& c : std::vector<Case>{
           {800, 500, 200}, {640, 200, 200}, {643, 203, 200}, {800, 480, 192}, {640, 3072, 192}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " of " +
                 std::to_string(c.sourceRows) + " rows");
    const std::string bytes = SixelPicture(picture, c.width, c.height, c.sourceRows);
    EXPECT_NE(bytes.find("#0;2;0;0;0#1;2;100;100;100"), std::string::npos);
    EXPECT_NE(bytes[bytes.size() - 3], '-');  // no new line after the last band
    const SixelImage image = DecodeSixel(bytes);
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    const ScaledPicture scaled(picture, c.width, c.height, c.sourceRows);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(c.width));
    int mismatches = 0;
    for (int y = 0; y < c.height; ++y) {
      scaled.Row(y, row.data());
      for (int x = 0; x < c.width; ++x) {
        // The row holds 0 or 1, the same numbers as the colour registers, so a pixel still at -1
        // counts as a mismatch too.
        mismatches += image.pixels[static_cast<std::size_t>(y) * c.width + x] != row[x];
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace ironmaw
