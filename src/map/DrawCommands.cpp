#include "map/DrawCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace ironmaw {
namespace {

// Height-to-width ratio of a pixel of the 640x200 screen, used by rotated moves.
constexpr double kAspect = 107.0 / 256.0;

// Outside codes of a point against the viewport.
constexpr int kLeft = 1;
constexpr int kRight = 2;
constexpr int kAbove = 4;
constexpr int kBelow = 8;

std::int16_t Wrap16(long value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

int OutsideCode(const PenState& pen, long x, long y) {
  int code = 0;
  if (x < pen.viewX1) code |= kLeft;
  if (x > pen.viewX2) code |= kRight;
  if (y < pen.viewY1) code |= kAbove;
  if (y > pen.viewY2) code |= kBelow;
  return code;
}

// Floor of a / 2 for any sign.
long long HalfDown(long long a) {
  return a >= 0 ? a / 2 : -((-a + 1) / 2);
}

// Moves the outside end (xo, yo) of a line onto the border `side` of the viewport, keeping the
// line's slope. The other end is (xi, yi). For the upper and lower sides the same steps run with
// x and y exchanged.
void MoveOntoBorder(const PenState& pen, int code, long long& xo, long long& yo, long long xi,
                    long long yi) {
  const bool vertical = (code & (kLeft | kRight)) == 0;
  long long side;
  if (code & kLeft) {
    side = pen.viewX1;
  } else if (code & kRight) {
    side = pen.viewX2;
  } else if (code & kAbove) {
    side = pen.viewY1;
  } else {
    side = pen.viewY2;
  }
  long long& along = vertical ? yo : xo;  // the coordinate that becomes `side`
  long long& across = vertical ? xo : yo;
  const long long alongInside = vertical ? yi : xi;
  const long long acrossInside = vertical ? xi : yi;
  // The two ends cannot share this side (the line would have been dropped), so the divisor is
  // never 0.
  const long long span = alongInside - along;
  const long long q = (acrossInside - across) / span;
  const long long r = (acrossInside - across) % span;
  const long long k = side - along;
  long long t = 2 * r * k / span;
  if (t >= 0) t += 1;
  t = HalfDown(t);
  across = across + q * k + t;
  along = side;
}

// Clips the line from (xa, ya) to (xb, yb) to the viewport. Returns false when nothing of it
// remains.
bool ClipLine(const PenState& pen, long long& xa, long long& ya, long long& xb, long long& yb) {
  // Each end is moved at most once for each axis before the line is either inside or dropped,
  // so a handful of rounds always suffices; the bound only guards against an endless loop.
  for (int round = 0; round < 16; ++round) {
    const int codeA = OutsideCode(pen, static_cast<long>(xa), static_cast<long>(ya));
    const int codeB = OutsideCode(pen, static_cast<long>(xb), static_cast<long>(yb));
    if ((codeA | codeB) == 0) return true;
    if ((codeA & codeB) != 0) return false;
    if (codeB != 0) {
      MoveOntoBorder(pen, codeB, xb, yb, xa, ya);
    } else {
      MoveOntoBorder(pen, codeA, xa, ya, xb, yb);
    }
  }
  return false;
}

void DrawLine(Picture& picture, const PenState& pen, long long xa, long long ya, long long xb,
              long long yb, std::uint8_t colour, std::vector<DrawnLine>* lines) {
  if (!ClipLine(pen, xa, ya, xb, yb)) return;
  if (lines != nullptr) {
    lines->push_back({static_cast<int>(xa), static_cast<int>(ya), static_cast<int>(xb),
                      static_cast<int>(yb), colour != 0});
  }
  if (xb < xa) {
    std::swap(xa, xb);
    std::swap(ya, yb);
  }
  int x = static_cast<int>(xa);
  int y = static_cast<int>(ya);
  const int dx = static_cast<int>(xb - xa);
  const int a = static_cast<int>(yb >= ya ? yb - ya : ya - yb);
  const int sy = yb >= ya ? 1 : -1;
  if (a < dx) {
    // Shallow: one pixel per column; the row steps once the exact line has passed a quarter
    // pixel beyond the current one.
    int d = 4 * a - dx;
    for (int i = 0; i <= dx; ++i) {
      picture.Set(x, y, colour);
      if (d < 0) {
        d += 4 * a;
      } else {
        d += 4 * (a - dx);
        y += sy;
      }
      ++x;
    }
  } else if (dx == 0) {
    for (int i = 0; i <= a; ++i) {
      picture.Set(x, y, colour);
      y += sy;
    }
  } else {
    // Steep: one pixel per row, the same rule with rows and columns exchanged.
    int d = 4 * dx - a;
    for (int i = 0; i <= a; ++i) {
      picture.Set(x, y, colour);
      if (d < 0) {
        d += 4 * dx;
      } else {
        d += 4 * (dx - a);
        ++x;
      }
      y += sy;
    }
  }
}

// Fills the 4-connected area of pixels that are not `border` around (x, y) with `fill`, inside
// the viewport.
void Fill(Picture& picture, const PenState& pen, int x, int y, std::uint8_t fill,
          std::uint8_t border) {
  const int x1 = std::max<int>(pen.viewX1, 0);
  const int y1 = std::max<int>(pen.viewY1, 0);
  const int x2 = std::min<int>(pen.viewX2, kPixelWidth - 1);
  const int y2 = std::min<int>(pen.viewY2, kPixelHeight - 1);
  if (x < x1 || x > x2 || y < y1 || y > y2) return;
  // With two colours every pixel that is not of the border colour already has the other one:
  // a fill colour unlike the border changes nothing.
  if (fill != border) return;
  if (picture.Get(x, y) == border) return;
  // Scan-line fill: each span is coloured as soon as it is found, so it is never found again.
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    if (picture.Get(sx, sy) == border) continue;
    int left = sx;
    while (left > x1 && picture.Get(left - 1, sy) != border) --left;
    int right = sx;
    while (right < x2 && picture.Get(right + 1, sy) != border) ++right;
    for (int i = left; i <= right; ++i) picture.Set(i, sy, fill);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < y1 || ny > y2) continue;
      bool inRun = false;
      for (int i = left; i <= right; ++i) {
        const bool open = picture.Get(i, ny) != border;
        if (open && !inRun) seeds.emplace_back(i, ny);
        inRun = open;
      }
    }
  }
}

