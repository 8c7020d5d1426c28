// How the graphics screen is shown: asking the terminal what it can show, reading its answers,
// choosing the picture form, and the bytes that place a kitty or sixel picture over the grid.
// All pure: the device writes the query, feeds the replies in and writes what comes out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/Screen.h"
#include "terminal/Renderer.h"
#include "terminal/TerminalOptions.h"

namespace ironmaw {

// The queries: a kitty graphics query (an answer means kitty pictures), the cell size in
// pixels, and the primary device attributes, which every terminal answers (4 among them means
// sixel) and which therefore end the wait.
inline constexpr std::string_view kGraphicsQuery =
    "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";

enum class PictureForm { kKitty, kSixel, kBraille, kAscii };

// The id of the one kitty image the program places (and deletes when the map closes and on
// the way out).
inline constexpr std::uint32_t kKittyImageId = 1;

// What the terminal answered to kGraphicsQuery.
struct GraphicsAnswers {
  bool kitty = false;       // the kitty query was answered OK
  bool attributes = false;  // the device attributes came: nothing more will
  bool sixel = false;       // ... and offer sixel
  int cellWidth = 0;        // pixels, 0 unless reported
  int cellHeight = 0;

  // Takes one reply (a whole control string or CSI sequence, as the key decoder keeps it).
  void Take(std::string_view reply);
};

// Inside tmux or GNU screen pictures do not reach the outer terminal. `tmux` and `sty` are
// the TMUX and STY variables (null when unset).
bool InsideMultiplexer(std::string_view term, const char* tmux, const char* sty);

// The form for the choice given on the command line, or, for kAuto, from the terminal's
// answers: braille, or plain characters without UTF-8, where the terminal shows no pictures.
PictureForm ChoosePictureForm(GraphicsChoice choice, const GraphicsAnswers& answers, bool utf8);
// How the graphics screen's cells look where no picture is shown over them: braille, unless
// plain characters were asked for, or the locale is not UTF-8 and braille was not.
CellPicture CellsFor(PictureForm form, bool utf8);

// The largest cell that a picture is made for, whatever the terminal reports: it bounds the
// picture (80x25 cells of 64x128 pixels, 5120x3200) and so the time and memory of a redraw.
inline constexpr int kMaxCellWidth = 64;
inline constexpr int kMaxCellHeight = 128;

struct CellPixels {
  int width = 0;
  int height = 0;
};

// The cell size a picture is made for: the measured one (0 when unknown) within the cap, or
// an assumed one. A sixel picture is drawn at its own pixel size, so a typical cell is assumed
// (10x20). A kitty picture is fitted into its cells by the terminal, which loses one-pixel
// lines when it shrinks a picture but not when it enlarges one, so a small cell is assumed
// (8x16).
CellPixels PictureCell(CellPixels measured, PictureForm form);

// Whether the picture can be shown as an image with the grid at `place`: a kitty or sixel
// picture wherever the grid fits.
bool PictureFits(PictureForm form, GridPlace place);

// The bytes that draw `picture` over the grid at `place`: the cursor moved to its corner
// (through the terminal's `cursorAddress`), then the kitty picture over all 25 rows, or the
// sixel picture over rows 1 to 24 (the picture's top 192 pixel rows), which leaves row 25 (the
// map's prompt) to the terminal's own text. So a sixel picture never reaches the terminal's
// bottom row, where it would scroll the screen (with sixel scrolling off, xterm cuts it short
// instead, and the text under it shows through); and 24 rows of any cell height are a whole
// number of six-pixel bands.
std::string PictureBytes(const Picture& picture, PictureForm form, CellPixels cell, GridPlace place,
                         const std::string& cursorAddress);

}  // namespace ironmaw
