// Soak: a million random keys through the whole program, run after run, on the scripted device.
//
// A device wrapped around the scripted device picks every key when the program asks for one
// and, before handing it over, looks at the screen the user sees. Each screen is recognised by
// what it puts in fixed places (its heading, its prompts), and then checked:
// - the menu and the confirmation are exactly what they should be, every time they are shown;
// - every screen keeps its heading where it belongs, so nothing scrolled that must not;
// - every screen draws in its own colours;
// - a key that a screen ignores changes nothing, and a key typed into a field changes nothing
//   but the field's row;
// - the keys that lead back to the menu (Q, 6 and 2 in the calculators' menus, the space bar on
//   every result screen, N in the confirmation) do, and the other keys go where they should;
// - the program ends only after Esc and Y, with exit status 0 and a cleared screen.
// Positions and colours out of range throw in the console and pixels outside the picture in
// the picture itself, so a stray write ends the run with that exception. Every screen of the
// menu must open where it starts and be worked through: one that returns at once, or never
// reaches its later stages, fails the test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/Program.h"
#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

constexpr std::int64_t kRandomKeys = 1'000'000;
static_assert(sizeof(Cell) == 4, "cells are compared as bytes");
constexpr std::string_view kPressSpace = "Press <SPACEBAR> to continue.";

// What the user is looking at when the program waits.
enum class View {
  kUnknown,
  kTitle,
  kMenu,
  kConfirm,
  kFarewell,
  kMap,
  kBackground1,
  kBackground2,
  kRoomEntry,
  kRoomText,
  kSaveChoice,
  kSaveFields,
  kSaveCategory,
  kSaveResult,
  kHitChoice,
  kHitFields,
  kHitResult,
  kDiceChoice,
  kDiceFields,
  kDiceResult,
  kCount,
};

constexpr std::array<const char*, static_cast<int>(View::kCount)> kViewNames = {
    "unknown",         "title",         "menu",           "confirmation",
    "farewell",        "map",           "background p.1", "background p.2",
    "room number",     "room text",     "saves: class",   "saves: fields",
    "saves: category", "saves: result", "hit: class",     "hit: fields",
    "hit: result",     "dice: choice",  "dice: fields",   "dice: result",
};

const char* Name(View view) {
  return kViewNames[static_cast<int>(view)];
}

// The rows of the entry fields of each field view; a key other than Enter changes no other row.
std::pair<int, int> FieldRows(View view) {
  switch (view) {
    case View::kSaveFields:
    case View::kRoomEntry:
      return {12, 12};
    case View::kHitFields:
      return {15, 17};
    case View::kDiceFields:
      return {10, 10};
    default:
      return {0, -1};
  }
}

bool IsFieldView(View view) {
  return FieldRows(view).first != 0;
}

// A fixed-seed generator of its own (SplitMix64), so that a failure can be replayed.
class KeyGenerator {
 public:
  KeyGenerator() {
    // Weighted toward the keys that the screens act on.
    for (int n = 1; n <= 6; ++n) Add(FunctionKey(n), 4);
    Add(kEsc, 4);
    Add(CtrlF(5), 1);  // opens the confirmation like Esc
    for (char digit = '0'; digit <= '9'; ++digit) Add(std::string(1, digit), 2);
    for (char letter : std::string("qcfmt")) Add(std::string(1, letter), 2);
    for (char letter : std::string("QCFMTyYnN")) Add(std::string(1, letter), 1);
    Add(kEnterKey, 8);
    Add(kBackspaceKey, 3);
    Add(kSpaceKey, 7);
    Add("-", 2);
    Add(".", 2);
    for (int n : {7, 10}) Add(FunctionKey(n), 1);
    for (const auto& key : {ShiftF(1), ShiftF(4), CtrlF(1), CtrlF(6), AltF(1), AltF(6)})
      Add(key, 1);
    for (int scan : {72, 75, 77, 80, 71, 83, 132, 200, 255}) Add(Extended(scan), 1);
    for (const char* key : {"a", "z", "+", "!", "~", "x", "\t", "0", "5"}) Add(key, 1);
  }

  const KeyString& Next() {
    const std::uint64_t pick = NextBits() % static_cast<std::uint64_t>(totalWeight_);
    std::size_t i = 0;
    while (cumulative_[i] <= static_cast<std::int64_t>(pick)) ++i;
    return keys_[i];
  }

