#include "display/ProgramIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace ironmaw {
namespace {

// Points of the packaged icon's drawing (dist/ironmaw.svg, 64 units): the rounded square's
// corners clear, its inside black, the strokes (two units wide, square ends) and doors white.
TEST(ProgramIconTest, DrawsThePackagedIconUnitForUnit) {
  const std::vector<std::uint32_t> icon = ProgramIcon();
  ASSERT_EQ(icon.size(), static_cast<std::size_t>(kIconSide * kIconSide));
  const auto at = [&](int x, int y) { return icon[static_cast<std::size_t>(y * kIconSide + x)]; };
  struct Point {
    int x, y;
    std::uint32_t colour;
  };
  const Point points[] = {
      {0, 0, 0x00000000},   {63, 0, 0x00000000},  {0, 63, 0x00000000},  {63, 63, 0x00000000},
      {1, 1, 0x00000000},   {2, 2, 0xFF000000},   {8, 0, 0xFF000000},   {32, 37, 0xFF000000},
      {25, 29, 0xFFFFFFFF}, {40, 44, 0xFFFFFFFF}, {41, 45, 0xFF000000}, {30, 58, 0xFFFFFFFF},
      {30, 59, 0xFF000000}, {33, 52, 0xFFFFFFFF}, {26, 36, 0xFFFFFFFF}, {39, 37, 0xFFFFFFFF},
      {56, 27, 0xFFFFFFFF}, {50, 36, 0xFF000000}, {4, 30, 0xFFFFFFFF},  {3, 30, 0xFF000000},
      {33, 6, 0xFFFFFFFF},  {33, 5, 0xFF000000},
  };
  for (const Point& point : points) {
    EXPECT_EQ(at(point.x, point.y), point.colour) << point.x << "," << point.y;
  }
  // White and opaque black only, inside; nothing else anywhere.
  for (const std::uint32_t pixel : icon) {
    EXPECT_TRUE(pixel == 0 || pixel == 0xFF000000 || pixel == 0xFFFFFFFF) << std::hex << pixel;
  }
}

}  // namespace
}  // namespace ironmaw
