/*
 * Turns the console's key strings into 16-bit codes and builds blocking prompts on them:
 * function-key choice, number entry and a yes/no question. EnterInteger and EnterDecimal each make
 * one EntryField and call ReadText again until the parsed value lies in range, so a refused entry
 * clears the field and starts over. The field filters characters as they are typed; the range is
 * checked only after Enter. The helpers keep no state of their own between calls.
 */
#include "stdtools/Stdtools.h"

#include <cstdlib>
#include <string>

namespace ironmaw {
namespace {

constexpr std::string_view kFieldBlanks = "          ";  // covers the prompt and the longest text

// What the two entry fields share: drawing, echo, Backspace and the sign.
class EntryField {
 public:
  EntryField(Console& console, int row, int column, bool takesSign, std::size_t maxLength,
             bool takesPoint)
      : console_(console),
        row_(row),
        column_(column),
        takesSign_(takesSign),
        maxLength_(maxLength),
        takesPoint_(takesPoint) {}

  // One pass: draws the empty field, collects keys until Enter, and returns the text.
  std::string ReadText() {
    console_.MoveCursor(row_, column_);
    console_.PrintLine(kFieldBlanks);
    console_.MoveCursor(row_, column_);
    console_.PrintText("?");
    std::string text;
    bool point = false;
    for (;;) {
      const KeyCode key = WaitKeyCode(console_);
      if (key == kEnter) break;
      const bool digit = key >= '0' && key <= '9';
      const bool dot = takesPoint_ && key == '.' && !point;
      const bool sign = takesSign_ && key == '-' && text.empty();
      // The sign and the point count towards the limit: with a limit of 3, "-99" fits but "-100"
      // stops at "-10".
      if ((digit || dot || sign) && text.size() < maxLength_) {
        const char ch = static_cast<char>(key);
        console_.PrintText(std::string_view(&ch, 1));
        text.push_back(ch);
        if (dot) point = true;
      } else if (key == kBackspace && !text.empty()) {
        if (text.back() == '.') point = false;
        text.pop_back();
        // The whole text is redrawn behind the prompt, which wipes the erased character and leaves
        // the cursor after the last one kept.
        console_.MoveCursor(row_, column_ + 1);
        console_.PrintLine(kFieldBlanks);
        console_.MoveCursor(row_, column_ + 1);
        console_.PrintText(text);
      }
    }
    // The prompt gives way to a blank; the cursor stands on the first typed character.
    console_.MoveCursor(row_, column_);
    console_.PrintText(" ");
    return text;
  }

 private:
  Console& console_;
  int row_;
  int column_;
  bool takesSign_;
  std::size_t maxLength_;
  bool takesPoint_;
};

// The number an entry text stands for; "", "-", "." and "-." give 0.
float DecimalValue(const std::string& text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits = negative ? text.substr(1) : text;
  if (digits.empty() || digits == ".") return 0.0f;
  // strtof rounds the decimal text correctly to single precision.
  const float magnitude = std::strtof(digits.c_str(), nullptr);
  return negative ? -magnitude : magnitude;
}

}  // namespace

KeyCode KeyCodeOf(std::string_view key) {
  const unsigned first = key.size() > 0 ? static_cast<unsigned char>(key[0]) : 0;
  const unsigned second = key.size() > 1 ? static_cast<unsigned char>(key[1]) : 0;
  // A second character of 128 or more gives a negative code: 133 makes 34048, which becomes
  // -31488.
  return static_cast<KeyCode>(static_cast<std::uint16_t>(first + 256 * second));
}

KeyCode WaitKeyCode(Console& console) {
  console.WaitForKey();
  return KeyCodeOf(console.PollKey());
}

KeyCode PollKeyCode(Console& console) {
  return KeyCodeOf(console.PollKey());
}

std::int16_t SelectFunctionKey(Console& console, std::int16_t low, std::int16_t high,
                               std::int16_t escapeCode) {
  int n = 0;
  for (;;) {
    // Both bounds are exclusive: low 0 and high 11 accept positions 1 to 10, F1 to F10.
    if ((low < n && n < high) || n == escapeCode) return static_cast<std::int16_t>(n);
    // Forgets a position outside the bounds; otherwise the inner loop would be skipped and no
    // further key read.
    n = 0;
    while (n == 0) {
      console.WaitForKey();
      const KeyString key = console.PollKey();
      if (key.size() == 1 && key[0] == keys::kEscChar) {
        n = escapeCode;
      } else if (key.size() == 2) {
        const auto position = FunctionKeyTable.find(key[1]);
        // Positions count from 1 here, which leaves 0 to mean a key not in the table and keeps the
        // wait going.
        n = position == std::string_view::npos ? 0 : static_cast<int>(position) + 1;
      }
    }
  }
}

void WaitForSpaceBar(Console& console) {
  while (WaitKeyCode(console) != kSpace) {
  }
}

std::int16_t EnterInteger(Console& console, std::int16_t row, std::int16_t column,
                          std::int16_t minimum, std::int16_t maximum) {
  EntryField field(console, row, column, minimum < 0, 3, false);
  // Starts just above the range so that the field is read at least once; int holds 32768 when
  // maximum is 32767.
  int value = maximum + 1;
  while (!(minimum <= value && value <= maximum)) {
    const std::string text = field.ReadText();
    const bool negative = !text.empty() && text.front() == '-';
    const std::string digits = negative ? text.substr(1) : text;
    value = digits.empty() ? 0 : std::atoi(digits.c_str());
    if (negative) value = -value;
  }
  return static_cast<std::int16_t>(value);
}

void EnterDecimal(Console& console, std::int16_t row, std::int16_t column, std::int16_t minimum,
                  std::int32_t maximum, float& result) {
  EntryField field(console, row, column, minimum < 0, 9, true);
  const auto limit = static_cast<float>(maximum);
  auto value =
      static_cast<float>(static_cast<std::int32_t>(static_cast<std::int64_t>(maximum) + 1));
  // The lower bound is exclusive, so with a minimum of 0 an empty entry, which gives 0, is asked
  // for again.
  while (!(static_cast<float>(minimum) < value && value <= limit)) {
    value = DecimalValue(field.ReadText());
  }
  result = value;
}

Confirmation ConfirmYesNo(Console& console) {
  console.ClearScreen();
  console.MoveCursor(12, 30);
  console.PrintLine("Are you sure? Y/N=>?");
  // Other keys, Enter and Esc among them, are ignored: there is no default answer.
  for (;;) {
    switch (WaitKeyCode(console)) {
      case 'Y':
      case 'y':
        return Confirmation::kYes;
      case 'N':
      case 'n':
        return Confirmation::kNo;
      default:
        break;
    }
  }
}

}  // namespace ironmaw