 private:
  void Add(const KeyString& key, int weight) {
    keys_.push_back(key);
    totalWeight_ += weight;
    cumulative_.push_back(totalWeight_);
  }
  std::uint64_t NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  std::vector<KeyString> keys_;
  std::vector<std::int64_t> cumulative_;
  std::int64_t totalWeight_ = 0;
  std::uint64_t state_ = 20240607;
};

std::string KeyName(const KeyString& key) {
  if (key.size() == 2 && key[0] == '\0') {
    const int scan = static_cast<unsigned char>(key[1]);
    if (scan >= 59 && scan <= 68) return "F" + std::to_string(scan - 58);
    return "ext" + std::to_string(scan);
  }
  if (key == kEsc) return "Esc";
  if (key == kEnterKey) return "Enter";
  if (key == kBackspaceKey) return "BS";
  if (key == kSpaceKey) return "Space";
  if (key == "\t") return "Tab";
  return key;
}

// A run of the program failed a check.
class SoakFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool AllColours(const Screen& screen, int foreground, int background) {
  for (const Cell& cell : screen.cells) {
    if (cell.fg != foreground || cell.bg != background) return false;
  }
  return true;
}

// The checks below read cells directly: they run for every one of a million keys.
bool RowsBlank(const Screen& screen, int first, int last) {
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (screen.At(row, column).ch != ' ') return false;
    }
  }
  return true;
}

bool Starts(const Screen& screen, int row, int column, std::string_view text) {
  if (column - 1 + static_cast<int>(text.size()) > kColumns) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (screen.At(row, column + static_cast<int>(i)).ch != text[i]) return false;
  }
  return true;
}

// Row `row` holds `text` from `column` on and blanks everywhere else.
bool RowIs(const Screen& screen, int row, int column, std::string_view text) {
  const int end = column + static_cast<int>(text.size());
  for (int c = 1; c <= kColumns; ++c) {
    if (c >= column && c < end) continue;
    if (screen.At(row, c).ch != ' ') return false;
  }
  return Starts(screen, row, column, text);
}

// The length of row `row` without its trailing blanks.
int TrimmedLength(const Screen& screen, int row) {
  int length = kColumns;
  while (length > 0 && screen.At(row, length).ch == ' ') --length;
  return length;
}

// The text of the menu, row by row from row 8, each at its column; every other row is blank.
struct PlacedLine {
  int column;
  std::string_view text;
};
constexpr std::array<PlacedLine, 9> kMenu = {{
    {35, "--OPTIONS--"},
    {35, "-----------"},
    {33, "F1.....Displays Map"},
    {33, "F2.....Background"},
    {33, "F3.....Print Room Description"},
    {33, "F4.....Saving Throws"},
    {33, "F5.....Hit Tables"},
    {33, "F6.....Random Dice"},
    {33, "<ESC>..Exit"},
}};

