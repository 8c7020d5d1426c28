/*
 * Checks that the exported map PNG is the map screen at twice its height, by decoding the file,
 * drawing the same map through a Console and comparing the two pixel by pixel.
 */
#include "document/MapExport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/DungeonMap.h"
#include "support/Pictures.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

TEST(MapExport, TheMapScreenWithEveryRowTwice) {
  std::string png;
  std::string error;
  ASSERT_TRUE(MapPng(png, error)) << error;
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");

  const testing::DecodedPng decoded = testing::DecodePng(png);
  ASSERT_TRUE(decoded.ok) << decoded.message;
  const std::vector<std::uint8_t>& grey = decoded.samples;
  const unsigned width = decoded.width;
  const unsigned height = decoded.height;
  // Fatal on purpose, as the loops below index grey as 640 by 400.
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 400u);

  testing::ScriptedDevice device;
  Console console(device);
  DrawDungeonMap(console);
  const Picture& picture = console.GetScreen().picture;
  int mismatches = 0;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) {
      // Rows 6 and 7 both come from picture row 3.
      const int expected = picture.Get(x, y / 2) ? 255 : 0;
      mismatches += grey[y * 640 + x] != expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace ironmaw
