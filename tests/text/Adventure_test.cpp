#include "text/Adventure.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"
#include "text/Background.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

constexpr std::string_view kPrompt = "Press <SPACEBAR> to continue.";

// A row written out by the columns of its texts, trailing blanks removed.
std::string Row(std::initializer_list<std::pair<int, std::string_view>> texts) {
  std::string row(80, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

// A line of text as the row it fills when printed from column 1.
std::string AsRow(std::string_view line) {
  std::string row(line);
  row.resize(80, ' ');
  return row;
}

bool IsPrintable(std::string_view line) {
  for (char ch : line) {
    if (ch < 32 || ch > 126) return false;
  }
  return true;
}

// The keys of a room number, followed by Enter.
std::vector<KeyString> RoomKeys(int room) {
  std::vector<KeyString> keys;
  for (char ch : std::to_string(room)) keys.emplace_back(1, ch);
  keys.push_back(kEnterKey);
  return keys;
}

// Runs the room viewer in the menu's colours with `keys` typed, then a dropped key, the space
// bar, and a key that must stay unread.
struct RoomSession {
  ScriptedDevice device;
  Console console{device};

  explicit RoomSession(const std::vector<KeyString>& keys) {
    console.SetColors(15, 1, 0);
    for (const KeyString& key : keys) device.Type(key);
    device.Type({"x", FunctionKey(1), kSpaceKey, "after"});
    ShowRoomDescription(console);
  }
  const Screen& screen() const { return console.GetScreen(); }
};

struct RoomShape {
  int room;
  std::string_view title;
  int titleLine;
  int bodyFirst;
  int bodyLast;
  int partingLine;  // the one-blank line before a closing paragraph, or 0
};

constexpr RoomShape kRoomShapes[] = {
    {1, "Room #1: Entrance Chamber", 6, 8, 17, 0},
    {2, "Room #2: Orc Guard Room", 6, 8, 16, 14},
    {3, "Room #3: Orc Common Room", 5, 7, 18, 16},
    {4, "Room #4: Orc Sleeping Quarters", 6, 8, 15, 0},
    {5, "Room #5: Orc Storage Room", 8, 10, 13, 0},
    {6, "Room #6: Orc Leader's Room", 7, 9, 15, 0},
    {7, "Room #7: Storage Room", 6, 8, 16, 0},
    {8, "Room #8: Zombie Guard Room", 7, 9, 15, 0},
    {9, "Room #9: Altar of Evil", 5, 7, 18, 0},
    {10, "Room #10: Assistant's Room", 4, 6, 19, 0},
    {11, "Room #11: Priest's Chambers", 4, 6, 18, 0},
    {12, "Room #12: Large Empty Room", 4, 6, 17, 0},
    {13, "Room #13: Pool of Delusion", 5, 7, 16, 0},
    {14, "Room #14: Old Storage Room", 8, 10, 14, 0},
    {15, "Room #15: Old Meeting Hall", 8, 10, 15, 0},
    {16, "Room #16: Room of Bones", 6, 8, 16, 0},
    {17, "Room #17: The Ogre's Lair", 5, 7, 17, 0},
};

TEST(RoomViewerTest, EveryRoomInItsShape) {
  for (const RoomShape& shape : kRoomShapes) {
    SCOPED_TRACE("room " + std::to_string(shape.room));
    const RoomBlock& block = RoomText[shape.room - 1];

    // The table itself.
    for (int line = 1; line <= kRoomLines; ++line) {
      const std::string_view text = block[line - 1];
      SCOPED_TRACE("line " + std::to_string(line) + ": \"" + std::string(text) + "\"");
      EXPECT_GE(text.size(), 1u);
      EXPECT_LE(text.size(), 79u);
      EXPECT_TRUE(IsPrintable(text));
      const bool body = line >= shape.bodyFirst && line <= shape.bodyLast;
      if (line == shape.titleLine) {
        EXPECT_EQ(text, shape.title);
      } else if (line == shape.titleLine + 1) {
        EXPECT_EQ(text, std::string(shape.title.size(), '-'));
      } else if (!body || line == shape.partingLine) {
        EXPECT_EQ(text, " ");
      } else {
        EXPECT_NE(text.find_first_not_of(' '), std::string_view::npos) << "empty body line";
      }
    }

    // The screen: line k on row k, nothing pushed down or scrolled away.
    RoomSession session(RoomKeys(shape.room));
    const Screen& screen = session.screen();
    for (int row = 1; row <= kRoomLines; ++row) {
      EXPECT_EQ(RowText(screen, row), AsRow(block[row - 1])) << "row " << row;
    }
    EXPECT_EQ(RowTrimmed(screen, shape.titleLine), shape.title);
    EXPECT_EQ(RowTrimmed(screen, 22), "");
    EXPECT_EQ(RowTrimmed(screen, 23), "");
    EXPECT_EQ(RowTrimmed(screen, 24), Row({{30, kPrompt}}));
    EXPECT_EQ(RowTrimmed(screen, 25), "");
    EXPECT_EQ(session.console.CursorRow(), 24);
    EXPECT_EQ(session.console.CursorColumn(), 59);
    EXPECT_EQ(session.device.KeysLeft(), 1u) << "returned before the space bar or read past it";
  }
}

TEST(RoomViewerTest, RoomsTenAndFive) {
  // Room 10 is the fullest block: title on row 4, text down to row 19.
  RoomSession ten(RoomKeys(10));
  EXPECT_EQ(RowTrimmed(ten.screen(), 3), "");
  EXPECT_EQ(RowTrimmed(ten.screen(), 4), "Room #10: Assistant's Room");
  EXPECT_EQ(RowTrimmed(ten.screen(), 5), "--------------------------");
  for (int row = 6; row <= 19; ++row) EXPECT_NE(RowTrimmed(ten.screen(), row), "") << row;
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(RowTrimmed(ten.screen(), row), "") << row;

  // Room 5: title on row 8 and four lines of text.
  RoomSession five(RoomKeys(5));
  for (int row = 1; row <= 7; ++row) EXPECT_EQ(RowTrimmed(five.screen(), row), "") << row;
  EXPECT_EQ(RowTrimmed(five.screen(), 8), "Room #5: Orc Storage Room");
  EXPECT_EQ(RowTrimmed(five.screen(), 9), "-------------------------");
  for (int row = 10; row <= 13; ++row) EXPECT_NE(RowTrimmed(five.screen(), row), "") << row;
  for (int row = 14; row <= 23; ++row) EXPECT_EQ(RowTrimmed(five.screen(), row), "") << row;
  EXPECT_EQ(RowTrimmed(five.screen(), 24), Row({{30, kPrompt}}));

  // Drawn in the colours in force, which the viewer leaves as they were.
  EXPECT_EQ(ColorsAt(five.screen(), 8, 1), std::make_pair(15, 1));
  EXPECT_EQ(ColorsAt(five.screen(), 25, 80), std::make_pair(15, 1));
  EXPECT_EQ(five.console.Foreground(), 15);
  EXPECT_EQ(five.console.Background(), 1);
}

TEST(RoomViewerTest, RoomFieldRefusesOutOfRange) {
  struct Case {
    std::string name;
    std::vector<KeyString> keys;  // typed before Enter
  };
  const std::vector<Case> cases = {
      {"0", {"0"}},
      {"18", {"1", "8"}},
      {"99", {"9", "9"}},
      {"nothing", {}},
      {"Esc and F3 only", {kEsc, FunctionKey(3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<KeyString> keys = c.keys;
    keys.push_back(kEnterKey);
    const std::size_t refused = keys.size();
    for (const KeyString& key : RoomKeys(5)) keys.push_back(key);
    RoomSession session(keys);

    // Before the next entry the field is empty again and nothing else is on the screen.
    const Screen& asked = session.device.Frames().at(refused);
    for (int row = 1; row <= 25; ++row) {
      EXPECT_EQ(RowTrimmed(asked, row), row == 12 ? Row({{30, "Room number:"}, {43, "?"}}) : "")
          << "row " << row << "\n"
          << DumpScreen(asked);
    }
    EXPECT_EQ(RowTrimmed(session.screen(), 8), "Room #5: Orc Storage Room");
  }
}

TEST(RoomViewerTest, WaitsInTheFieldUntilARoomIsChosen) {
  ScriptedDevice device;
  Console console(device);
  device.Type({kEsc, kSpaceKey, "0", kEnterKey});
  EXPECT_THROW(ShowRoomDescription(console), ScriptExhausted);
  EXPECT_EQ(RowTrimmed(console.GetScreen(), 12), Row({{30, "Room number:"}, {43, "?"}}));
}

// A page row by row: 'H' a heading line, 'p' a line of a paragraph, '-' an empty line.
struct PageShape {
  const char* name;
  std::vector<std::string_view> lines;
  std::string_view rows;  // rows 1 to the one above the prompt
  int promptRow;
};

void ExpectPage(const Screen& screen, const PageShape& page) {
  SCOPED_TRACE(page.name);
  ASSERT_EQ(page.lines.size(), page.rows.size());
  ASSERT_EQ(static_cast<int>(page.rows.size()), page.promptRow - 1);
  for (int row = 1; row < page.promptRow; ++row) {
    const std::string_view line = page.lines[row - 1];
    SCOPED_TRACE("row " + std::to_string(row) + ": \"" + std::string(line) + "\"");
    EXPECT_LE(line.size(), 78u);
    EXPECT_TRUE(IsPrintable(line));
    EXPECT_EQ(RowText(screen, row), AsRow(line));
    switch (page.rows[row - 1]) {
      case 'p':
        EXPECT_NE(line.find_first_not_of(' '), std::string_view::npos);
        break;
      case '-':
        EXPECT_EQ(line, "");
        break;
      default:
        break;
    }
  }
  EXPECT_EQ(RowTrimmed(screen, page.promptRow), Row({{30, kPrompt}}));
  for (int row = page.promptRow + 1; row <= 25; ++row) EXPECT_EQ(RowTrimmed(screen, row), "");
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(ColorsAt(screen, row, column), std::make_pair(15, 0)) << row << "," << column;
    }
  }
  EXPECT_EQ(screen.border, 2);
}

// Paragraphs of 10 and 8 lines under the heading; then of 4, 5 and 6 lines.
const PageShape kPage1 = {
    "page 1",
    {BackgroundPage1.begin(), BackgroundPage1.end()},
    "HH"
    "pppppppppp"
    "-"
    "pppppppp"
    "-",
    23,
};
const PageShape kPage2 = {
    "page 2",
    {BackgroundPage2.begin(), BackgroundPage2.end()},
    "--"
    "pppp"
    "-"
    "ppppp"
    "-"
    "pppppp"
    "--",
    22,
};

TEST(BackgroundTest, TwoPagesInTheirShapeAndColours) {
  ScriptedDevice device;
  Console console(device);
  console.SetColors(15, 1, 0);
  device.Type({"x", kSpaceKey, kEnterKey, kSpaceKey, "after"});
  ShowBackground(console);

  ASSERT_EQ(device.Frames().size(), 4u);
  EXPECT_EQ(RowText(device.Frames()[1], 1), AsRow("                                   BACKGROUND"));
  EXPECT_EQ(RowText(device.Frames()[1], 2), AsRow("                                   ----------"));
  ExpectPage(device.Frames()[1], kPage1);
  ExpectPage(device.Frames()[3], kPage2);
  EXPECT_EQ(device.KeysLeft(), 1u) << "returned before the second space bar or read past it";
}

TEST(BackgroundTest, SpacesTypedAheadEndThePages) {
  {
    SCOPED_TRACE("one space: page 1 ends at once, page 2 waits");
    ScriptedDevice device;
    Console console(device);
    console.KeyQueue().push_back(kSpaceKey);
    EXPECT_THROW(ShowBackground(console), ScriptExhausted);
    EXPECT_EQ(RowText(console.GetScreen(), 3), AsRow(BackgroundPage2[2]));
  }
  {
    SCOPED_TRACE("two spaces: both pages end");
    ScriptedDevice device;
    Console console(device);
    console.KeyQueue().push_back(kSpaceKey);
    console.KeyQueue().push_back(kSpaceKey);
    ShowBackground(console);
    EXPECT_TRUE(console.KeyQueue().empty());
    EXPECT_TRUE(device.Frames().empty());
  }
}

// The rooms each room's text must name, read off the map: the rooms behind its doors, and the
// rooms at the far end of the corridor or passage a door opens on.
const std::map<int, std::set<int>> kMapNeighbours = {
    {1, {2, 7, 8, 12}}, {2, {1, 3}}, {3, {2, 4, 5, 6}}, {4, {3}},
    {5, {3}},           {6, {3}},    {7, {1, 8}},       {8, {1, 7, 9}},
    {9, {8, 10, 11}},   {10, {9}},   {11, {9}},         {12, {1, 13, 14, 15, 16}},
    {13, {12}},         {14, {12}},  {15, {12}},        {16, {12, 17}},
    {17, {16}},
};

std::string Joined(const RoomBlock& block) {
  std::string text;
  for (std::string_view line : block) text += std::string(line) + " ";
  return text;
}

// The numbers written after "#" in a text.
std::set<int> RoomsNamed(std::string_view text) {
  std::set<int> rooms;
  for (std::size_t at = text.find('#'); at != std::string_view::npos; at = text.find('#', at)) {
    ++at;
    int number = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      number = number * 10 + (text[at] - '0');
      digits = true;
    }
    if (digits) rooms.insert(number);
  }
  return rooms;
}

// Reads a text that must go on with `pattern`, where each '#' in the pattern stands for a
// whole number, starting at the first place where the text before the first '#' occurs.
// Returns the numbers, or nothing when the text does not go on that way.
std::vector<int> NumbersIn(std::string_view text, std::string_view pattern) {
  const std::size_t start = text.find(pattern.substr(0, pattern.find('#')));
  if (start == std::string_view::npos) return {};
  std::vector<int> numbers;
  std::size_t at = start;
  for (char want : pattern) {
    if (want != '#') {
      if (at >= text.size() || text[at] != want) return {};
      ++at;
      continue;
    }
    const std::size_t first = at;
    int number = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      number = number * 10 + (text[at] - '0');
    }
    if (at == first) return {};
    numbers.push_back(number);
  }
  return numbers;
}

TEST(AdventureTextTest, RoomsNameTheRoomsTheirExitsLeadTo) {
  for (const auto& [room, neighbours] : kMapNeighbours) {
    SCOPED_TRACE("room " + std::to_string(room));
    const std::set<int> named = RoomsNamed(Joined(RoomText[room - 1]));
    for (int neighbour : neighbours) EXPECT_TRUE(named.count(neighbour)) << neighbour;
    for (int other : named) EXPECT_TRUE(other >= 1 && other <= kRoomCount) << other;
  }
  // The two X-shaped marks on the map, in rooms 1 and 12, are secret doors.
  for (int room : {1, 12, 13}) {
    EXPECT_NE(Joined(RoomText[room - 1]).find("secret door"), std::string::npos) << room;
  }
}

TEST(AdventureTextTest, BackgroundAndRoomEightAgreeOnTheZombies) {
  std::string background;
  for (std::string_view line : BackgroundPage2) background += std::string(line) + " ";
  const std::vector<int> count = NumbersIn(background, "he has # zombies");
  const std::vector<int> daily = NumbersIn(background, "he adds # more each day");
  const std::vector<int> stats = NumbersIn(Joined(RoomText[7]), "Zombie (#, +# a day): AC ");
  ASSERT_EQ(count.size(), 1u);
  ASSERT_EQ(daily.size(), 1u);
  ASSERT_EQ(stats.size(), 2u);
  EXPECT_EQ(stats[0], count[0]);
  EXPECT_EQ(stats[1], daily[0]);
  for (int room : RoomsNamed(background)) EXPECT_TRUE(room >= 1 && room <= kRoomCount) << room;
}

}  // namespace
}  // namespace ironmaw
