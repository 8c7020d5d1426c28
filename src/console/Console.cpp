/*
 * Keeps the screen in memory as character cells plus, in graphics mode, a picture, and applies the
 * rules for wrapping, zones and scrolling. Text goes from Print to WriteChar, which calls LineEnd
 * at a full row, and that scrolls the text area when no row is left. These steps change only
 * memory and set dirty_; Flush hands the screen to the device when dirty_ is set, from PollKey
 * with an empty queue, WaitForKey and Sleep. Pixels are allocated when first needed, so a blank
 * picture costs none.
 */
#include "console/Console.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "console/Font.h"
#include "console/Numbers.h"

namespace ironmaw {
namespace {

void CheckRange(const char* operation, const char* what, int value, int low, int high) {
  if (value < low || value > high) {
    throw std::out_of_range(std::string(operation) + ": " + what + " " + std::to_string(value) +
                            " is outside " + std::to_string(low) + " to " + std::to_string(high));
  }
}

}  // namespace

int Picture::Index(int x, int y) {
  if (!Inside(x, y)) {
    throw std::out_of_range("Picture: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") is outside the 640x200 picture");
  }
  // Without the check, x = 640 in row 0 would land on pixel (0, 1) instead of failing.
  return y * kPixelWidth + x;
}

namespace {

// What Data() shows of a picture that has no pixels of its own: never written, so that the
// system maps it to its one page of zeros.
std::array<std::uint8_t, kPixelWidth * kPixelHeight> blankPixels{};

}  // namespace

Picture::Picture(const Picture& other)
    : pixels_(other.pixels_ ? std::make_unique<Pixels>(*other.pixels_) : nullptr) {}

Picture& Picture::operator=(const Picture& other) {
  if (!other.pixels_) {
    pixels_.reset();
  } else if (pixels_) {
    *pixels_ = *other.pixels_;
  } else {
    pixels_ = std::make_unique<Pixels>(*other.pixels_);
  }
  return *this;
}

void Picture::Allocate() {
  // make_unique zeroes the array, so a new picture matches what blankPixels showed before.
  pixels_ = std::make_unique<Pixels>();
}

const std::uint8_t* Picture::Data() const {
  return pixels_ ? pixels_->data() : blankPixels.data();
}

std::uint8_t* Picture::Data() {
  if (!pixels_) Allocate();
  return pixels_->data();
}

bool operator==(const Picture& a, const Picture& b) {
  // Two pictures without pixels are equal at once; one without pixels also equals an allocated one
  // that is all zeros.
  if (!a.pixels_ && !b.pixels_) return true;
  return std::memcmp(a.Data(), b.Data(), kPixelWidth * kPixelHeight) == 0;
}

int Picture::CountWhite() const {
  if (!pixels_) return 0;
  return static_cast<int>(std::count(pixels_->begin(), pixels_->end(), std::uint8_t{1}));
}

Console::Console(Device& device) : device_(device) {
  screen_.cells.fill(BlankCell());
}

// Takes the current colours, so clearing and scrolling fill with the background set last.
Cell Console::BlankCell() const {
  return Cell{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_),
              false};
}

void Console::ClearScreen() {
  screen_.cells.fill(BlankCell());
  if (screen_.mode == kGraphicsMode) {
    screen_.picture.Clear();
    ++pictureResets_;
  }
  row_ = 1;
  column_ = 1;
  dirty_ = true;
}

void Console::SetColors(int foreground, int background, int border) {
  CheckRange("SetColors", "foreground", foreground, 0, 31);
  CheckRange("SetColors", "background", background, 0, 7);
  CheckRange("SetColors", "border", border, 0, 15);
  // Reached only when all three values are in range, so a bad one changes nothing. The new colours
  // apply to cells written later; only the border shows at once, hence dirty_ for it alone.
  foreground_ = foreground;
  background_ = background;
  if (screen_.border != border) {
    screen_.border = border;
    dirty_ = true;
  }
}

void Console::MoveCursor(int row, int column) {
  CheckRange("MoveCursor", "row", row, 1, kRows);
  CheckRange("MoveCursor", "column", column, 1, kColumns);
  row_ = row;
  column_ = column;
}

void Console::PrintText(std::string_view text) {
  Print(text);
}

void Console::PrintLine(std::string_view text) {
  Print(text);
  LineEnd();
}

void Console::PrintNumber(int value) {
  Print(PrintForm(value));
}

void Console::PrintNumberLine(int value) {
  Print(PrintForm(value));
  LineEnd();
}

void Console::PrintNumberZoned(int value) {
  Print(PrintForm(value));
  const int blanks = 14 - ((column_ - 1) % 14);
  const int left = kColumns - (column_ - 1);
  // A zone is used only if all its 14 columns fit. From column 4, 11 blanks lead to column 15;
  // from column 60, 11 + 14 exceeds the 21 left, so the next row starts.
  if (blanks + 14 <= left) {
    for (int i = 0; i < blanks; ++i) WriteChar(' ');
  } else {
    LineEnd();
  }
}

