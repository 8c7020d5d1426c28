#include "document/MapExport.h"

#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "map/DungeonMap.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

// The grey values of a PNG file's bytes, row by row, or an empty vector when they cannot be
// read.
std::vector<std::uint8_t> ReadGrey(const std::string& png, png_uint_32& width,
                                   png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return pixels;
}

TEST(MapExport, TheMapScreenWithEveryRowTwice) {
  std::string png;
  std::string error;
  ASSERT_TRUE(MapPng(png, error)) << error;
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");

  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const std::vector<std::uint8_t> grey = ReadGrey(png, width, height);
  ASSERT_FALSE(grey.empty());
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 400u);

  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const Picture& picture = console.GetScreen().picture;
  int mismatches = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int expected = picture.Get(x, y / 2) ? 255 : 0;
      mismatches += grey[y * 640 + x] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ironmaw
