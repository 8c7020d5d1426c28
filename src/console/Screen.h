// The contents of the display: the 80x25 character grid with its colours, the border, the
// screen mode and, in the graphics mode, the 640x200 two-colour picture.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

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

// The graphics picture, one byte (0 or 1) per pixel. Its 128 KB are allocated when a pixel is
// first set to 1: until then, and after Clear, every pixel is 0 without them, so that a screen
// in the text mode (as at start-up) is neither cleared nor copied pixel by pixel, nor does it
// make the system hand the program 32 fresh pages of memory for each copy.
class Picture {
 public:
  Picture() = default;
  Picture(const Picture& other);
  Picture& operator=(const Picture& other);
  Picture(Picture&&) noexcept = default;
  Picture& operator=(Picture&&) noexcept = default;
  ~Picture() = default;

  static constexpr bool Inside(int x, int y) {
    return x >= 0 && x < kPixelWidth && y >= 0 && y < kPixelHeight;
  }
  std::uint8_t Get(int x, int y) const {
    const int index = Index(x, y);
    return pixels_ ? (*pixels_)[index] : 0;
  }
  void Set(int x, int y, std::uint8_t colour) {
    const int index = Index(x, y);
    if (!pixels_) {
      if (colour == 0) return;
      Allocate();
    }
    (*pixels_)[index] = colour ? 1 : 0;
  }
  void Clear() { pixels_.reset(); }
  int CountWhite() const;
  // The pixels, row by row, 640 to a row. The writable form allocates them if need be.
  const std::uint8_t* Data() const;
  std::uint8_t* Data();
  friend bool operator==(const Picture& a, const Picture& b);

 private:
  using Pixels = std::array<std::uint8_t, kPixelWidth * kPixelHeight>;
  static int Index(int x, int y);
  void Allocate();
  std::unique_ptr<Pixels> pixels_;  // none while every pixel is 0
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