void SetRotation(PenState& pen, int degrees) {
  double cosine;
  double sine;
  switch (degrees % 360) {
    case 0:
      cosine = 1, sine = 0;
      break;
    case 90:
      cosine = 0, sine = 1;
      break;
    case 180:
      cosine = -1, sine = 0;
      break;
    case 270:
      cosine = 0, sine = -1;
      break;
    default: {
      const double radians = degrees * (3.14159265358979323846 / 180.0);
      cosine = std::cos(radians);
      sine = std::sin(radians);
    }
  }
  pen.cosine = static_cast<float>(cosine);
  pen.sineX = static_cast<float>(-sine * kAspect);
  pen.sineY = static_cast<float>(sine / kAspect);
  pen.rotated = true;
}

class Interpreter {
 public:
  Interpreter(Console& console, PenState& pen, std::string_view text, std::vector<DrawnLine>* lines)
      : picture_(console.MutableScreen().picture), pen_(pen), text_(text), lines_(lines) {
    if (pen_.picture != console.PictureResets()) pen_.Reset(console.PictureResets());
  }

  void Run() {
    pen_.noDraw = false;
    pen_.noUpdate = false;
    while (std::optional<char> command = Read()) {
      const std::size_t at = last_;
      switch (*command) {
        case 'U':
          Move(0, Wrap16(-static_cast<long>(ArgumentOr1())));
          break;
        case 'D':
          Move(0, ArgumentOr1());
          break;
        case 'L':
          Move(Wrap16(-static_cast<long>(ArgumentOr1())), 0);
          break;
        case 'R':
          Move(ArgumentOr1(), 0);
          break;
        case 'E': {
          const std::int16_t n = ArgumentOr1();
          Move(n, Wrap16(-static_cast<long>(n)));
          break;
        }
        case 'F': {
          const std::int16_t n = ArgumentOr1();
          Move(n, n);
          break;
        }
        case 'G': {
          const std::int16_t n = ArgumentOr1();
          Move(Wrap16(-static_cast<long>(n)), n);
          break;
        }
        case 'H': {
          const std::int16_t n = ArgumentOr1();
          Move(Wrap16(-static_cast<long>(n)), Wrap16(-static_cast<long>(n)));
          break;
        }
        case 'M':
          MoveCommand();
          break;
        case 'A': {
          const std::size_t from = pos_;
          const std::int16_t n = RequiredArgument();
          if (n < 0 || n > 3) Fail(FirstAfterBlanks(from));
          SetRotation(pen_, n * 90);
          break;
        }
        case 'T': {
          const std::optional<char> next = Read();
          if (!next) Fail(text_.size());
          if (*next != 'A') Fail(last_);
          const std::size_t from = pos_;
          int n = RequiredArgument();
          if (n < -360 || n > 360) Fail(FirstAfterBlanks(from));
          if (n < 0) n += 360;
          SetRotation(pen_, n);
          break;
        }
        case 'B':
          pen_.noDraw = true;
          break;
        case 'N':
          pen_.noUpdate = true;
          break;
        case 'C':
          pen_.colour = static_cast<std::uint8_t>(RequiredArgument() & 0xFF);
          break;
        case 'S': {
          const std::size_t from = pos_;
          const std::int16_t n = RequiredArgument();
          if (n < 1 || n > 255) Fail(FirstAfterBlanks(from));
          pen_.scale = static_cast<std::uint8_t>(n);
          break;
        }
        case 'P':
          PaintCommand();
          break;
        default:
          // X (run a string held in a program variable) has nothing to refer to here.
          Fail(at);
      }
    }
  }

