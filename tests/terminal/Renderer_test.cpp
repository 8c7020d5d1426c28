// The renderer's bytes fed into a real terminal emulator (libvterm): the emulator must show
// exactly the console's cells, colours and border, whatever the terminal's colour depth.
#include "terminal/Renderer.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/PtyTerminal.h"
#include "terminal/ExpectedColour.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

using testing::ExpectedColour;
using testing::VtScreen;

TerminalCaps Caps(const char* term, const char* colorTerm = nullptr) {
  return LoadTerminalCaps(term, colorTerm);
}

std::string Describe(const VtScreen::Colour& colour) {
  switch (colour.kind) {
    case VtScreen::Colour::Kind::kDefault:
      return "default";
    case VtScreen::Colour::Kind::kIndexed:
      return "index " + std::to_string(colour.index);
    case VtScreen::Colour::Kind::kRgb: {
      char text[16];
      std::snprintf(text, sizeof text, "#%06X", colour.rgb);
      return text;
    }
  }
  return {};
}

// Checks every grid cell of the emulator against the console's screen; returns the first
// difference, or "" when they agree.
std::string Compare(const VtScreen& vt, const Screen& screen, ColourDepth depth, int top = 0,
                    int left = 0) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      const VtScreen::Cell shown = vt.CellAt(top + row - 1, left + column - 1);
      const std::string where = "row " + std::to_string(row) + " column " + std::to_string(column);
      if (shown.text != std::string(1, cell.ch)) return where + ": '" + shown.text + "'";
      if (Describe(shown.bg) != Describe(ExpectedColour(depth, cell.bg))) {
        return where + ": background " + Describe(shown.bg);
      }
      if (cell.ch == ' ') continue;  // a blank's foreground is not seen
      const int fg = cell.fg & 15;
      if (Describe(shown.fg) != Describe(ExpectedColour(depth, fg))) {
        return where + ": foreground " + Describe(shown.fg);
      }
      const bool bold = (depth == ColourDepth::kEight || depth == ColourDepth::kNone) && fg >= 8;
      if (shown.bold != bold) return where + ": bold " + std::to_string(shown.bold);
      if (shown.blink != (cell.fg >= 16)) return where + ": blink " + std::to_string(shown.blink);
    }
  }
  return "";
}

// Every foreground (0-31) on every background (0-7), each cell a different combination.
Screen AllCombinations() {
  Screen screen;
  int n = 0;
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 32; ++fg, ++n) {
      Cell& cell = screen.At(1 + n / kColumns, 1 + n % kColumns);
      cell.ch = static_cast<char>('A' + n % 26);
      cell.fg = static_cast<std::uint8_t>(fg);
      cell.bg = static_cast<std::uint8_t>(bg);
    }
  }
  return screen;
}

TEST(Renderer, EveryColourCombinationAtEveryColourDepth) {
  struct Case {
    const char* term;
    const char* colorTerm;
    ColourDepth depth;
  };
  const Case cases[] = {
      {"xterm", nullptr, ColourDepth::kEight},
      {"linux", nullptr, ColourDepth::kEight},
      {"screen", nullptr, ColourDepth::kEight},
      {"rxvt-unicode", nullptr, ColourDepth::kSixteen},  // 88 colours
      {"xterm-256color", nullptr, ColourDepth::kPalette256},
      {"tmux-256color", nullptr, ColourDepth::kPalette256},
      {"xterm-256color", "truecolor", ColourDepth::kDirect},
      {"vt100", nullptr, ColourDepth::kNone},
  };
  const Screen screen = AllCombinations();
  for (const Case& c : cases) {
    const TerminalCaps caps = Caps(c.term, c.colorTerm);
    ASSERT_EQ(caps.colours, c.depth) << c.term;
    Renderer renderer(caps);
    VtScreen vt(kRows, kColumns);
    vt.Feed(renderer.Update(screen, kRows, kColumns));
    EXPECT_EQ(Compare(vt, screen, c.depth), "")
        << c.term << " " << (c.colorTerm ? c.colorTerm : "");
  }
}

