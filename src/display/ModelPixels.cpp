/*
 * Draws a Screen into a flat array of colours, by its mode either from text cells through the font
 * and palette or from the picture's own pixels. RenderModelPixels sizes the array first, because
 * both helpers write through a bare pointer. HasVisibleBlink applies the text drawing's colour
 * rules without drawing, so a change to one needs the same change in the other.
 */
#include "display/ModelPixels.h"

#include "console/Font.h"
#include "display/Palette.h"

namespace ironmaw {
namespace {

constexpr int kBlinkingColours = 16;  // foreground 16-31 is 0-15 blinking
constexpr std::uint32_t kPictureBlack = PaletteRgb(0);
constexpr std::uint32_t kPictureWhite = PaletteRgb(15);

bool GlyphIsBlank(const Glyph8& glyph) {
  for (std::uint8_t row : glyph) {
    if (row != 0) return false;
  }
  return true;
}

void RenderText(const Screen& screen, BlinkPhase phase, std::uint32_t* out) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      // Only the low three bits count, so a background of 8 to 15 is drawn as 0 to 7.
      const std::uint32_t background = PaletteRgb(cell.bg & 7);
      const bool hidden = cell.fg >= kBlinkingColours && phase == BlinkPhase::kHidden;
      const std::uint32_t foreground = hidden ? background : PaletteRgb(cell.fg);
      const Glyph8& glyph = GlyphFor(static_cast<unsigned char>(cell.ch));
      // Rows and columns count from 1: the cell at row 2, column 3 starts 8 * 640 + 16 = 5136
      // pixels in.
      std::uint32_t* cellTop =
          out + (row - 1) * kCellPixels * kPixelWidth + (column - 1) * kCellPixels;
      for (int dy = 0; dy < kCellPixels; ++dy) {
        std::uint32_t* line = cellTop + dy * kPixelWidth;
        const std::uint8_t bits = glyph[static_cast<std::size_t>(dy)];
        for (int dx = 0; dx < kCellPixels; ++dx) {
          // Bit 7 is the leftmost pixel of the glyph's row.
          line[dx] = (bits >> (7 - dx)) & 1 ? foreground : background;
        }
      }
    }
  }
}

void RenderPicture(const Picture& picture, std::uint32_t* out) {
  const std::uint8_t* source = picture.Data();
  for (int i = 0; i < kPixelWidth * kPixelHeight; ++i) {
    out[i] = source[i] ? kPictureWhite : kPictureBlack;
  }
}

}  // namespace

// Either branch overwrites the whole image, so a caller can pass the same vector for frame after
// frame.
void RenderModelPixels(const Screen& screen, BlinkPhase phase, ModelImage& pixels) {
  pixels.resize(static_cast<std::size_t>(kPixelWidth) * kPixelHeight);
  if (screen.mode == kGraphicsMode) {
    RenderPicture(screen.picture, pixels.data());
  } else {
    RenderText(screen, phase, pixels.data());
  }
}

ModelImage RenderModelPixels(const Screen& screen, BlinkPhase phase) {
  ModelImage pixels;
  RenderModelPixels(screen, phase, pixels);
  return pixels;
}

bool HasVisibleBlink(const Screen& screen) {
  if (screen.mode == kGraphicsMode) return false;
  for (const Cell& cell : screen.cells) {
    if (cell.fg < kBlinkingColours) continue;
    // Equal colours look the same in both phases, e.g. foreground 16 on background 0, both black.
    if (PaletteRgb(cell.fg) == PaletteRgb(cell.bg & 7)) continue;
    if (!GlyphIsBlank(GlyphFor(static_cast<unsigned char>(cell.ch)))) return true;
  }
  return false;
}

std::uint32_t BorderRgb(const Screen& screen) {
  return PaletteRgb(screen.border);
}

}  // namespace ironmaw
