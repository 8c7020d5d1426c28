/*
 * Turns a screen into plain text and a key string into a short label, keeping no state between
 * calls. The first walks the cell grid row by row; the second goes by the string's length and
 * leading byte.
 */
#include "web/PageText.h"

#include "console/Keys.h"

namespace ironmaw {

std::string ScreenText(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    std::string line;
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      const bool shown = screen.mode == kTextMode || cell.text;
      const char ch = cell.ch;
      line.push_back(shown && ch >= 32 && ch < 127 ? ch : ' ');
    }
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased and just its newline remains.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
  }
  return text;
}

std::string KeyLabel(const KeyString& key) {
  // A zero byte first marks a key without a character: "\0" followed by 59 is F1.
  if (key.size() == 2 && key[0] == '\0') {
    const auto code = static_cast<std::uint8_t>(key[1]);
    for (int n = 1; n <= 10; ++n) {
      // Appended, not "F" + a temporary: g++'s Release build warns of a false overlap there.
      std::string label;
      if (code == keys::FunctionKeyCode(n)) label = "F";
      if (code == keys::ShiftFunctionKeyCode(n)) label = "Shift-F";
      if (code == keys::CtrlFunctionKeyCode(n)) label = "Ctrl-F";
      if (code == keys::AltFunctionKeyCode(n)) label = "Alt-F";
      if (!label.empty()) return label.append(std::to_string(n));
    }
    return "?";
  }
  if (key.size() != 1) return "?";
  switch (key[0]) {
    case keys::kEscChar:
      return "Esc";
    case keys::kEnterChar:
      return "Enter";
    case keys::kSpaceChar:
      return "Space";
    case keys::kBackspaceChar:
      return "\u232B";
    default:
      return key;
  }
}

}  // namespace ironmaw