// The colour sequences written for yellow (14) on blue (1) in a blue border, by the terminal's
// colours and COLORTERM: the exact RGB with 24-bit colour; the nearest of the 256-colour cube
// (227 #FFFF5F, 19 #0000AF) with 256 colours; the terminal's own 16 (11 and 4) with 16 to 255
// (rxvt-unicode has 88); with 8,
// dark yellow in bold; none where colours are off (NO_COLOR, or a terminal without them).
TEST(Renderer, ColourSequencesByTheTerminalsColoursAndColorterm) {
  struct Case {
    const char* term;
    const char* colorTerm;
    bool noColour;  // as NO_COLOR makes it
    std::set<std::string> sequences;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, false, {"\x1b[m", "\x1b[38;5;227m", "\x1b[48;5;19m"}},
      {"tmux-256color", nullptr, false, {"\x1b[m", "\x1b[38;5;227m", "\x1b[48;5;19m"}},
      {"screen-256color", "", false, {"\x1b[m", "\x1b[38;5;227m", "\x1b[48;5;19m"}},
      {"xterm-256color",
       "truecolor",
       false,
       {"\x1b[m", "\x1b[38;2;255;255;85m", "\x1b[48;2;0;0;170m"}},
      {"xterm-256color", "24bit", false, {"\x1b[m", "\x1b[38;2;255;255;85m", "\x1b[48;2;0;0;170m"}},
      {"rxvt-unicode", nullptr, false, {"\x1b[m", "\x1b[38;5;11m", "\x1b[48;5;4m"}},
      {"xterm", nullptr, false, {"\x1b[m", "\x1b[1m", "\x1b[33m", "\x1b[44m"}},
      {"xterm-256color", nullptr, true, {"\x1b[m", "\x1b[1m"}},
      {"xterm-256color", "truecolor", true, {"\x1b[m", "\x1b[1m"}},
  };
  Screen screen;
  screen.border = 1;
  for (Cell& cell : screen.cells) cell = Cell{' ', 14, 1, false};
  screen.At(1, 1) = Cell{'X', 14, 1, false};
  const std::regex sgr("\x1b\\[[0-9;]*m");
  for (const Case& c : cases) {
    TerminalCaps caps = Caps(c.term, c.colorTerm);
    if (c.noColour) caps.colours = ColourDepth::kNone;
    Renderer renderer(caps);
    const std::string out = renderer.Update(screen, kRows + 2, kColumns + 2);
    std::set<std::string> written;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), sgr); it != std::sregex_iterator();
         ++it) {
      written.insert(it->str());
    }
    EXPECT_EQ(written, c.sequences) << c.term << " COLORTERM=" << (c.colorTerm ? c.colorTerm : "")
                                    << (c.noColour ? " NO_COLOR" : "");
  }
}

TEST(Renderer, PaletteInTheTerminalsNumberingAndInExactRgb) {
  // PC 1 is blue where the terminal's 1 is red; PC 6 is brown, not dark yellow.
  EXPECT_EQ(TerminalColour(1), 4);
  EXPECT_EQ(TerminalColour(4), 1);
  EXPECT_EQ(TerminalColour(3), 6);
  EXPECT_EQ(TerminalColour(6), 3);
  EXPECT_EQ(TerminalColour(14), 11);
  EXPECT_EQ(PaletteRgb(6), 0xAA5500u);
  EXPECT_EQ(PaletteRgb(8), 0x555555u);
  EXPECT_EQ(PaletteRgb(14), 0xFFFF55u);
}

// A small deterministic random source for the screens below.
struct Lcg {
  unsigned state;
  int Next(int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  }
};