// Recognises the screen and checks what holds for it; throws SoakFailure with the reason when a
// check fails.
View Recognise(const Screen& screen) {
  const auto fail = [&](const std::string& why) -> View { throw SoakFailure(why); };
  const bool text = screen.mode == kTextMode;

  if (text && Starts(screen, 8, 35, "--OPTIONS--")) {
    for (int i = 0; i < static_cast<int>(kMenu.size()); ++i) {
      if (!RowIs(screen, 8 + i, kMenu[i].column, kMenu[i].text)) {
        fail("the menu differs on row " + std::to_string(8 + i));
      }
    }
    if (!RowsBlank(screen, 1, 7) || !RowsBlank(screen, 17, 25)) fail("the menu is not alone");
    if (!AllColours(screen, 15, 1) || screen.border != 0)
      fail("the menu is not bright white on blue");
    return View::kMenu;
  }
  if (text && Starts(screen, 12, 30, "Are you sure? Y/N=>?")) {
    if (!RowsBlank(screen, 1, 11) || !RowsBlank(screen, 13, 25) ||
        !RowIs(screen, 12, 30, "Are you sure? Y/N=>?")) {
      fail("the confirmation shows more than its question");
    }
    if (!AllColours(screen, 15, 1) || screen.border != 0) fail("the confirmation's colours");
    return View::kConfirm;
  }
  if (text && Starts(screen, 12, 35, "GOODBYE!")) {
    if (!RowIs(screen, 12, 35, "GOODBYE!") || !RowsBlank(screen, 1, 11) ||
        !RowsBlank(screen, 13, 25) || !AllColours(screen, 15, 1)) {
      fail("the farewell is not GOODBYE! alone on blue");
    }
    return View::kFarewell;
  }
  if (text && Starts(screen, 7, 20, TitleBox[0])) {
    for (int row = 1; row <= kRows; ++row) {
      const bool box = row >= 7 && row <= 19;
      if (box ? !RowIs(screen, row, 20, TitleBox[row - 7]) : !RowsBlank(screen, row, row)) {
        fail("the title differs on row " + std::to_string(row));
      }
    }
    if (!AllColours(screen, 14, 0) || screen.border != 1) fail("the title's colours");
    return View::kTitle;
  }
  if (screen.mode == kGraphicsMode) {
    // The map: its prompt on row 25 and its top label; rows 1 and 25 otherwise empty of text.
    if (!Starts(screen, 25, 30, kPressSpace) || !Starts(screen, 2, 36, "14>") ||
        !RowsBlank(screen, 1, 1)) {
      fail("a graphics screen that is not the map");
    }
    if (screen.border != 0) fail("the map changed the border");
    return View::kMap;
  }

  if (Starts(screen, 3, 35, "SAVING THROWS")) {
    if (!RowsBlank(screen, 1, 2) || !Starts(screen, 9, 25, "(Q) Main menu") ||
        !RowsBlank(screen, 25, 25)) {
      fail("the saving-throw screen moved");
    }
    if (!AllColours(screen, 15, 1) || screen.border != 0) fail("the saving-throw screen's colours");
    if (Starts(screen, 24, 28, kPressSpace)) {
      if (!Starts(screen, 22, 25, "REQUIRED: ")) fail("saving throw: no result line");
      return View::kSaveResult;
    }
    if (Starts(screen, 14, 35, "SAVE AGAINST")) return View::kSaveCategory;
    if (Starts(screen, 12, 25, "Level:")) {
      if (!RowsBlank(screen, 13, 24)) fail("saving throw: rows below the fields not blank");
      return View::kSaveFields;
    }
    if (!RowsBlank(screen, 10, 24)) fail("saving throw: the class menu is not alone");
    return View::kSaveChoice;
  }
  if (Starts(screen, 6, 35, "TO HIT ROLLS")) {
    if (!RowsBlank(screen, 1, 5) || !Starts(screen, 13, 27, "(6) MAIN MENU") ||
        !RowsBlank(screen, 25, 25)) {
      fail("the to-hit screen moved");
    }
    if (!AllColours(screen, 15, 1) || screen.border != 0) fail("the to-hit screen's colours");
    if (Starts(screen, 23, 25, kPressSpace)) {
      if (!Starts(screen, 20, 25, "ROLL NEEDED: ")) fail("to-hit: no result line");
      return View::kHitResult;
    }
    if (Starts(screen, 15, 27, "ENTER LEVEL==>")) {
      if (!Starts(screen, 17, 27, "ENTER MODIFIER==>") || !RowsBlank(screen, 18, 24)) {
        fail("to-hit: the labels of the fields");
      }
      return View::kHitFields;
    }
    if (!RowsBlank(screen, 14, 24)) fail("to-hit: the class menu is not alone");
    return View::kHitChoice;
  }
  if (Starts(screen, 5, 35, "RANDOM DICE")) {
    if (!RowsBlank(screen, 1, 4) || !Starts(screen, 8, 30, "(2) MAIN MENU") ||
        !RowsBlank(screen, 23, 25)) {
      fail("the dice screen moved");
    }
    if (!AllColours(screen, 15, 1) || screen.border != 0) fail("the dice screen's colours");
    for (int row = 11; row <= 22; ++row) {
      if (Starts(screen, row, 28, kPressSpace)) {
        if (!Starts(screen, row - 4, 24, "TOTAL: ")) fail("dice: no total above the prompt");
        return View::kDiceResult;
      }
    }
    if (Starts(screen, 10, 20, "HOW MANY SIDES:")) {
      if (!RowsBlank(screen, 11, 24)) fail("dice: rows below the fields not blank");
      return View::kDiceFields;
    }
    if (!RowsBlank(screen, 9, 24)) fail("dice: the choice menu is not alone");
    return View::kDiceChoice;
  }
  if (Starts(screen, 12, 30, "Room number:")) {
    if (!RowsBlank(screen, 1, 11) || !RowsBlank(screen, 13, 25) || !AllColours(screen, 15, 1)) {
      fail("the room number question is not alone");
    }
    return View::kRoomEntry;
  }
  if (screen.border == 2) {
    // The background pages: bright white on black with a green border.
    if (!AllColours(screen, 15, 0)) fail("the background's colours");
    if (Starts(screen, 1, 36, "BACKGROUND")) {
      if (!RowIs(screen, 2, 36, "----------") || !RowIs(screen, 23, 30, kPressSpace) ||
          !RowsBlank(screen, 24, 25)) {
        fail("background page 1 moved");
      }
      return View::kBackground1;
    }
    if (!RowsBlank(screen, 1, 2) || !RowIs(screen, 22, 30, kPressSpace) ||
        !RowsBlank(screen, 23, 25)) {
      fail("background page 2 moved");
    }
    return View::kBackground2;
  }
  if (Starts(screen, 24, 30, kPressSpace)) {
    // A room description: filler, the title line on row 4 to 8, its underline.
    int title = 0;
    for (int row = 4; row <= 8 && title == 0; ++row) {
      if (Starts(screen, row, 1, "Room #")) title = row;
    }
    if (title == 0 || !RowsBlank(screen, 1, title - 1) || !RowsBlank(screen, 22, 23) ||
        !RowsBlank(screen, 25, 25)) {
      fail("the room description moved");
    }
    const int length = TrimmedLength(screen, title);
    if (TrimmedLength(screen, title + 1) != length ||
        !Starts(screen, title + 1, 1, std::string(static_cast<std::size_t>(length), '-'))) {
      fail("the room title is not underlined");
    }
    if (!AllColours(screen, 15, 1)) fail("the room description's colours");
    return View::kRoomText;
  }
  return fail("a screen that is none of the program's");
}