void Console::TabToColumn(int column) {
  // Columns past 80 wrap round, so 81 means 1, and anything below 1 counts as 1.
  const int target = column < 1 ? 1 : ((column - 1) % kColumns) + 1;
  if (column_ > target) LineEnd();
  while (column_ < target) WriteChar(' ');
}

void Console::SetScreenMode(int mode) {
  if (mode != kTextMode && mode != kGraphicsMode) {
    throw std::out_of_range("SetScreenMode: mode " + std::to_string(mode) + " is not 0 or 2");
  }
  if (mode == screen_.mode) return;
  screen_.mode = mode;
  // Each mode starts with its own default colours: light grey on black for text, colour 1
  // (white) on black for graphics.
  foreground_ = mode == kTextMode ? 7 : 1;
  background_ = 0;
  // ClearScreen clears the picture only in graphics mode, so leaving that mode needs this clear.
  // The colours are set first because ClearScreen fills with them.
  screen_.picture.Clear();
  ++pictureResets_;
  ClearScreen();
}

void Console::Print(std::string_view text) {
  // Fit rule: an item that does not fit in the rest of the row starts on the next one.
  const int left = kColumns - (column_ - 1);
  // At column 78 a four-character text moves down whole. At column 1 a longer text stays and is
  // broken by WriteChar.
  if (static_cast<int>(text.size()) > left && column_ != 1) LineEnd();
  for (char ch : text) WriteChar(ch);
}

void Console::WriteChar(char ch) {
  // After column 80 the cursor rests at 81 and the row ends only with the next character. So row
  // 25 can be filled without scrolling, and PrintLine of 80 characters moves down one row, not
  // two.
  if (column_ > kColumns) LineEnd();
  Cell& cell = screen_.At(row_, column_);
  cell = BlankCell();
  cell.ch = ch;
  if (screen_.mode == kGraphicsMode) {
    cell.text = true;
    DrawGlyph(row_, column_, ch);
  }
  ++column_;
  dirty_ = true;
}

void Console::LineEnd() {
  column_ = 1;
  if (row_ < kTextAreaRows) {
    ++row_;
    return;
  }
  // On row 24, and on row 25 (which itself never moves), the text area scrolls.
  row_ = kTextAreaRows;
  ScrollTextArea();
}

void Console::ScrollTextArea() {
  auto& cells = screen_.cells;
  // Rows 2 to 24 move up one; row 25 is left alone.
  std::copy(cells.begin() + kColumns, cells.begin() + kTextAreaRows * kColumns, cells.begin());
  std::fill(cells.begin() + (kTextAreaRows - 1) * kColumns,
            cells.begin() + kTextAreaRows * kColumns, BlankCell());
  if (screen_.mode == kGraphicsMode) {
    std::uint8_t* pixels = screen_.picture.Data();
    constexpr int kTextAreaPixelRows = kTextAreaRows * kCellPixels;
    // Source and destination overlap, which memmove allows.
    std::memmove(pixels, pixels + kCellPixels * kPixelWidth,
                 static_cast<size_t>((kTextAreaPixelRows - kCellPixels) * kPixelWidth));
    std::memset(pixels + (kTextAreaPixelRows - kCellPixels) * kPixelWidth, 0,
                static_cast<size_t>(kCellPixels * kPixelWidth));
  }
  dirty_ = true;
}

void Console::DrawGlyph(int row, int column, char ch) {
  const Glyph8& glyph = GlyphFor(static_cast<unsigned char>(ch));
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int dy = 0; dy < kCellPixels; ++dy) {
    for (int dx = 0; dx < kCellPixels; ++dx) {
      // Bit 7 is the leftmost pixel. Zero bits are written too, so a character wipes out any
      // drawing beneath its cell.
      screen_.picture.Set(x0 + dx, y0 + dy, (glyph[dy] >> (7 - dx)) & 1);
    }
  }
}

KeyString Console::PollKey() {
  if (keys_.empty()) {
    // Shows pending output before asking for keys; the timeout of 0 asks without waiting. Keys
    // already queued are returned without a Flush.
    Flush();
    device_.ReadKeys(keys_, 0.0);
  }
  if (keys_.empty()) return {};
  KeyString key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void Console::ExpectKeys(const std::vector<KeyString>& keys) {
  if (keys == expected_) return;
  expected_ = keys;
  device_.Expect(expected_);
}

void Console::WaitForKey() {
  // ReadKeys may return without a key, hence the loop. The key stays queued for PollKey.
  while (keys_.empty()) {
    Flush();
    device_.ReadKeys(keys_, std::nullopt);
  }
}

float Console::SecondsSinceMidnight() {
  // The time of day to hundredths of a second, then rounded to single precision.
  const long double hundredths = std::floor(static_cast<long double>(device_.TimeOfDay()) * 100);
  return static_cast<float>(hundredths / 100);
}

void Console::Sleep(double seconds) {
  Flush();
  device_.Sleep(seconds);
}

void Console::Flush() {
  if (!dirty_) return;
  dirty_ = false;
  device_.Present(screen_);
}

}  // namespace ironmaw