TEST(Renderer, IncrementalUpdatesShowWhatAFullRedrawShows) {
  for (const char* term : {"xterm", "xterm-256color", "linux"}) {
    const TerminalCaps caps = Caps(term);
    Renderer renderer(caps);
    VtScreen vt(30, 100);
    Screen screen;
    Lcg random{7};
    for (int step = 0; step < 60; ++step) {
      // Change a few cells, sometimes whole rows, sometimes the border.
      const int changes = random.Next(3) == 0 ? 200 : 1 + random.Next(8);
      for (int i = 0; i < changes; ++i) {
        Cell& cell = screen.At(1 + random.Next(kRows), 1 + random.Next(kColumns));
        cell.ch = random.Next(4) == 0 ? ' ' : static_cast<char>(0x21 + random.Next(94));
        cell.fg = static_cast<std::uint8_t>(random.Next(32));
        cell.bg = static_cast<std::uint8_t>(random.Next(8));
      }
      const bool newBorder = random.Next(10) == 0;
      if (newBorder) screen.border = random.Next(16);
      const std::string bytes = renderer.Update(screen, 30, 100);
      if (step > 0 && changes < 10 && !newBorder) {
        // Only the changed cells are sent: a small part of drawing the whole screen.
        Renderer whole(caps);
        EXPECT_LT(bytes.size() * 20, whole.Update(screen, 30, 100).size()) << term;
      }
      vt.Feed(bytes);
      const GridPlace place = PlaceGrid(30, 100);
      ASSERT_EQ(Compare(vt, screen, caps.colours, place.top, place.left), "")
          << term << " step " << step;
      // A second update of the same screen sends nothing.
      EXPECT_EQ(renderer.Update(screen, 30, 100), "");
    }
    // The same screen drawn from scratch in a fresh emulator shows the same.
    Renderer fresh(caps);
    VtScreen full(30, 100);
    full.Feed(fresh.Update(screen, 30, 100));
    EXPECT_EQ(full.Text(), vt.Text()) << term;
  }
}

TEST(Renderer, GridCentredWithTheBorderAroundIt) {
  const TerminalCaps caps = Caps("xterm-256color");
  Renderer renderer(caps);
  Screen screen;
  for (Cell& cell : screen.cells) cell = Cell{'x', 15, 1, false};
  screen.border = 2;
  VtScreen vt(31, 101);
  vt.Feed(renderer.Update(screen, 31, 101));
  ASSERT_EQ(PlaceGrid(31, 101), (GridPlace{3, 10}));
  for (int row = 0; row < 31; ++row) {
    for (int column = 0; column < 101; ++column) {
      const bool inGrid = row >= 3 && row < 28 && column >= 10 && column < 90;
      const VtScreen::Cell cell = vt.CellAt(row, column);
      ASSERT_EQ(cell.text, inGrid ? "x" : " ") << row << "," << column;
      ASSERT_EQ(cell.bg, ExpectedColour(caps.colours, inGrid ? 1 : 2)) << row << "," << column;
    }
  }
  // A new border colour repaints the border, and only the border.
  screen.border = 4;
  const std::string bytes = renderer.Update(screen, 31, 101);
  EXPECT_EQ(bytes.find('x'), std::string::npos);
  vt.Feed(bytes);
  EXPECT_EQ(vt.CellAt(0, 0).bg, ExpectedColour(caps.colours, 4));
  EXPECT_EQ(vt.CellAt(30, 100).bg, ExpectedColour(caps.colours, 4));
  EXPECT_EQ(vt.CellAt(15, 9).bg, ExpectedColour(caps.colours, 4));
  EXPECT_EQ(vt.CellAt(15, 10).bg, ExpectedColour(caps.colours, 1));

  // The graphics screen has a black border whatever the border colour.
  screen.mode = kGraphicsMode;
  vt.Feed(renderer.Update(screen, 31, 101));
  EXPECT_EQ(vt.CellAt(0, 0).bg, ExpectedColour(caps.colours, 0));
}

TEST(Renderer, TooSmallATerminalGetsAMessageAndThenAFullRedraw) {
  const TerminalCaps caps = Caps("xterm-256color");
  Renderer renderer(caps);
  Screen screen;
  for (Cell& cell : screen.cells) cell = Cell{'@', 14, 1, false};
  VtScreen vt(20, 60);
  vt.Feed(renderer.Update(screen, 20, 60));
  EXPECT_EQ(vt.RowText(8), "                  This terminal is 60x20;                   ");
  EXPECT_EQ(vt.RowText(9), "                    ironmaw needs 80x25.                    ");
  EXPECT_EQ(vt.RowText(10), "          Make it 80x25, or run: ironmaw --window           ");
  EXPECT_EQ(vt.CellAt(9, 30).bg, VtScreen::Default());
  EXPECT_EQ(vt.Text().find('@'), std::string::npos);
  // Narrower: the message wraps or shortens, and the terminal's own size is always whole.
  struct Small {
    int rows;
    int columns;
    std::vector<std::string> text;  // the rows that are not blank, trimmed
  };
  const Small smalls[] = {
      {3, 20, {"This terminal is", "20x3;", "ironmaw needs 80x25."}},
      {4, 15, {"This terminal", "is 15x4;", "ironmaw needs", "80x25."}},
      {2, 21, {"21x2; ironmaw needs", "80x25."}},
      {1, 12, {"12x1 < 80x25"}},
      {1, 10, {"10x1"}},
      {2, 3, {"3x2"}},
      {1, 2, {"2x"}},
  };
  for (const Small& small : smalls) {
    VtScreen tiny(small.rows, small.columns);
    Renderer tinyRenderer(caps);
    tiny.Feed(tinyRenderer.Update(screen, small.rows, small.columns));
    std::vector<std::string> shown;
    for (int row = 0; row < small.rows; ++row) {
      std::string text = tiny.RowText(row);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) shown.push_back(text);
    }
    EXPECT_EQ(shown, small.text) << small.columns << "x" << small.rows;
  }

  vt.Resize(25, 80);
  vt.Feed(renderer.Update(screen, 25, 80));
  EXPECT_EQ(Compare(vt, screen, caps.colours), "");
}