// The screens of the menu's F1 to F6, and the view each starts in.
struct ScreenEntry {
  const char* name;
  View first;
};
constexpr std::array<ScreenEntry, 6> kScreens = {{
    {"map (F1)", View::kMap},
    {"background (F2)", View::kBackground1},
    {"room viewer (F3)", View::kRoomEntry},
    {"saving throws (F4)", View::kSaveChoice},
    {"to-hit (F5)", View::kHitChoice},
    {"dice (F6)", View::kDiceChoice},
}};

// The wrapping device: the scripted device underneath keeps the virtual clock and the screen
// as shown, and this layer picks the keys and checks each screen before a key is handed over.
class SoakDevice : public Device {
 public:
  SoakDevice() : inner_(86397.0) { inner_.SetRecording(false); }

  void BeginRun() {
    previous_ = View::kUnknown;
    keysThisRun_ = 0;
    sawFarewell_ = false;
  }

  void Present(const Screen& screen) override { inner_.Present(screen); }

  void ReadKeys(std::deque<KeyString>& keys, std::optional<double> timeoutSeconds) override {
    const Screen& shown = inner_.Shown();
    // Recognising depends on the cells, the mode and the border only, so a screen that has not
    // changed since the last key is the same view.
    const bool unchanged =
        previous_ != View::kUnknown && shown.mode == lastMode_ && shown.border == lastBorder_ &&
        std::memcmp(shown.cells.data(), lastCells_.data(), sizeof lastCells_) == 0;
    const View view = unchanged ? previous_ : Recognise(shown);
    CheckMove(view, shown, unchanged);
    ++visits_[static_cast<int>(view)];

    const KeyString& key = randomLeft_ > 0 ? random_.Next() : WayHome(view);
    if (randomLeft_ > 0) {
      --randomLeft_;
    } else if (++homeKeys_ > 1000) {
      throw SoakFailure("the way back to the menu and out does not end");
    }
    Remember(view, key);
    lastCells_ = shown.cells;
    lastMode_ = shown.mode;
    lastBorder_ = shown.border;
    previous_ = view;
    previousKey_ = key;
    ++keysThisRun_;
    inner_.Type(key);
    inner_.ReadKeys(keys, timeoutSeconds);
  }

  double TimeOfDay() override { return inner_.TimeOfDay(); }

  void Sleep(double seconds) override {
    // Only the title (before the first key of a run) and the farewell (after Esc Y) pause.
    const View view = Recognise(inner_.Shown());
    if (keysThisRun_ == 0) {
      if (view != View::kTitle) throw SoakFailure(std::string("paused on ") + Name(view));
    } else {
      if (view != View::kFarewell || !ConfirmedExit()) {
        throw SoakFailure(std::string("paused on ") + Name(view));
      }
      sawFarewell_ = true;
    }
    inner_.Sleep(seconds);
  }

