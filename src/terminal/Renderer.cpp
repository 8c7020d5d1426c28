#include "terminal/Renderer.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "display/NearestColour.h"
#include "display/Palette.h"
#include "display/TextCells.h"
#include "display/Utf8.h"

namespace ironmaw {
namespace {

// PC colours 0-7 (black, blue, green, cyan, red, magenta, brown, grey) in the terminal's order
// (black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<int, 8> kToTerminal = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::int32_t kDirectFlag = 0x1000000;

std::string DirectColour(int selector, std::int32_t colour) {
  char text[32];
  std::snprintf(text, sizeof text, "\x1b[%d;2;%d;%d;%dm", selector, (colour >> 16) & 0xff,
                (colour >> 8) & 0xff, colour & 0xff);
  return text;
}

// What a cleared terminal shows in every cell.
constexpr TermCell kCleared{U' ', TermCell::kAny, TermCell::kDefault};

bool IsBlank(const TermCell& cell) {
  return cell.ch == U' ';
}

}  // namespace

int TerminalColour(int colour) {
  return kToTerminal[static_cast<std::size_t>(colour & 7)] + (colour & 8);
}

TermCell Renderer::Look(int fg, int bg, char32_t ch) const {
  // Neighbouring cells mostly share their colours: the last pair's look is kept.
  if (fg != lookFg_ || bg != lookBg_) {
    lookFg_ = fg;
    lookBg_ = bg;
    lookOfColours_ = LookOfColours(fg, bg);
  }
  TermCell cell = lookOfColours_;
  cell.ch = ch;
  if (IsBlank(cell)) {
    // A blank shows only its background.
    cell.fg = TermCell::kAny;
    cell.bold = false;
    cell.blink = false;
  }
  return cell;
}

TermCell Renderer::LookOfColours(int fg, int bg) const {
  TermCell cell;
  cell.blink = fg >= 16;
  fg &= 15;
  bg &= 15;
  switch (caps_.colours) {
    case ColourDepth::kDirect:
      cell.fg = kDirectFlag | static_cast<std::int32_t>(PaletteRgb(fg));
      cell.bg = kDirectFlag | static_cast<std::int32_t>(PaletteRgb(bg));
      break;
    case ColourDepth::kPalette256:
      cell.fg = PcColoursIn256()[static_cast<std::size_t>(fg)];
      cell.bg = PcColoursIn256()[static_cast<std::size_t>(bg)];
      break;
    case ColourDepth::kSixteen:
      cell.fg = TerminalColour(fg);
      cell.bg = TerminalColour(bg);
      break;
    case ColourDepth::kEight:
      // Eight colours: the bright half of the palette through bold; a bright background (only
      // the border can have one) shows as its dark counterpart.
      cell.fg = TerminalColour(fg & 7);
      cell.bg = TerminalColour(bg & 7);
      cell.bold = fg >= 8;
      break;
    case ColourDepth::kNone:
      cell.bold = fg >= 8;
      break;
  }
  return cell;
}

GridPlace PlaceGrid(int rows, int columns) {
  if (rows < kRows || columns < kColumns) return {};
  return GridPlace{(rows - kRows) / 2, (columns - kColumns) / 2};
}

namespace {

// `text` broken into lines of at most `width` characters at its spaces; a word longer than a
// line is broken inside.
std::vector<std::string> Wrap(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) <= width) {
      line += ' ' + word;
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    while (static_cast<int>(word.size()) > width) {
      lines.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    line = std::move(word);
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

std::vector<TermCell> Renderer::MessageFrame(int rows, int columns) {
  std::vector<TermCell> frame(static_cast<std::size_t>(rows * columns), kCleared);
  // The longest form that fits, wrapped to the width: the terminal's own size comes whole in
  // every form, down to that size alone. The longer forms also say how to go on.
  const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
  const std::string needs = std::to_string(kColumns) + "x" + std::to_string(kRows);
  const std::string goOn = "Make it " + needs + ", or run: ironmaw --window";
  const std::vector<std::vector<std::string>> forms = {
      {"This terminal is " + size + ";", "ironmaw needs " + needs + ".", goOn},
      {size + "; ironmaw needs " + needs + ".", goOn},
      {"This terminal is " + size + ";", "ironmaw needs " + needs + "."},
      {size + "; ironmaw needs " + needs + "."},
      {size + " < " + needs},
      {size},
  };
  std::vector<std::string> lines;
  for (const std::vector<std::string>& form : forms) {
    lines.clear();
    for (const std::string& paragraph : form) {
      for (std::string& line : Wrap(paragraph, columns)) lines.push_back(std::move(line));
    }
    if (static_cast<int>(lines.size()) <= rows) break;
  }
  const int count = std::min(static_cast<int>(lines.size()), rows);
  const int top = (rows - count) / 2;
  for (int i = 0; i < count; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int length = static_cast<int>(line.size());
    const int left = (columns - length) / 2;
    for (int k = 0; k < length; ++k) {
      frame[static_cast<std::size_t>((top + i) * columns + left + k)] =
          TermCell{static_cast<char32_t>(line[static_cast<std::size_t>(k)]), TermCell::kDefault,
                   TermCell::kDefault};
    }
  }
  return frame;
}

TermCell Renderer::BorderCell(const Screen& screen) const {
  // The graphics screen has a black border.
  return Look(0, screen.mode == kGraphicsMode ? 0 : screen.border, U' ');
}

TermCell Renderer::GridCell(const Screen& screen, int row, int column) const {
  const Cell& cell = screen.At(row, column);
  const bool printable = cell.ch >= 0x20 && cell.ch < 0x7f;
  if (screen.mode != kGraphicsMode) {
    return Look(cell.fg, cell.bg, printable ? static_cast<char32_t>(cell.ch) : U' ');
  }
  // The graphics screen: white on black; a printed character shows as itself.
  char32_t ch = U' ';
  if (cell.text) {
    ch = printable ? static_cast<char32_t>(cell.ch) : U' ';
  } else if (!pictureElsewhere_) {
    ch = cellPicture_ == CellPicture::kBraille
             ? BrailleCell(screen.picture, row, column)
             : static_cast<char32_t>(AsciiCell(screen.picture, row, column));
    if (ch == 0x2800) ch = U' ';
  }
  return Look(15, 0, ch);
}

const TermCell& Renderer::ShownAt(int row, int column) const {
  if (!place_.Fits()) return shown_[static_cast<std::size_t>(row * columns_ + column)];
  const int gridRow = row - place_.top;
  const int gridColumn = column - place_.left;
  if (gridRow < 0 || gridRow >= kRows || gridColumn < 0 || gridColumn >= kColumns) {
    return surroundShown_;
  }
  return shown_[static_cast<std::size_t>(gridRow * kColumns + gridColumn)];
}

// Whether `cell` can be written with the attributes now in force and look right.
static bool FitsLook(const TermCell& cell, const TermCell& look) {
  if (cell.bg != look.bg) return false;
  if (IsBlank(cell)) return true;
  return cell.fg == look.fg && cell.bold == look.bold && cell.blink == look.blink;
}

void Renderer::SetLook(const TermCell& target, std::string& out) {
  // Most cells look like the one before them: nothing to send (what the rest would find).
  if (lookKnown_ && FitsLook(target, look_)) return;
  const bool blank = IsBlank(target);
  const bool reset = !lookKnown_ || (!blank && look_.bold && !target.bold) ||
                     (!blank && look_.blink && !target.blink) ||
                     (target.fg == TermCell::kDefault && look_.fg != TermCell::kDefault) ||
                     (target.bg == TermCell::kDefault && look_.bg != TermCell::kDefault);
  if (reset) {
    out += caps_.resetAttributes;
    look_ = TermCell{};
    lookKnown_ = true;
  }
  if (!blank && target.bold && !look_.bold) {
    out += caps_.bold;
    look_.bold = true;
  }
  if (!blank && target.blink && !look_.blink) {
    out += caps_.blink;
    look_.blink = true;
  }
  if (target.fg >= 0 && target.fg != look_.fg) {
    out += ColourBytes(true, target.fg);
    look_.fg = target.fg;
  }
  if (target.bg >= 0 && target.bg != look_.bg) {
    out += ColourBytes(false, target.bg);
    look_.bg = target.bg;
  }
}

const std::string& Renderer::ColourBytes(bool foreground, std::int32_t colour) {
  auto& known = foreground ? foregroundBytes_ : backgroundBytes_;
  for (const auto& [number, bytes] : known) {
    if (number == colour) return bytes;
  }
  std::string bytes =
      (colour & kDirectFlag)
          ? DirectColour(foreground ? 38 : 48, colour)
          : WithParameters(foreground ? caps_.setForeground : caps_.setBackground, colour);
  return known.emplace_back(colour, std::move(bytes)).second;
}

void Renderer::PutCell(int row, int column, const TermCell& cell, std::string& out) {
  if (cursorRow_ != row || cursorColumn_ != column) {
    const std::string move = WithParameters(caps_.cursorAddress, row, column);
    // A short run of unchanged cells on the way costs fewer bytes than a cursor move.
    bool rewritten = false;
    if (cursorRow_ == row && cursorColumn_ >= 0 && cursorColumn_ < column && lookKnown_) {
      std::size_t bytes = 0;
      bool fits = true;
      for (int c = cursorColumn_; c < column && fits; ++c) {
        const TermCell& gap = ShownAt(row, c);
        fits = FitsLook(gap, look_);
        bytes += Utf8Length(gap.ch);
      }
      if (fits && bytes < move.size()) {
        for (int c = cursorColumn_; c < column; ++c) {
          AppendUtf8(ShownAt(row, c).ch, out);
        }
        rewritten = true;
      }
    }
    if (!rewritten) out += move;
  }
  if (!lookKnown_ || !FitsLook(cell, look_)) SetLook(cell, out);
  if (cell.ch < 0x80) {
    out.push_back(static_cast<char>(cell.ch));
  } else {
    AppendUtf8(cell.ch, out);
  }
  cursorRow_ = row;
  cursorColumn_ = column + 1;
  // After the last column the cursor waits to wrap; where it goes next is not to be relied on.
  if (cursorColumn_ >= columns_) cursorRow_ = -1;
}

std::string Renderer::Update(const Screen& screen, int rows, int columns) {
  std::string out;
  if (!valid_ || rows != rows_ || columns != columns_) {
    out.reserve(4096);  // a whole text screen and its colours, without growing on the way
    rows_ = rows;
    columns_ = columns;
    place_ = PlaceGrid(rows, columns);
    out += caps_.resetAttributes;
    out += caps_.clearScreen;
    look_ = TermCell{};
    lookKnown_ = true;
    // What a cleared terminal shows: the grid's cells and one for all around it, or every
    // cell of a terminal too small for the grid. A new vector rather than assign(): the
    // memory of a larger size is given back.
    const int cells = place_.Fits() ? kRows * kColumns : rows * columns;
    shown_ = std::vector<TermCell>(static_cast<std::size_t>(cells), kCleared);
    surroundShown_ = kCleared;
    cursorRow_ = 0;
    cursorColumn_ = 0;
    valid_ = true;
  }
  // Writing the bottom-right cell scrolls a terminal that wraps at once after the last column,
  // unless wrapping can be switched off (the device does so at start).
  const bool lastCellScrolls =
      caps_.autoMargins && !caps_.newlineGlitch && caps_.disableAutoWrap.empty();
  auto put = [&](int row, int column, const TermCell& want, TermCell& shown) {
    if (want == shown) return;
    if (lastCellScrolls && row == rows - 1 && column == columns - 1) return;
    PutCell(row, column, want, out);
    shown = want;
  };

  if (!place_.Fits()) {
    const std::vector<TermCell> frame = MessageFrame(rows, columns);
    for (std::size_t i = 0; i < frame.size(); ++i) {
      put(static_cast<int>(i) / columns, static_cast<int>(i) % columns, frame[i], shown_[i]);
    }
    return out;
  }
  // Everything around the grid is one cell, the border; it is drawn only when it changed.
  // Cells go row by row, so that a run of changes along a row needs no cursor moves.
  const TermCell border = BorderCell(screen);
  const bool borderChanged = !(border == surroundShown_);
  for (int row = 0; row < rows; ++row) {
    const int gridRow = row - place_.top;
    const bool inGridRows = gridRow >= 0 && gridRow < kRows;
    if (!inGridRows && !borderChanged) continue;
    for (int column = 0; column < columns; ++column) {
      const int gridColumn = column - place_.left;
      if (inGridRows && gridColumn >= 0 && gridColumn < kColumns) {
        put(row, column, GridCell(screen, gridRow + 1, gridColumn + 1),
            shown_[static_cast<std::size_t>(gridRow * kColumns + gridColumn)]);
      } else if (borderChanged) {
        TermCell shown = surroundShown_;
        put(row, column, border, shown);
      } else if (gridColumn < 0) {
        column = place_.left - 1;  // on to the grid
      } else {
        break;  // nothing more on this row
      }
    }
  }
  surroundShown_ = border;
  return out;
}

}  // namespace ironmaw