TEST(Renderer, BottomRightCellOnATerminalThatWrapsAtOnce) {
  TerminalCaps caps = Caps("xterm-256color");
  Screen screen;
  screen.At(kRows, kColumns).ch = 'z';
  screen.At(kRows, kColumns - 1).ch = 'y';
  // With the newline glitch (xterm and nearly all others) the last cell is safe to write.
  {
    Renderer renderer(caps);
    VtScreen vt(kRows, kColumns);
    vt.Feed(renderer.Update(screen, kRows, kColumns));
    EXPECT_EQ(vt.CellAt(kRows - 1, kColumns - 1).text, "z");
    EXPECT_EQ(vt.CellAt(0, 0).text, " ");
  }
  // Without it and without a way to switch wrapping off, the last cell is left alone rather
  // than scroll the whole screen.
  caps.newlineGlitch = false;
  caps.disableAutoWrap.clear();
  Renderer renderer(caps);
  const std::string bytes = renderer.Update(screen, kRows, kColumns);
  EXPECT_NE(bytes.find('y'), std::string::npos);
  EXPECT_EQ(bytes.find('z'), std::string::npos);
}

TEST(Renderer, GraphicsScreenAsBrailleOrPlainCharacters) {
  Screen screen;
  screen.mode = kGraphicsMode;
  // A horizontal line through cell (1, 1), a vertical one through cell (1, 2), the top-left
  // pixel of cell (1, 3), and a printed character in cell (1, 4).
  for (int x = 0; x < 8; ++x) screen.picture.Set(x, 3, 1);
  for (int y = 0; y < 8; ++y) screen.picture.Set(12, y, 1);
  screen.picture.Set(16, 0, 1);
  screen.At(1, 4) = Cell{'7', 1, 0, true};
  for (int x = 24; x < 32; ++x) screen.picture.Set(x, 0, 1);  // pixels under the character

  const TerminalCaps caps = Caps("xterm-256color");
  Renderer renderer(caps);
  renderer.SetCellPicture(CellPicture::kBraille);
  VtScreen vt(kRows, kColumns);
  vt.Feed(renderer.Update(screen, kRows, kColumns));
  // Dot rows of two pixel rows: row 3 is the second dot row, dots 2 and 5.
  EXPECT_EQ(vt.CellAt(0, 0).text, "\u2812");
  // Column 12 is the right half: dots 4, 5, 6 and 8.
  EXPECT_EQ(vt.CellAt(0, 1).text, "\u28b8");
  EXPECT_EQ(vt.CellAt(0, 2).text, "\u2801");
  EXPECT_EQ(vt.CellAt(0, 3).text, "7");
  EXPECT_EQ(vt.CellAt(0, 4).text, " ");
  EXPECT_EQ(vt.CellAt(0, 0).fg, ExpectedColour(caps.colours, 15));
  EXPECT_EQ(vt.CellAt(0, 0).bg, ExpectedColour(caps.colours, 0));

  renderer.SetCellPicture(CellPicture::kAscii);
  renderer.Invalidate();
  vt.Feed(renderer.Update(screen, kRows, kColumns));
  EXPECT_EQ(vt.RowText(0).substr(0, 5), "-|.7 ");
}

}  // namespace
}  // namespace ironmaw