  // After RunProgram has returned: it must have been asked to.
  void EndRun(int status) {
    if (!ConfirmedExit()) throw SoakFailure("the program ended without Esc and Y");
    if (!sawFarewell_) throw SoakFailure("the program ended without its farewell");
    if (status != 0) throw SoakFailure("exit status " + std::to_string(status));
    if (!IsBlank(inner_.Shown(), 15, 1))
      throw SoakFailure("the screen is not left cleared in blue");
  }

  bool RandomKeysLeft() const { return randomLeft_ > 0; }
  std::int64_t KeysTyped() const { return kRandomKeys - randomLeft_ + homeKeys_; }
  const std::array<std::int64_t, static_cast<int>(View::kCount)>& Visits() const { return visits_; }

  std::string History() const {
    std::ostringstream out;
    out << "last keys (view, key), oldest first:";
    for (std::size_t i = 0; i < history_.size(); ++i) {
      const auto& [view, key] = history_[(historyNext_ + i) % history_.size()];
      if (view == View::kUnknown) continue;
      out << (i % 6 == 0 ? "\n  " : "  ") << Name(view) << ": " << KeyName(key);
    }
    out << "\nscreen shown:\n" << DumpScreen(inner_.Shown());
    return out.str();
  }

 private:
  bool ConfirmedExit() const {
    return previous_ == View::kConfirm && (previousKey_ == "y" || previousKey_ == "Y");
  }

  // The view that must follow `previous_` after `previousKey_`, or nullopt when the key may
  // lead on or not (Enter in a field).
  void CheckMove(View view, const Screen& shown, bool unchanged) {
    if (previous_ == View::kUnknown) {
      if (view != View::kMenu) throw SoakFailure(std::string("the first screen is ") + Name(view));
      return;
    }
    const KeyString& key = previousKey_;
    const bool single = key.size() == 1;
    const char ch = single ? key[0] : '\0';
    std::optional<View> expected;
    switch (previous_) {
      case View::kMenu:
        expected = View::kMenu;
        for (int n = 1; n <= 6; ++n) {
          if (key == FunctionKey(n)) expected = kScreens[n - 1].first;
        }
        if (key == kEsc || key == CtrlF(5)) expected = View::kConfirm;
        break;
      case View::kConfirm:
        expected = ch == 'n' || ch == 'N' ? View::kMenu : View::kConfirm;
        if (ch == 'y' || ch == 'Y') throw SoakFailure("Y in the confirmation did not end the run");
        break;
      case View::kSaveChoice:
        expected = ch == 'q' || ch == 'Q' ? View::kMenu
                   : single && std::string_view("cfmtCFMT").find(ch) != std::string_view::npos
                       ? View::kSaveFields
                       : View::kSaveChoice;
        break;
      case View::kHitChoice:
        expected = ch == '6'                ? View::kMenu
                   : ch >= '1' && ch <= '5' ? View::kHitFields
                                            : View::kHitChoice;
        break;
      case View::kDiceChoice:
        expected = ch == '2' ? View::kMenu : ch == '1' ? View::kDiceFields : View::kDiceChoice;
        break;
      case View::kSaveCategory:
        expected = ch >= '1' && ch <= '5' ? View::kSaveResult : View::kSaveCategory;
        break;
      case View::kBackground1:
        expected = key == kSpaceKey ? View::kBackground2 : View::kBackground1;
        break;
      case View::kMap:
      case View::kBackground2:
      case View::kRoomText:
      case View::kSaveResult:
      case View::kHitResult:
      case View::kDiceResult:
        expected = key == kSpaceKey ? View::kMenu : previous_;
        break;
      case View::kSaveFields:
      case View::kHitFields:
      case View::kDiceFields:
      case View::kRoomEntry:
        if (key != kEnterKey) expected = previous_;
        break;
      default:
        break;
    }
    if (!expected) {
      // Enter in a field: the same fields, or the screen's next stage.
      const bool onward = (previous_ == View::kSaveFields && view == View::kSaveCategory) ||
                          (previous_ == View::kHitFields && view == View::kHitResult) ||
                          (previous_ == View::kDiceFields && view == View::kDiceResult) ||
                          (previous_ == View::kRoomEntry && view == View::kRoomText);
      if (view != previous_ && !onward) {
        throw SoakFailure(std::string("Enter in ") + Name(previous_) + " led to " + Name(view));
      }
      return;
    }
    if (view != *expected) {
      throw SoakFailure(KeyName(key) + " in " + Name(previous_) + " led to " + Name(view) +
                        ", not to " + Name(*expected));
    }
    if (view != previous_) return;
    // The same screen: a key it ignores changes nothing; a key typed into a field changes only
    // the field's row.
    if (unchanged) return;
    const auto [first, last] = FieldRows(view);
    for (int row = 1; row <= kRows; ++row) {
      if (row >= first && row <= last) continue;
      const std::size_t start = static_cast<std::size_t>((row - 1) * kColumns);
      if (std::memcmp(&shown.cells[start], &lastCells_[start], kColumns * sizeof(Cell)) != 0) {
        throw SoakFailure(KeyName(key) + " in " + Name(view) + " changed row " +
                          std::to_string(row));
      }
    }
  }

