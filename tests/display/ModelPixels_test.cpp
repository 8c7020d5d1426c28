#include "display/ModelPixels.h"

#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/Console.h"
#include "console/Font.h"
#include "document/MapExport.h"
#include "shell/Program.h"
#include "support/Keys.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using testing::FunctionKey;
using testing::kEsc;
using testing::kSpaceKey;

// The PC's colours written out, so that a wrong palette entry shows here.
constexpr std::array<std::uint32_t, 16> kRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

std::uint32_t PixelAt(const ModelImage& pixels, int x, int y) {
  return pixels[static_cast<std::size_t>(y * kPixelWidth + x)];
}

// How many pixels of the cell at (row, column) differ from `ch` drawn in `fg` on `bg`.
int CellMismatches(const ModelImage& pixels, int row, int column, char ch, std::uint32_t fg,
                   std::uint32_t bg) {
  const Glyph8& glyph = GlyphFor(static_cast<unsigned char>(ch));
  int mismatches = 0;
  for (int dy = 0; dy < 8; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      const bool set = (glyph[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
      const int x = (column - 1) * 8 + dx;
      const int y = (row - 1) * 8 + dy;
      mismatches += PixelAt(pixels, x, y) != (set ? fg : bg);
    }
  }
  return mismatches;
}

// The screens the program showed: the title (at its pause), the menu, the map.
struct Shown {
  Screen title;
  Screen menu;
  Screen map;
};

Shown RunToTheMap() {
  testing::ScriptedDevice device;
  device.Type({FunctionKey(1), kSpaceKey, kEsc, "y"});
  Console console(device);
  RunProgram(console);
  return Shown{device.SleepFrames().at(0), device.Frames().at(0), device.Frames().at(1)};
}

TEST(ModelPixels, MenuCellsAreTheFontsGlyphsInBrightWhiteOnBlue) {
  const Shown shown = RunToTheMap();
  const ModelImage pixels = RenderModelPixels(shown.menu, BlinkPhase::kShown);
  ASSERT_EQ(pixels.size(), 640u * 200u);
  // Every cell of the menu screen, the blanks included.
  const std::vector<std::pair<int, std::string_view>> lines = {
      {8, "                                  --OPTIONS--"},
      {9, "                                  -----------"},
      {10, "                                F1.....Displays Map"},
      {11, "                                F2.....Background"},
      {12, "                                F3.....Print Room Description"},
      {13, "                                F4.....Saving Throws"},
      {14, "                                F5.....Hit Tables"},
      {15, "                                F6.....Random Dice"},
      {16, "                                <ESC>..Exit"},
  };
  int mismatches = 0;
  for (int row = 1; row <= kRows; ++row) {
    std::string_view text;
    for (const auto& [lineRow, lineText] : lines) {
      if (lineRow == row) text = lineText;
    }
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t i = static_cast<std::size_t>(column - 1);
      const char ch = i < text.size() ? text[i] : ' ';
      mismatches += CellMismatches(pixels, row, column, ch, 0xFFFFFF, 0x0000AA);
    }
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(BorderRgb(shown.menu), 0x000000u);
}

TEST(ModelPixels, TitleIsYellowOnBlackInABlueBorder) {
  const Shown shown = RunToTheMap();
  const ModelImage pixels = RenderModelPixels(shown.title, BlinkPhase::kShown);
  EXPECT_EQ(BorderRgb(shown.title), 0x0000AAu);
  // Row 9 holds the box's name line from column 20.
  const std::string_view line = " **     RAIDERS OF THE IRONMAW CLAN     **";
  int mismatches = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    mismatches += CellMismatches(pixels, 9, 20 + static_cast<int>(i), line[i], 0xFFFF55, 0x000000);
  }
  EXPECT_EQ(mismatches, 0);
}

// The grey values of a PNG file, row by row.
std::vector<std::uint8_t> ReadGrey(const std::string& path, png_uint_32& width,
                                   png_uint_32& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return grey;
}

