/*
 * Turns the terminal's replies into a decision on how to draw the graphics screen, then into the
 * bytes that draw it. GraphicsAnswers::Take gathers facts reply by reply; ChoosePictureForm weighs
 * them against the command line's choice, and PictureCell settles the pixel size. PictureBytes
 * then needs that form and size. The functions hold no state, so whatever is learned from the
 * replies sits in GraphicsAnswers.
 */
#include "terminal/GraphicsQuery.h"

#include <algorithm>
#include <vector>

#include "terminal/PictureEncoding.h"
#include "terminal/TerminalCaps.h"

namespace ironmaw {
namespace {

constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;
constexpr int kAssumedKittyCellWidth = 8;
constexpr int kAssumedKittyCellHeight = 16;

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The numbers of a reply "ESC [ ? a ; b ; c c" or "ESC [ a ; b t" from `from` to the final
// byte; a missing number is -1, and a number is never taken above 100000.
std::vector<int> ReplyNumbers(std::string_view reply, std::size_t from) {
  std::vector<int> numbers;
  int n = -1;
  // Stops one short of the end, which leaves out the final byte.
  for (std::size_t i = from; i + 1 < reply.size(); ++i) {
    const char ch = reply[i];
    if (ch >= '0' && ch <= '9') {
      // Capping after each digit keeps the next multiplication by 10 far from overflow, however
      // long the number.
      n = std::min((n < 0 ? 0 : n) * 10 + (ch - '0'), 100000);
    } else if (ch == ';') {
      numbers.push_back(n);
      n = -1;
    }
  }
  numbers.push_back(n);
  return numbers;
}

}  // namespace

void GraphicsAnswers::Take(std::string_view reply) {
  if (reply.empty()) return;
  if (StartsWith(reply, "\x1b_G")) {
    kitty = kitty || reply.find(";OK") != std::string_view::npos;
  } else if (StartsWith(reply, "\x1b[?") && reply.back() == 'c') {
    attributes = true;
    for (int n : ReplyNumbers(reply, 3)) sixel = sixel || n == 4;
  } else if (StartsWith(reply, "\x1b[6;") && reply.back() == 't') {
    // Reading from index 2 keeps the leading 6 as numbers[0]: "ESC [ 6 ; 20 ; 10 t" gives 6, 20,
    // 10, the height before the width.
    const std::vector<int> numbers = ReplyNumbers(reply, 2);
    if (numbers.size() == 3 && numbers[1] > 0 && numbers[2] > 0) {
      cellHeight = numbers[1];
      cellWidth = numbers[2];
    }
  }
}

bool InsideMultiplexer(std::string_view term, const char* tmux, const char* sty) {
  // A variable set to an empty string counts as unset.
  return (tmux != nullptr && *tmux != '\0') || (sty != nullptr && *sty != '\0') ||
         StartsWith(term, "tmux") || StartsWith(term, "screen");
}

PictureForm ChoosePictureForm(GraphicsChoice choice, const GraphicsAnswers& answers, bool utf8) {
  switch (choice) {
    case GraphicsChoice::kKitty:
      return PictureForm::kKitty;
    case GraphicsChoice::kSixel:
      return PictureForm::kSixel;
    case GraphicsChoice::kBraille:
      return PictureForm::kBraille;
    case GraphicsChoice::kAscii:
      return PictureForm::kAscii;
    case GraphicsChoice::kAuto:
      break;
  }
  // Only kAuto gets here; kitty wins when both were offered.
  if (answers.kitty) return PictureForm::kKitty;
  if (answers.sixel) return PictureForm::kSixel;
  return utf8 ? PictureForm::kBraille : PictureForm::kAscii;
}

CellPicture CellsFor(PictureForm form, bool utf8) {
  return form == PictureForm::kAscii || (!utf8 && form != PictureForm::kBraille)
             ? CellPicture::kAscii
             : CellPicture::kBraille;
}

CellPixels PictureCell(CellPixels measured, PictureForm form) {
  const bool kitty = form == PictureForm::kKitty;
  CellPixels cell = measured;
  // One bad dimension discards both, so a measured width is never paired with an assumed height.
  if (cell.width <= 0 || cell.height <= 0) {
    cell = kitty ? CellPixels{kAssumedKittyCellWidth, kAssumedKittyCellHeight}
                 : CellPixels{kAssumedCellWidth, kAssumedCellHeight};
  }
  cell.width = std::min(cell.width, kMaxCellWidth);
  cell.height = std::min(cell.height, kMaxCellHeight);
  return cell;
}

bool PictureFits(PictureForm form, GridPlace place) {
  return place.Fits() && (form == PictureForm::kKitty || form == PictureForm::kSixel);
}

// Any form but kKitty is drawn as sixel here, so call it only for a form that PictureFits accepts.
std::string PictureBytes(const Picture& picture, PictureForm form, CellPixels cell, GridPlace place,
                         const std::string& cursorAddress) {
  const int width = kColumns * cell.width;
  std::string out = WithParameters(cursorAddress, place.top, place.left);
  if (form == PictureForm::kKitty) {
    out += KittyShowPicture(
        picture, KittyPlacement{width, kRows * cell.height, kColumns, kRows, kKittyImageId});
    return out;
  }
  constexpr int kSixelRows = kRows - 1;
  // With 20-pixel cells the picture is 24 * 20 = 480 pixels high, 80 sixel bands.
  out += SixelPicture(picture, width, kSixelRows * cell.height, kSixelRows * kCellPixels);
  return out;
}

}  // namespace ironmaw
