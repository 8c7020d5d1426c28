// Works out the bytes that bring a terminal from what it shows to what the console's screen
// holds: the 80x25 grid centred (at PlaceGrid(rows, columns), which depends on nothing else),
// the area around it in the border colour, or, on a terminal too small for the grid, a short
// message. One pass per update; only cells that differ from what the terminal shows are sent.
// Pure: it writes nothing itself and reads no clock.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/Screen.h"
#include "display/Palette.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {

// The terminal's colour number (ANSI order: 1 is red) for a PC palette colour (0-15).
int TerminalColour(int colour);

// What a terminal cell shows: a character (a code point) and how it looks.
struct TermCell {
  static constexpr std::int32_t kDefault = -1;  // the terminal's default colour
  static constexpr std::int32_t kAny = -2;      // a blank, whose foreground is not seen

  char32_t ch = U' ';
  // Terminal colour numbers, or 0x1000000 + RGB in direct colour, or kDefault / kAny.
  std::int32_t fg = kDefault;
  std::int32_t bg = kDefault;
  bool bold = false;
  bool blink = false;

  friend bool operator==(const TermCell&, const TermCell&) = default;
};

// How the graphics screen is shown in text cells when no picture protocol is in use.
enum class CellPicture {
  kBraille,  // one Unicode braille character per 8x8 cell
  kAscii,    // one plain character per 8x8 cell, chosen by the shape of its pixels
};

// Where the 80x25 grid stands on a terminal of `rows` x `columns`: centred, 0-based; -1 and
// -1 when it does not fit (the terminal then shows a message instead).
struct GridPlace {
  int top = -1;
  int left = -1;
  bool Fits() const { return top >= 0; }
  friend bool operator==(const GridPlace&, const GridPlace&) = default;
};
GridPlace PlaceGrid(int rows, int columns);

class Renderer {
 public:
  explicit Renderer(const TerminalCaps& caps) : caps_(caps) {}

  // The bytes that make a terminal of `rows` x `columns` show `screen`. After a change of
  // size, or after Invalidate(), the terminal is cleared and everything is drawn anew.
  std::string Update(const Screen& screen, int rows, int columns);
  // What the terminal shows is no longer known (after a suspend, or a picture drawn over it).
  void Invalidate() { valid_ = false; }
  // Something else moved the terminal's cursor (a picture was sent).
  void ForgetCursor() { cursorRow_ = -1; }

  void SetCellPicture(CellPicture picture) { cellPicture_ = picture; }
  // Graphics-mode pixels are left to a picture protocol: cells without text stay blank.
  void SetPictureShownElsewhere(bool on) { pictureElsewhere_ = on; }

 private:
  // What a terminal too small for the grid shows: a short message, every cell.
  static std::vector<TermCell> MessageFrame(int rows, int columns);
  // Around the grid, and the grid's cell at (row, column), 1-based.
  TermCell BorderCell(const Screen& screen) const;
  TermCell GridCell(const Screen& screen, int row, int column) const;
  // What the terminal's cell (row, column), 0-based, shows now.
  const TermCell& ShownAt(int row, int column) const;
  TermCell Look(int fg, int bg, char32_t ch) const;
  // The look of a character (not a blank) in PC colours `fg` (0-31) on `bg` (0-15).
  TermCell LookOfColours(int fg, int bg) const;
  void SetLook(const TermCell& cell, std::string& out);
  // The bytes that set the foreground (or the background) to `colour`, worked out once for
  // each colour: a terminfo string with parameters costs thousands of instructions each time,
  // and the screens use the PC's 16 colours at most.
  const std::string& ColourBytes(bool foreground, std::int32_t colour);
  void PutCell(int row, int column, const TermCell& cell, std::string& out);

  TerminalCaps caps_;
  CellPicture cellPicture_ = CellPicture::kAscii;
  bool pictureElsewhere_ = false;
  // What the terminal shows: the grid's 80x25 cells and one cell for all around it (the
  // border, always drawn whole), or every cell of a terminal too small for the grid. The
  // memory is that of the grid, whatever the terminal's size.
  std::vector<TermCell> shown_;
  TermCell surroundShown_;
  int rows_ = 0;
  int columns_ = 0;
  GridPlace place_;
  bool valid_ = false;
  // The terminal's cursor and current attributes, as far as they are known.
  int cursorRow_ = -1;
  int cursorColumn_ = -1;
  bool lookKnown_ = false;
  TermCell look_;
  // The last pair of colours Look was asked for, and their look.
  mutable int lookFg_ = -1;
  mutable int lookBg_ = -1;
  mutable TermCell lookOfColours_;
  std::vector<std::pair<std::int32_t, std::string>> foregroundBytes_;
  std::vector<std::pair<std::int32_t, std::string>> backgroundBytes_;
};

}  // namespace ironmaw