TEST(ModelPixels, MapScreenIsTheExportedMapPixelForPixel) {
  std::string folder = (std::filesystem::temp_directory_path() / "ironmaw-pixels-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/map.png";
  std::string error;
  std::string png;
  ASSERT_TRUE(MapPng(png, error)) << error;
  ASSERT_TRUE(std::ofstream(path, std::ios::binary) << png);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  const std::vector<std::uint8_t> grey = ReadGrey(path, width, height);
  std::filesystem::remove_all(folder);
  ASSERT_EQ(width, 640u);
  ASSERT_EQ(height, 400u);

  const Shown shown = RunToTheMap();
  ASSERT_EQ(shown.map.mode, kGraphicsMode);
  // Both phases: nothing blinks on the graphics screen.
  for (BlinkPhase phase : {BlinkPhase::kShown, BlinkPhase::kHidden}) {
    const ModelImage pixels = RenderModelPixels(shown.map, phase);
    int mismatches = 0;
    int white = 0;
    for (int y = 0; y < 400; ++y) {
      for (int x = 0; x < 640; ++x) {
        const std::uint32_t expected = grey[static_cast<std::size_t>(y * 640 + x)] ? 0xFFFFFF : 0;
        mismatches += PixelAt(pixels, x, y / 2) != expected;
        white += y % 2 == 0 && expected != 0;
      }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(white, 3338);  // the strokes, and the room numbers and prompt on top
  }
  EXPECT_FALSE(HasVisibleBlink(shown.map));
}

TEST(ModelPixels, EveryForegroundOnEveryBackground) {
  Screen screen;
  // Row r, column c: foreground c - 1 (0 to 15) on background r - 1 (0 to 7), a '#'.
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      screen.At(bg + 1, fg + 1) =
          Cell{'#', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg), false};
    }
  }
  const ModelImage pixels = RenderModelPixels(screen, BlinkPhase::kShown);
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      EXPECT_EQ(CellMismatches(pixels, bg + 1, fg + 1, '#', kRgb[static_cast<std::size_t>(fg)],
                               kRgb[static_cast<std::size_t>(bg)]),
                0)
          << "foreground " << fg << " on background " << bg;
    }
  }
  // The untouched cells are the model's default: light grey on black, blank.
  EXPECT_EQ(CellMismatches(pixels, 25, 80, ' ', 0xAAAAAA, 0x000000), 0);
}

TEST(ModelPixels, BorderTakesEveryPaletteColour) {
  Screen screen;
  for (int colour = 0; colour < 16; ++colour) {
    screen.border = colour;
    EXPECT_EQ(BorderRgb(screen), kRgb[static_cast<std::size_t>(colour)]) << colour;
  }
}

TEST(ModelPixels, BlinkingCellShowsItsGlyphInOnePhaseAndOnlyItsBackgroundInTheOther) {
  Screen screen;
  screen.At(5, 10) = Cell{'A', 16 + 14, 1, false};  // blinking yellow on blue
  screen.At(5, 11) = Cell{'B', 14, 1, false};       // the same colours, steady
  const ModelImage shown = RenderModelPixels(screen, BlinkPhase::kShown);
  const ModelImage hidden = RenderModelPixels(screen, BlinkPhase::kHidden);
  EXPECT_EQ(CellMismatches(shown, 5, 10, 'A', 0xFFFF55, 0x0000AA), 0);
  EXPECT_EQ(CellMismatches(hidden, 5, 10, ' ', 0xFFFF55, 0x0000AA), 0);
  EXPECT_EQ(CellMismatches(shown, 5, 11, 'B', 0xFFFF55, 0x0000AA), 0);
  EXPECT_EQ(CellMismatches(hidden, 5, 11, 'B', 0xFFFF55, 0x0000AA), 0);
  // Nothing else differs between the phases.
  int differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != hidden[i];
  const Glyph8& a = GlyphFor('A');
  int glyphPixels = 0;
  for (std::uint8_t bits : a) glyphPixels += __builtin_popcount(bits);
  EXPECT_EQ(differing, glyphPixels);
}

TEST(ModelPixels, OnlyAVisibleBlinkMakesThePictureChangeOverTime) {
  struct Case {
    const char* what;
    Cell cell;
    int mode;
    bool blinks;
  };
  const Case cases[] = {
      {"a blinking letter", Cell{'x', 16 + 15, 0, false}, kTextMode, true},
      {"a steady letter", Cell{'x', 15, 0, false}, kTextMode, false},
      {"a blinking blank", Cell{' ', 16 + 15, 0, false}, kTextMode, false},
      {"blinking blue on blue", Cell{'x', 16 + 1, 1, false}, kTextMode, false},
      {"blinking black on black", Cell{'x', 16, 0, false}, kTextMode, false},
      {"a blinking cell in the graphics mode", Cell{'x', 16 + 15, 0, false}, kGraphicsMode, false},
  };
  for (const Case& c : cases) {
    Screen screen;
    screen.mode = c.mode;
    screen.At(12, 40) = c.cell;
    EXPECT_EQ(HasVisibleBlink(screen), c.blinks) << c.what;
  }
}

}  // namespace
}  // namespace ironmaw