 private:
  [[noreturn]] static void Fail(std::size_t position) { throw IllegalFunctionCall(position); }

  // The next character that is not a blank, small letters as capitals; nothing at the end.
  std::optional<char> Read() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ >= text_.size()) return std::nullopt;
    last_ = pos_;
    auto code = static_cast<unsigned char>(text_[pos_++]);
    if (code >= 96) code -= 32;
    return static_cast<char>(code);
  }
  // Leaves the character just read for the next read.
  void Unread() { pos_ = last_; }

  std::size_t FirstAfterBlanks(std::size_t from) const {
    while (from < text_.size() && text_[from] == ' ') ++from;
    return from;
  }

  // A command's argument: absent at the end of the string or before a letter (which is left for
  // the next command).
  std::optional<std::int16_t> Argument() {
    const std::optional<char> first = Read();
    if (!first) return std::nullopt;
    if (*first >= 'A' && *first <= 'Z') {
      Unread();
      return std::nullopt;
    }
    return Number(*first);
  }
  std::int16_t ArgumentOr1() { return Argument().value_or(1); }
  std::int16_t RequiredArgument() {
    const std::optional<std::int16_t> value = Argument();
    if (!value) Fail(pos_);  // at the letter that follows, or at the end
    return *value;
  }

  // A number whose first character, `ch`, has been read already.
  std::int16_t Number(char ch) {
    bool negative = false;
    while (ch == '+' || ch == '-') {
      if (ch == '-') negative = !negative;
      const std::optional<char> next = Read();
      if (!next) Fail(text_.size());
      ch = *next;
    }
    if (ch == '=') Fail(last_);  // a number held in a program variable
    std::uint16_t value = 0;
    int digits = 0;
    std::optional<char> current = ch;
    while (current && *current >= '0' && *current <= '9') {
      value = static_cast<std::uint16_t>(value * 10 + (*current - '0'));
      if (++digits == 5) {
        // Five digits end a number; only the end of the string may follow them.
        if (Read()) Fail(last_);
        current.reset();
        break;
      }
      current = Read();
    }
    if (current && *current != ';') Unread();  // "," and anything else are left for the caller
    if (negative) value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
  }

  // A move by (dx, dy): scaled, rotated, drawn and taken as the flags say.
  void Move(std::int16_t dx, std::int16_t dy) {
    if (pen_.scale != 0) {
      dx = static_cast<std::int16_t>(Wrap16(static_cast<long>(dx) * pen_.scale) / 4);
      dy = static_cast<std::int16_t>(Wrap16(static_cast<long>(dy) * pen_.scale) / 4);
    }
    if (pen_.rotated) {
      const float fx = static_cast<float>(dx) * pen_.cosine + static_cast<float>(dy) * pen_.sineY;
      const float fy = static_cast<float>(dy) * pen_.cosine + static_cast<float>(dx) * pen_.sineX;
      dx = RotatedOffset(fx, pen_.fractionX);
      dy = RotatedOffset(fy, pen_.fractionY);
    }
    GoTo(Wrap16(static_cast<long>(pen_.x) + dx), Wrap16(static_cast<long>(pen_.y) + dy));
  }

  // The whole-pixel part of a rotated offset; its 1/256 part is added to `fraction`, and a carry
  // out of the fraction adds one pixel.
  static std::int16_t RotatedOffset(float offset, std::uint8_t& fraction) {
    const auto fixed = static_cast<long>(std::nearbyint(offset * 256.0f));
    long pixels = fixed >> 8;
    const long sum = fraction + (fixed & 0xFF);
    if (sum > 0xFF) ++pixels;
    fraction = static_cast<std::uint8_t>(sum & 0xFF);
    return Wrap16(pixels);
  }

  void GoTo(std::int16_t x, std::int16_t y) {
    if (!pen_.noDraw) DrawLine(picture_, pen_, pen_.x, pen_.y, x, y, pen_.colour, lines_);
    if (!pen_.noUpdate) {
      pen_.x = x;
      pen_.y = y;
    }
    pen_.noDraw = false;
    pen_.noUpdate = false;
  }

  // M x,y: absolute, or relative when x starts with a sign.
  void MoveCommand() {
    const std::optional<char> first = Read();
    if (!first) Fail(text_.size());
    const bool relative = *first == '+' || *first == '-';
    const std::int16_t x = Number(*first);
    ExpectComma();
    const std::optional<char> yFirst = Read();
    if (!yFirst) Fail(text_.size());
    const std::int16_t y = Number(*yFirst);
    if (relative) {
      Move(x, y);
    } else {
      GoTo(x, y);
      pen_.fractionX = 128;
      pen_.fractionY = 128;
    }
  }

  void ExpectComma() {
    const std::optional<char> comma = Read();
    if (!comma) Fail(text_.size());
    if (*comma != ',') Fail(last_);
  }

  // P f,b: both colours required.
  void PaintCommand() {
    const std::int16_t fill = RequiredArgument();
    ExpectComma();
    const std::int16_t border = RequiredArgument();
    Fill(picture_, pen_, pen_.x, pen_.y, (fill & 0xFF) != 0 ? 1 : 0, (border & 0xFF) != 0 ? 1 : 0);
  }

  Picture& picture_;
  PenState& pen_;
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t last_ = 0;  // index of the character read last
  std::vector<DrawnLine>* lines_;
};

}  // namespace

void DrawCommands(Console& console, PenState& pen, std::string_view text,
                  std::vector<DrawnLine>* lines) {
  if (console.Mode() != kGraphicsMode) throw IllegalFunctionCall(0);
  Interpreter(console, pen, text, lines).Run();
}

}  // namespace ironmaw
