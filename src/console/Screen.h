// The contents of the display: the 80x25 character grid with its colours, the border, the
// screen mode and, in the graphics mode, the 640x200 two-colour picture.
#pragma once

#include <array>
#include <cstdint>

namespace ironmaw {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kTextAreaRows = 24;  // rows 1 to 24 scroll; row 25 never does
inline constexpr int kPixelWidth = 640;
inline constexpr int kPixelHeight = 200;
inline constexpr int kCellPixels = 8;

// The screen modes: the 80x25 colour text mode and the 640x200 two-colour graphics mode.
enum ScreenMode : int { kTextMode = 0, kGraphicsMode = 2 };

// One character cell. Colours are PC palette numbers: foreground 0-31 (16-31 blink),
// background 0-7. `text` marks a cell into which a character was printed while the graphics
// screen was shown, so that a device may show the character itself instead of its pixels.
struct Cell {
  char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool text = false;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The graphics picture, one byte (0 or 1) per pixel.
class Picture {
 public:
  static constexpr bool Inside(int x, int y) {
    return x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight;
  }
  std::uint8_t Get(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, std::uint8_t colour) { pixels_[Index(x, y)] = colour ? 1 : 0; }
  void Clear() { pixels_.fill(0); }
  int CountWhite() const;
  const std::uint8_t* Data() const { return pixels_.data(); }
  std::uint8_t* Data() { return pixels_.data(); }

  friend bool operator==(const Picture&, const Picture&) = default;

 private:
  static int Index(int x, int y);
  std::array<std::uint8_t, kPixelWidth * kPixelHeight> pixels_{};
};

struct Screen {
  std::array<Cell, kRows * kColumns> cells{};
  int border = 0;
  int mode = kTextMode;
  Picture picture;

  // 1-based row and column.
  const Cell& At(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
  Cell& At(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
};

}  // namespace ironmaw
