#include "display/ModelPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "console/Font.h"

namespace ironmaw {
namespace {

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

// Every cell of a text screen is its glyph of the font in the cell's colours, the blanks
// included, and the border takes the screen's colour: in the menu's colours and the title's.
TEST(ModelPixels, TextScreenCellsAreTheFontsGlyphs) {
  const struct {
    std::uint8_t fg, bg;
    int border;
    std::uint32_t fgRgb, bgRgb, borderRgb;
  } cases[] = {
      {15, 1, 0, 0xFFFFFF, 0x0000AA, 0x000000},
      {14, 0, 1, 0xFFFF55, 0x000000, 0x0000AA},
  };
  for (const auto& test : cases) {
    Screen screen;
    screen.border = test.border;
    // Every printable character, row after row.
    for (int i = 0; i < kRows * kColumns; ++i) {
      screen.cells[static_cast<std::size_t>(i)] =
          Cell{static_cast<char>(' ' + i % 95), test.fg, test.bg, true};
    }
    const ModelImage pixels = RenderModelPixels(screen, BlinkPhase::kShown);
    ASSERT_EQ(pixels.size(), 640u * 200u);
    int mismatches = 0;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        mismatches +=
            CellMismatches(pixels, row, column, screen.At(row, column).ch, test.fgRgb, test.bgRgb);
      }
    }
    EXPECT_EQ(mismatches, 0) << "colour " << int{test.fg} << " on " << int{test.bg};
    EXPECT_EQ(BorderRgb(screen), test.borderRgb);
  }
}

// The graphics screen is its picture, white on black, in both blink phases; the cells (which
// the console also keeps in this mode) draw nothing of their own.
TEST(ModelPixels, GraphicsScreenIsItsPictureInWhiteOnBlack) {
  Screen screen;
  screen.mode = kGraphicsMode;
  for (int y = 0; y < kPixelHeight; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      screen.picture.Set(x, y, (x * 7 + y * 3) % 11 == 0 || x == 0 || y == kPixelHeight - 1);
    }
  }
  screen.At(12, 40) = Cell{'x', 16 + 14, 1, true};
  for (BlinkPhase phase : {BlinkPhase::kShown, BlinkPhase::kHidden}) {
    const ModelImage pixels = RenderModelPixels(screen, phase);
    int mismatches = 0;
    for (int y = 0; y < kPixelHeight; ++y) {
      for (int x = 0; x < kPixelWidth; ++x) {
        mismatches += PixelAt(pixels, x, y) != (screen.picture.Get(x, y) ? 0xFFFFFFu : 0u);
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
  EXPECT_FALSE(HasVisibleBlink(screen));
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
