#include "terminal/PictureEncoding.h"

#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ironmaw {
namespace {

// A picture of one-pixel lines in every direction, with lone pixels at the edges.
Picture LinePicture() {
  Picture picture;
  for (int x = 0; x < kPixelWidth; ++x) picture.Set(x, 37, 1);
  for (int y = 0; y < kPixelHeight; ++y) picture.Set(101, y, 1);
  for (int i = 0; i < 200; ++i) picture.Set(200 + i, i, 1);
  for (int x = 300; x < 640; x += 7) picture.Set(x, 150 + x % 3, 1);
  picture.Set(0, 0, 1);
  picture.Set(639, 199, 1);
  picture.Set(639, 0, 1);
  picture.Set(0, 199, 1);
  return picture;
}

TEST(BrailleTest, EachDotStandsForItsBlockOfPixels) {
  struct Case {
    int x, y;  // a pixel inside the cell at row 3, column 5
    std::uint8_t dots;
  };
  const std::vector<Case> cases = {
      {0, 0, 0x01}, {3, 1, 0x01}, {0, 2, 0x02}, {2, 3, 0x02}, {1, 4, 0x04}, {3, 5, 0x04},
      {4, 0, 0x08}, {7, 1, 0x08}, {5, 2, 0x10}, {6, 3, 0x10}, {4, 5, 0x20}, {7, 4, 0x20},
      {0, 6, 0x40}, {3, 7, 0x40}, {4, 6, 0x80}, {7, 7, 0x80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    Picture picture;
    picture.Set(32 + c.x, 16 + c.y, 1);
    EXPECT_EQ(BrailleDots(picture, 3, 5), c.dots);
    // The neighbouring cells see nothing of it.
    EXPECT_EQ(BrailleDots(picture, 3, 4), 0);
    EXPECT_EQ(BrailleDots(picture, 3, 6), 0);
    EXPECT_EQ(BrailleDots(picture, 2, 5), 0);
    EXPECT_EQ(BrailleDots(picture, 4, 5), 0);
  }
  Picture full;
  for (int y = 192; y < 200; ++y) {
    for (int x = 632; x < 640; ++x) full.Set(x, y, 1);
  }
  EXPECT_EQ(BrailleDots(full, 25, 80), 0xFF);
  EXPECT_THROW(BrailleDots(full, 26, 1), std::out_of_range);
  EXPECT_THROW(BrailleDots(full, 1, 0), std::out_of_range);
}

TEST(BrailleTest, CharactersAreTheUtf8OfTheBraillePatterns) {
  EXPECT_EQ(BrailleCharacter(0x00), "\xE2\xA0\x80");  // U+2800
  EXPECT_EQ(BrailleCharacter(0x41), "\xE2\xA1\x81");  // U+2841, dots 1 and 7
  EXPECT_EQ(BrailleCharacter(0x3F), "\xE2\xA0\xBF");
  EXPECT_EQ(BrailleCharacter(0xFF), "\xE2\xA3\xBF");  // U+28FF
}

// The pixels along one axis of a `to`-pixel image that overlap pixel i of a `from`-pixel image
// when both cover the same length: first and one past the last.
std::pair<int, int> Overlapping(int i, int from, int to) {
  const int first = i * to / from;
  const int end = ((i + 1) * to + from - 1) / from;
  return {first, end};
}

// Scaled to any size, every white pixel of the picture overlaps a white pixel of the result, and
// every white pixel of the result overlaps a white pixel of the picture: no line is lost and
// none is invented.
TEST(ScalePictureTest, KeepsEveryLineAtAnySize) {
  const Picture picture = LinePicture();
  const std::vector<std::pair<int, int>> sizes = {{640, 200}, {1280, 400}, {800, 500}, {1120, 475},
                                                  {720, 450}, {320, 100},  {300, 77},  {1, 1}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const std::vector<std::uint8_t> scaled = ScalePicture(picture, width, height);
    ASSERT_EQ(scaled.size(), static_cast<std::size_t>(width) * height);
    int lost = 0;
    for (int y = 0; y < kPixelHeight; ++y) {
      for (int x = 0; x < kPixelWidth; ++x) {
        if (!picture.Get(x, y)) continue;
        const auto [ty0, ty1] = Overlapping(y, kPixelHeight, height);
        const auto [tx0, tx1] = Overlapping(x, kPixelWidth, width);
        bool shown = false;
        for (int ty = ty0; ty < ty1; ++ty) {
          for (int tx = tx0; tx < tx1; ++tx) shown = shown || scaled[ty * width + tx];
        }
        lost += !shown;
      }
    }
    EXPECT_EQ(lost, 0);
    int invented = 0;
    for (int ty = 0; ty < height; ++ty) {
      for (int tx = 0; tx < width; ++tx) {
        if (!scaled[ty * width + tx]) continue;
        const auto [y0, y1] = Overlapping(ty, height, kPixelHeight);
        const auto [x0, x1] = Overlapping(tx, width, kPixelWidth);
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

TEST(ScalePictureTest, WholeFactorsRepeatEveryPixel) {
  const Picture picture = LinePicture();
  const std::vector<std::uint8_t> scaled = ScalePicture(picture, 1920, 400);
  int mismatches = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 1920; ++x) mismatches += scaled[y * 1920 + x] != picture.Get(x / 3, y / 2);
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_THROW(ScalePicture(picture, 0, 10), std::invalid_argument);
  EXPECT_THROW(ScalePicture(picture, 10, 16385), std::invalid_argument);
}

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

std::vector<unsigned char> DecodeBase64(std::string_view text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<unsigned char> out;
  unsigned bits = 0;
  int count = 0;
  for (char ch : text) {
    if (ch == '=') break;
    const std::size_t digit = kDigits.find(ch);
    EXPECT_NE(digit, std::string::npos) << "not base64: " << ch;
    bits = (bits << 6) | static_cast<unsigned>(digit);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<unsigned char>(bits >> count));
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
    EXPECT_EQ(commands[i].payload.size() % 4, 0u);
    payload += commands[i].payload;
  }
  // The payload is a PNG of the scaled picture.
  const std::vector<unsigned char> png = DecodeBase64(payload);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size())) << image.message;
  ASSERT_EQ(image.width, 800u);
  ASSERT_EQ(image.height, 500u);
  image.format = PNG_FORMAT_GRAY;
  std::vector<unsigned char> grey(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) << image.message;
  const std::vector<std::uint8_t> scaled = ScalePicture(picture, 800, 500);
  int mismatches = 0;
  for (std::size_t i = 0; i < scaled.size(); ++i) mismatches += grey[i] != (scaled[i] ? 255 : 0);
  EXPECT_EQ(mismatches, 0);
}

TEST(KittyTest, DeletesByIdAndRejectsBadPlacements) {
  EXPECT_EQ(KittyDeletePicture(7), "\x1b_Ga=d,d=I,i=7,q=2\x1b\\");
  const Picture picture;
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
        values.push_back(number());
      } while (i < data.size() && data[i] == ';' && ++i);
      EXPECT_EQ(values.size(), 4u);
      EXPECT_EQ(values[0], 1);
      EXPECT_EQ(values[1], 1);
      image.width = values[2];
      image.height = values[3];
      image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
    } else if (ch == '#') {
      colour = number();
      while (i < data.size() && data[i] == ';') {
        ++i;
        number();
      }
    } else if (ch == '$') {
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
          if (!(((sixel - '?') >> bit) & 1)) continue;
          const int y = band * 6 + bit;
          EXPECT_TRUE(x < image.width && y < image.height) << x << "," << y;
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

TEST(SixelTest, PaintsEveryPixelOfTheScaledPictureOnce) {
  const Picture picture = LinePicture();
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{800, 500}, {640, 200}, {643, 203}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const std::string bytes = SixelPicture(picture, width, height);
    EXPECT_NE(bytes.find("#0;2;0;0;0#1;2;100;100;100"), std::string::npos);
    EXPECT_NE(bytes[bytes.size() - 3], '-');  // no new line after the last band
    const SixelImage image = DecodeSixel(bytes);
    ASSERT_EQ(image.width, width);
    ASSERT_EQ(image.height, height);
    const std::vector<std::uint8_t> scaled = ScalePicture(picture, width, height);
    int mismatches = 0;
    for (std::size_t p = 0; p < scaled.size(); ++p) mismatches += image.pixels[p] != scaled[p];
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace ironmaw