  // Keys that bring any screen back to the menu and then end the run.
  const KeyString& WayHome(View view) {
    static const KeyString kFive = "5", kOne = "1", kQ = "q", kSix = "6", kTwo = "2", kY = "y";
    if (!IsFieldView(view)) fieldStep_ = 0;
    switch (view) {
      case View::kMenu:
        return kEsc;
      case View::kConfirm:
        return kY;
      case View::kSaveChoice:
        return kQ;
      case View::kHitChoice:
        return kSix;
      case View::kDiceChoice:
        return kTwo;
      case View::kSaveCategory:
        return kOne;
      default:
        break;
    }
    if (IsFieldView(view)) {
      // Clear whatever the field holds, then enter 5, which every field takes.
      const int step = fieldStep_++ % 12;
      return step < 10 ? kBackspaceKey : step == 10 ? kFive : kEnterKey;
    }
    return kSpaceKey;
  }

  void Remember(View view, const KeyString& key) {
    history_[historyNext_] = {view, key};
    historyNext_ = (historyNext_ + 1) % history_.size();
  }

  ScriptedDevice inner_;
  KeyGenerator random_;
  std::int64_t randomLeft_ = kRandomKeys;
  std::int64_t homeKeys_ = 0;
  int fieldStep_ = 0;
  View previous_ = View::kUnknown;
  KeyString previousKey_;
  std::int64_t keysThisRun_ = 0;
  bool sawFarewell_ = false;
  std::array<Cell, kRows * kColumns> lastCells_{};
  int lastMode_ = kTextMode;
  int lastBorder_ = 0;
  std::array<std::int64_t, static_cast<int>(View::kCount)> visits_{};
  std::array<std::pair<View, KeyString>, 36> history_{};
  std::size_t historyNext_ = 0;
};

TEST(SoakTest, AMillionRandomKeysThroughTheWholeProgram) {
  SoakDevice device;
  std::int64_t runs = 0;
  try {
    while (device.RandomKeysLeft()) {
      device.BeginRun();
      Console console(device);
      device.EndRun(RunProgram(console));
      ++runs;
    }
  } catch (const std::exception& error) {
    FAIL() << "after " << device.KeysTyped() << " keys, in run " << runs + 1 << ": " << error.what()
           << "\n"
           << device.History();
  }

  std::printf("%lld keys in %lld runs; waits per screen:\n",
              static_cast<long long>(device.KeysTyped()), static_cast<long long>(runs));
  for (int v = 1; v < static_cast<int>(View::kCount); ++v) {
    std::printf("  %-16s %lld\n", Name(static_cast<View>(v)),
                static_cast<long long>(device.Visits()[v]));
  }
  // Every state of every screen was reached, so each was checked.
  for (const ScreenEntry& entry : kScreens) {
    EXPECT_GT(device.Visits()[static_cast<int>(entry.first)], 100) << entry.name;
  }
  for (View view : {View::kMenu, View::kConfirm}) {
    EXPECT_GT(device.Visits()[static_cast<int>(view)], 100) << Name(view);
  }
  for (View view : {View::kBackground2, View::kRoomText, View::kSaveFields, View::kSaveCategory,
                    View::kSaveResult, View::kHitFields, View::kHitResult, View::kDiceFields,
                    View::kDiceResult}) {
    EXPECT_GT(device.Visits()[static_cast<int>(view)], 10) << Name(view);
  }
  EXPECT_GT(runs, 10);
}

}  // namespace
}  // namespace ironmaw
