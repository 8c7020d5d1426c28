#include "text/Adventure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "StatLines.h"
#include "map/DungeonMap.h"
#include "support/Keys.h"
#include "support/ScreenText.h"
#include "support/ScriptedDevice.h"
#include "text/Appendix.h"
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

std::string Joined(std::span<const std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) text += std::string(line) + " ";
  return text;
}

std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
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

// The rule numbers of Appendix A, in order: "Rounds (A1):" opens its first rule.
std::vector<int> AppendixRuleNumbers() {
  static const std::regex number(R"(^[A-Z][a-z]+(?: [a-z]+)? \(A(\d+)\): )");
  std::vector<int> numbers;
  const AppendixSection& rules = ModuleAppendix().front();
  for (std::string_view paragraph : rules.paragraphs) {
    const std::string text(paragraph);
    std::smatch match;
    if (std::regex_search(text, match, number)) numbers.push_back(std::stoi(match[1]));
  }
  return numbers;
}

TEST(AdventureTextTest, RoomsCiteTheAppendixRulesByTheirNumbers) {
  ASSERT_EQ(ModuleAppendix().front().heading, "Rules at the table");
  const std::vector<int> numbers = AppendixRuleNumbers();
  ASSERT_EQ(numbers.size(), ModuleAppendix().front().paragraphs.size()) << "a rule unnumbered";
  for (std::size_t n = 0; n < numbers.size(); ++n) EXPECT_EQ(numbers[n], static_cast<int>(n) + 1);

  // "(A3)", "(A5; heard in #3)", "rule A4", "else A5": every rule a room cites exists.
  static const std::regex cited(R"(\bA(\d+)\b)");
  int citations = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string text = Joined(RoomText[room - 1]);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), cited);
         it != std::sregex_iterator(); ++it, ++citations) {
      const int rule = std::stoi((*it)[1]);
      EXPECT_TRUE(rule >= 1 && rule <= static_cast<int>(numbers.size()))
          << "room " << room << ": " << it->str();
    }
    EXPECT_EQ(Lower(text).find("appendix a"), std::string::npos) << "room " << room;
  }
  EXPECT_GE(citations, 15);
}

TEST(AdventureTextTest, AlternateReadAloudIsALabelledQuote) {
  // Another state of a room: 'Warned (a fight in Room #1; instead): read "Three orcs wait."',
  // the label (a word to three, "Five or six", then a bracket without a colon that holds the
  // condition in plain words and ends with how the quote is read: "instead" of the box or
  // "after the text") starting the line, the quote closed within the room's text and nothing but
  // the line's end after it.
  static const std::regex alternate(
      R"(^[A-Z][a-z]*(?: [a-z]+){0,2} \([^:()]*\b(?:instead|after the text)\): read "[^"]+")");
  int alternates = 0;
  for (int room = 1; room <= kRoomCount; ++room) {
    SCOPED_TRACE("room " + std::to_string(room));
    const RoomBlock& block = RoomText[room - 1];
    for (int line = 0; line < kRoomLines; ++line) {
      const std::string text(block[line]);
      if (text.find("read \"") == std::string::npos) continue;
      ++alternates;
      std::string withNext = text;
      if (line + 1 < kRoomLines) {
        withNext += ' ';
        withNext += block[line + 1];
      }
      EXPECT_TRUE(std::regex_search(withNext, alternate)) << text;
      const std::size_t quote = text.find('"', text.find("read \"") + 6);
      if (quote != std::string::npos) {
        EXPECT_EQ(text.substr(quote + 1), "") << "nothing after the quote: " << text;
      }
    }
  }
  EXPECT_GE(alternates, 13);
}

// Every text of the module, each as one string: the 17 rooms, the two background pages and the
// appendix's sections.
struct NamedText {
  std::string name;
  std::string text;
};

std::vector<NamedText> AllTexts() {
  std::vector<NamedText> texts;
  for (int room = 1; room <= kRoomCount; ++room) {
    texts.push_back({"room " + std::to_string(room), Joined(RoomText[room - 1])});
  }
  texts.push_back({"background page 1", Joined(BackgroundPage1)});
  texts.push_back({"background page 2", Joined(BackgroundPage2)});
  for (const AppendixSection& section : ModuleAppendix()) {
    texts.push_back({"appendix: " + std::string(section.heading), Joined(section.paragraphs)});
  }
  return texts;
}

// Where the map shows a room: its label's cell, or for a label with an arrow the cell the arrow
// points at.
std::pair<int, int> MapPlace(int room) {
  const MapLabel& label = MapLabels[room - 1];
  const std::string_view text = label.text;
  int column = label.column;
  if (text.back() == '>') column += static_cast<int>(text.size());
  if (text.front() == '<') column -= 1;
  return {label.row, column};
}

// Whether the map places room `to` in `direction` from room `from`, by a clear margin on that
// axis (the other axis does not matter: a door in the north wall may lead north-west).
bool MapPlaces(int to, std::string_view direction, int from) {
  const auto [fromRow, fromColumn] = MapPlace(from);
  const auto [toRow, toColumn] = MapPlace(to);
  if (direction == "north") return toRow <= fromRow - 2;
  if (direction == "south") return toRow >= fromRow + 2;
  if (direction == "east") return toColumn >= fromColumn + 3;
  if (direction == "west") return toColumn <= fromColumn - 3;
  ADD_FAILURE() << "no direction " << direction;
  return false;
}

// Each "#N" of a text with the last whole compass word before it ("western" is not one).
std::vector<std::pair<int, std::string>> RoomsWithDirections(std::string_view text) {
  static const std::regex token(R"(\b(north|south|east|west)\b|#(\d+))");
  std::vector<std::pair<int, std::string>> found;
  std::string direction;
  const std::string owned(text);
  for (auto it = std::sregex_iterator(owned.begin(), owned.end(), token);
       it != std::sregex_iterator(); ++it) {
    if ((*it)[1].matched) {
      direction = (*it)[1].str();
    } else {
      found.emplace_back(std::stoi((*it)[2].str()), direction);
    }
  }
  return found;
}

// The exits paragraph of a room: from "Exits:" to the end of its sentence.
std::string ExitsOf(int room) {
  const std::string text = Joined(RoomText[room - 1]);
  const std::size_t start = text.find("Exits: ");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find('.', start) - start);
}

TEST(AdventureTextTest, ExitsLeadWhereTheMapPlacesTheRooms) {
  for (const auto& [room, neighbours] : kMapNeighbours) {
    SCOPED_TRACE("room " + std::to_string(room));
    const std::string exits = ExitsOf(room);
    ASSERT_FALSE(exits.empty()) << "no Exits: paragraph";
    std::set<int> named;
    for (const auto& [other, direction] : RoomsWithDirections(exits)) {
      SCOPED_TRACE("exit to room " + std::to_string(other) + " " + direction);
      named.insert(other);
      ASSERT_TRUE(other >= 1 && other <= kRoomCount);
      ASSERT_FALSE(direction.empty()) << "an exit without a direction";
      EXPECT_TRUE(MapPlaces(other, direction, room));
    }
    for (int neighbour : neighbours) EXPECT_TRUE(named.count(neighbour)) << neighbour;
  }
}

TEST(AdventureTextTest, PlacesNamedOutsideTheExitsAreWhereTheMapHasThem) {
  // "Room #17, south of Room #16": wherever a text says where a room lies, the map agrees.
  static const std::regex placement(R"(Room #(\d+), (north|south|east|west) of Room #(\d+))");
  int placements = 0;
  for (const NamedText& text : AllTexts()) {
    SCOPED_TRACE(text.name);
    for (auto it = std::sregex_iterator(text.text.begin(), text.text.end(), placement);
         it != std::sregex_iterator(); ++it, ++placements) {
      EXPECT_TRUE(MapPlaces(std::stoi((*it)[1]), (*it)[2].str(), std::stoi((*it)[3]))) << it->str();
    }
    for (int room : RoomsNamed(text.text)) {
      EXPECT_TRUE(room >= 1 && room <= kRoomCount) << room;
    }
  }
  EXPECT_GE(placements, 1);
}

// The stat lines, read back by the shared reader of StatLines.h.
std::vector<StatLine> StatLines() {
  return AllStatLines();
}

int NumberWord(std::string_view word);
std::string Singular(std::string word);

// The creatures of a room with their count, by name in lower case ("giant rat"): those of its
// stat lines, and those it counts out with a reference to another room's stat line ("two giant
// centipedes (as Room #12)").
std::map<std::string, int> CreaturesIn(int room) {
  std::map<std::string, int> creatures;
  for (const StatLine& stat : StatLines()) {
    if (stat.room != room) continue;
    const bool dice = stat.count.find('d') != std::string::npos;
    creatures[Lower(stat.name)] += dice ? 0 : std::stoi(stat.count);
  }
  static const std::regex counted(R"(\b([a-z]+) ((?:giant )?[a-z]+) \(as Room #)");
  const std::string text = Joined(RoomText[room - 1]);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), counted);
       it != std::sregex_iterator(); ++it) {
    const int number = NumberWord((*it)[1].str());
    if (number > 0) creatures[Singular((*it)[2].str())] += number;
  }
  return creatures;
}

TEST(AdventureTextTest, StatLinesHaveOneFormAndAHitPointForEachCreature) {
  // Every line with ": AC " in a room is in the one form (StatLinesOf fails the test
  // otherwise), and every creature the rooms keep has a stat line of its own.
  const std::vector<StatLine> lines = StatLines();
  EXPECT_EQ(lines.size(), 13u);
  for (const StatLine& stat : lines) {
    SCOPED_TRACE("room " + std::to_string(stat.room) + ": " + stat.name);
    const std::size_t d = stat.count.find('d');
    const int most = d == std::string::npos
                         ? std::stoi(stat.count)
                         : std::stoi(stat.count.substr(0, d)) * std::stoi(stat.count.substr(d + 1));
    EXPECT_EQ(stat.hp.size(), static_cast<std::size_t>(most)) << "one hp for each creature";
    for (int hp : stat.hp) {
      EXPECT_GE(hp, 1);
      EXPECT_LE(hp, std::max(8.0f * stat.hitDice, 4.0f)) << "more hp than its hit dice give";
    }
    EXPECT_LT(stat.damageLow, stat.damageHigh);
    EXPECT_GE(stat.morale, 2);
    EXPECT_LE(stat.morale, 12);
    EXPECT_GT(stat.xp, 0);
  }
}

constexpr std::string_view kNumberWords[] = {
    "no",       "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

int NumberWord(std::string_view word) {
  for (int n = 0; n < static_cast<int>(std::size(kNumberWords)); ++n) {
    if (kNumberWords[n] == word) return n;
  }
  // "thirty-two": the tens, a hyphen and the units.
  constexpr std::string_view kTens[] = {"twenty", "thirty", "forty", "fifty"};
  const std::size_t hyphen = word.find('-');
  if (hyphen == std::string_view::npos) {
    for (int n = 0; n < static_cast<int>(std::size(kTens)); ++n) {
      if (kTens[n] == word) return 20 + 10 * n;
    }
    return -1;
  }
  const int tens = NumberWord(word.substr(0, hyphen));
  const int units = NumberWord(word.substr(hyphen + 1));
  if (tens < 20 || tens % 10 != 0 || units < 1 || units > 9) return -1;
  return tens + units;
}

std::string Singular(std::string word) {
  if (!word.empty() && word.back() == 's') word.pop_back();
  return word;
}

TEST(AdventureTextTest, CrossReferencesAgreeWithTheRoomsTheyName) {
  // "1d6 giant rats (as Room #7)": that room has the creature's stat line.
  static const std::regex as(R"(([a-z]+) \(as Room #(\d+))");
  // "Room #3's four orcs": that room holds that many.
  static const std::regex count(R"(Room #(\d+)'s ([a-z]+) ([a-z]+))");
  int references = 0;
  for (const NamedText& text : AllTexts()) {
    SCOPED_TRACE(text.name);
    for (auto it = std::sregex_iterator(text.text.begin(), text.text.end(), as);
         it != std::sregex_iterator(); ++it, ++references) {
      const std::map<std::string, int> creatures = CreaturesIn(std::stoi((*it)[2]));
      const std::string creature = Singular((*it)[1].str());
      bool found = false;
      for (const auto& [name, n] : creatures) {
        found = found || name == creature || name.ends_with(" " + creature);
      }
      EXPECT_TRUE(found) << it->str();
    }
    for (auto it = std::sregex_iterator(text.text.begin(), text.text.end(), count);
         it != std::sregex_iterator(); ++it) {
      const int number = NumberWord((*it)[2].str());
      if (number < 0) continue;  // "Room #2's guards"
      ++references;
      const std::map<std::string, int> creatures = CreaturesIn(std::stoi((*it)[1]));
      const auto creature = creatures.find(Singular((*it)[3].str()));
      ASSERT_NE(creature, creatures.end()) << it->str();
      EXPECT_EQ(creature->second, number) << it->str();
    }
  }
  EXPECT_GE(references, 10);
}

// The facts of the adventure that more than one text states, each read where it stands: the
// stat lines give the counts and the hit points, and every text that states a fact again must
// state the same one, in whatever words.
struct AdventureFacts {
  int zombieRoom;
  int bannerRoom;
  int ogreRoom;
  int arrivalDay;  // the day the party reaches the keep
};

constexpr AdventureFacts kFacts = {8, 6, 17, 3};

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Every match of `pattern` in every text, as the text's name and the match.
std::vector<std::pair<std::string, std::smatch>> FindAll(const std::regex& pattern) {
  static const std::vector<NamedText> texts = AllTexts();
  std::vector<std::pair<std::string, std::smatch>> found;
  for (const NamedText& text : texts) {
    for (auto it = std::sregex_iterator(text.text.begin(), text.text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
      found.emplace_back(text.name, *it);
    }
  }
  return found;
}

// A number written as a word or in digits.
int NumberOf(const std::string& text) {
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0]))) return std::stoi(text);
  return NumberWord(Lower(text));
}

TEST(AdventureTextTest, AWanderingGroupLargerThanItsRoomHasItsExtraHitPoints) {
  // "1d4 skeletons (as Room #15; a fourth has 5 hp)": a wandering group larger than the room
  // it is drawn from names the extra one's hit points, the same everywhere and within its
  // hit dice.
  static const std::regex fourth(R"(\(as Room #(\d+); a fourth(?:,| has) (\d+) hp\))");
  const auto extras = FindAll(fourth);
  EXPECT_GE(extras.size(), 2u);
  for (const auto& [name, match] : extras) {
    const StatLine stat = StatLinesOf(std::stoi(match[1])).front();
    EXPECT_EQ(stat.hp.size(), 3u) << name << ": " << match.str();
    EXPECT_GE(std::stoi(match[2]), 1) << name;
    EXPECT_LE(std::stoi(match[2]), static_cast<int>(8 * stat.hitDice)) << name;
    EXPECT_EQ(match[2], extras.front().second[2]) << name << ": " << match.str();
  }
}

TEST(AdventureTextTest, TheTextsAgreeOnTheZombies) {
  const StatLine zombies = StatLineOf(kFacts.zombieRoom, "Zombie");
  const int onArrival = std::stoi(zombies.count);

  // "he has four zombies standing guard in Room #8", "Four zombies stand in Room #8".
  static const std::regex standing(R"(\b(\w+) zombies stand(?:ing guard)? in Room #(\d+))");
  const auto counts = FindAll(standing);
  EXPECT_GE(counts.size(), 2u);
  for (const auto& [name, match] : counts) {
    EXPECT_EQ(NumberOf(match[1]), onArrival) << name << ": " << match.str();
    EXPECT_EQ(std::stoi(match[2]), kFacts.zombieRoom) << name << ": " << match.str();
  }

  // One more a night, and the new one's hit points: "raises one more each night",
  // "the zombie (9 hp)", "The new zombie has 9 hp".
  static const std::regex perNight(R"(raises (\w+) (?:more|body)[^.]*?each (night|day))");
  static const std::regex eachMidnight(R"(Each midnight Vesk raises (\w+) )");
  int rate = 0;
  for (const std::regex* pattern : {&perNight, &eachMidnight}) {
    for (const auto& [name, match] : FindAll(*pattern)) {
      if (rate == 0) rate = NumberOf(match[1]);
      EXPECT_EQ(NumberOf(match[1]), rate) << name << ": " << match.str();
      if (match.size() > 2 && match[2].matched) {
        EXPECT_EQ(match[2], "night") << name << ": the zombies come at midnight";
      }
    }
  }
  EXPECT_EQ(rate, 1);

  // The first zombie rose a night for each zombie standing on arrival: "four nights before
  // the party reaches the keep", and for a band of five or six as many nights as Room #8
  // gives it zombies ("Five or six: six zombies", "(six for five or six characters) Vesk
  // raised").
  static const std::regex nightsBefore(R"((\w+) nights before the party reaches the keep)");
  const auto nights = FindAll(nightsBefore);
  EXPECT_GE(nights.size(), 2u);
  for (const auto& [name, match] : nights) {
    EXPECT_EQ(NumberOf(match[1]) * rate, onArrival) << name << ": " << match.str();
  }
  std::smatch bigParty;
  const std::string zombieRoom = Joined(RoomText[kFacts.zombieRoom - 1]);
  ASSERT_TRUE(std::regex_search(zombieRoom, bigParty, std::regex(R"(Five or six: (\w+) zombies)")));
  static const std::regex bigNights(
      R"(\((\w+) (?:for five or six characters\) (?:he|Vesk) raised|before a band of five or six))");
  const auto bigCounts = FindAll(bigNights);
  EXPECT_GE(bigCounts.size(), 2u);
  for (const auto& [name, match] : bigCounts) {
    EXPECT_EQ(NumberOf(match[1]) * rate, NumberOf(bigParty[1])) << name << ": " << match.str();
  }

  static const std::regex newHp(R"(zombie (?:\(|has )(\d+) hp)");
  const auto newOnes = FindAll(newHp);
  EXPECT_GE(newOnes.size(), 2u);
  for (const auto& [name, match] : newOnes) {
    const int hp = std::stoi(match[1]);
    EXPECT_LE(hp, static_cast<int>(8 * zombies.hitDice)) << name;
    EXPECT_EQ(hp, std::stoi(newOnes.front().second[1])) << name << ": " << match.str();
  }

  // The timeline: "Five on day 4", and the day the zombies match the town's souls.
  static const std::regex onDay(R"(\b(\w+) on day (\d+))");
  for (const auto& [name, match] : FindAll(onDay)) {
    const int count = NumberOf(match[1]);
    if (count < 0) continue;
    EXPECT_EQ(count, onArrival + rate * (std::stoi(match[2]) - kFacts.arrivalDay))
        << name << ": " << match.str();
  }
  static const std::regex souls(R"((\w+) hundred souls)");
  static const std::regex marchDay(R"(About day (\d+))");
  const auto soulCounts = FindAll(souls);
  const auto marches = FindAll(marchDay);
  ASSERT_FALSE(soulCounts.empty());
  ASSERT_EQ(marches.size(), 1u);
  const int people = 100 * NumberOf(soulCounts.front().second[1]);
  for (const auto& [name, match] : soulCounts) EXPECT_EQ(100 * NumberOf(match[1]), people);
  const int day = kFacts.arrivalDay + (people - onArrival) / rate;
  EXPECT_NEAR(std::stoi(marches.front().second[1]), day, 5);

  // If Vesk escapes: every text that gives the months of his return gives the same.
  static const std::regex months(R"((\d+) months)");
  const auto returns = FindAll(months);
  EXPECT_GE(returns.size(), 2u);
  for (const auto& [name, match] : returns) {
    EXPECT_EQ(match[1], returns.front().second[1]) << name;
    EXPECT_GE(std::stoi(match[1]) * 30, 90 + (people - onArrival) / rate)
        << name << ": a new altar and the raising take longer";
  }
}

TEST(AdventureTextTest, TheTextsAgreeOnWhoIsWho) {
  const std::string page1 = Joined(BackgroundPage1);
  const std::string page2 = Joined(BackgroundPage2);

  // The two villains the background names have stat lines of their classes.
  std::smatch cleric;
  std::smatch fighter;
  ASSERT_TRUE(std::regex_search(page2, cleric, std::regex(R"(evil cleric, ([A-Z][a-z]+),)")));
  ASSERT_TRUE(std::regex_search(page2, fighter, std::regex(R"(fighter sidekick, ([A-Z][a-z]+),)")));
  int villains = 0;
  for (const StatLine& stat : StatLines()) {
    if (stat.name == cleric[1]) {
      ++villains;
      EXPECT_EQ(stat.hitsAs, 'C');
      EXPECT_EQ(stat.savesAs, 'C');
      EXPECT_EQ(stat.saveLevel, stat.classLevel);
    }
    if (stat.name == fighter[1]) {
      ++villains;
      EXPECT_EQ(stat.hitsAs, 'F');
      EXPECT_EQ(stat.savesAs, 'F');
      EXPECT_EQ(stat.saveLevel, stat.classLevel);
    }
  }
  EXPECT_EQ(villains, 2);

  // One word for the cleric throughout, the fixed title aside.
  for (const NamedText& text : AllTexts()) {
    std::string body = Lower(text.text);
    if (const std::size_t title = body.find("priest's chambers"); title != std::string::npos) {
      body.erase(title, std::string_view("priest's chambers").size());
    }
    EXPECT_FALSE(Contains(body, "priest")) << text.name;
  }

  // The chief is named first in his own room: the rooms before it and the background call
  // him the chief.
  const StatLine chief = StatLinesOf(kFacts.bannerRoom).front();
  for (int room = 1; room < kFacts.bannerRoom; ++room) {
    EXPECT_FALSE(Contains(Joined(RoomText[room - 1]), chief.name)) << "room " << room;
  }
  EXPECT_FALSE(Contains(page1 + page2, chief.name));

  // The proof the town asks for is one the party can bring: the banner of a room it can
  // reach, or the head of the chief the town knows of, and never the heads of the two the
  // town does not know.
  EXPECT_TRUE(Contains(page1, "the clan's banner"));
  EXPECT_TRUE(Contains(Joined(RoomText[kFacts.bannerRoom - 1]), "banner"));
  EXPECT_TRUE(Contains(page1, "chief's head"));
  for (const NamedText& text : AllTexts()) {
    EXPECT_FALSE(Contains(text.text, "heads of")) << text.name;
  }
  std::set<int> reached = {1};
  for (std::vector<int> next = {1}; !next.empty();) {
    const int at = next.back();
    next.pop_back();
    for (int other : kMapNeighbours.at(at)) {
      if (reached.insert(other).second) next.push_back(other);
    }
  }
  EXPECT_TRUE(reached.count(kFacts.bannerRoom));

  // The ogre: one, in his den, and every text that names his room names the same.
  EXPECT_EQ(CreaturesIn(kFacts.ogreRoom)["ogre"], 1);
  static const std::regex ogreRoom(R"(ogre(?:'s| of)?,? (?:\(|in his den, )?Room #(\d+))");
  const auto ogreMentions = FindAll(ogreRoom);
  EXPECT_GE(ogreMentions.size(), 3u);
  for (const auto& [name, match] : ogreMentions) {
    EXPECT_EQ(std::stoi(match[1]), kFacts.ogreRoom) << name << ": " << match.str();
  }
}

TEST(AdventureTextTest, ExperienceTableCountsTheRoomsCreatures) {
  // "| Orc | 15 | thirteen (Rooms #2, #3, #4 and #6) | 195 |"
  static const std::regex row(
      R"(\| ([A-Z][a-z]+(?: [a-z]+)?) \| (\d+) \| ([a-z]+) \(([^)]*)\) \| (\d+) \|)");
  int total = 0;
  std::string points;
  for (const AppendixSection& section : ModuleAppendix()) {
    if (section.heading != "Experience points") continue;
    for (std::string_view paragraph : section.paragraphs) {
      const std::string text(paragraph);
      std::smatch match;
      if (!std::regex_match(text, match, row)) {
        points += text;
        continue;
      }
      SCOPED_TRACE(text);
      const std::string name = Lower(match[1].str());
      int inRooms = 0;
      for (int room : RoomsNamed(match[4].str())) inRooms += CreaturesIn(room)[name];
      EXPECT_EQ(NumberWord(match[3].str()), inRooms);
      EXPECT_EQ(std::stoi(match[5]), std::stoi(match[2]) * inRooms);
      for (const StatLine& stat : StatLines()) {
        if (Lower(stat.name) == name) {
          EXPECT_EQ(stat.xp, std::stoi(match[2])) << stat.room;
        }
      }
      total += std::stoi(match[5]);
    }
  }
  EXPECT_TRUE(Contains(points, "worth " + std::to_string(total) + " points")) << total;

  // Five or six characters meet Room #8's extra zombies, each worth the stat line's points.
  const StatLine zombies = StatLineOf(kFacts.zombieRoom, "Zombie");
  std::smatch bigParty;
  const std::string zombieRoom = Joined(RoomText[kFacts.zombieRoom - 1]);
  ASSERT_TRUE(std::regex_search(zombieRoom, bigParty, std::regex(R"(Five or six: (\w+) zombies)")));
  const int bigTotal = total + (NumberOf(bigParty[1]) - std::stoi(zombies.count)) * zombies.xp;
  EXPECT_TRUE(Contains(points, "or " + std::to_string(bigTotal) + " points for five or six"))
      << bigTotal;
}

// The other states a room's screen gives, each as its label and its condition: 'Empty
// (midnight or after a retreat; instead): read "..."' is {"Empty", "midnight or after a
// retreat"}.
// (A long label may end its line with "read", the quote starting the next.)
std::vector<std::pair<std::string, std::string>> AlternatesOf(int room) {
  static const std::regex alternate(R"(^([A-Z][a-z]*(?: [a-z]+){0,2}) \(([^:()]*?);? ?)"
                                    R"((?:instead|after the text)\): read(?: "|$))");
  std::vector<std::pair<std::string, std::string>> found;
  for (std::string_view line : RoomText[room - 1]) {
    const std::string text(line);
    std::smatch match;
    if (std::regex_search(text, match, alternate)) found.emplace_back(match[1], match[2]);
  }
  return found;
}

// Whether a room has another state whose label is `label` and whose condition names each of
// `words`.
bool HasAlternate(int room, std::string_view label, std::initializer_list<std::string_view> words) {
  for (const auto& [name, condition] : AlternatesOf(room)) {
    if (name != label) continue;
    bool all = true;
    for (std::string_view word : words) all = all && Contains(Lower(condition), word);
    if (all) return true;
  }
  return false;
}

TEST(AdventureTextTest, TheTextsAgreeWhereVeskWaitsForABigParty) {
  // Five or six characters find Vesk with Gorund in Gorund's room from round 1, and Vesk's own
  // room empty until a retreat; every text that places the two for a big party names the same
  // room, and none keeps them there after a retreat.
  const StatLine gorund = StatLineOf(10, "Gorund");
  const StatLine vesk = StatLineOf(11, "Vesk");
  ASSERT_EQ(gorund.room, 10);
  EXPECT_TRUE(HasAlternate(gorund.room, "Five or six", {"vesk"}));
  EXPECT_TRUE(HasAlternate(vesk.room, "Empty", {"midnight", "five or six", "until a retreat"}));
  static const std::regex together(R"(together in Room #(\d+) against five or six([^.;]*))");
  const auto places = FindAll(together);
  EXPECT_GE(places.size(), 1u);
  for (const auto& [name, match] : places) {
    EXPECT_EQ(std::stoi(match[1]), gorund.room) << name << ": " << match.str();
    EXPECT_TRUE(Contains(match[2].str(), "until a retreat")) << name << ": " << match.str();
  }

  // After a retreat the two keep together in Vesk's room, door barred, for every party: Vesk's
  // room has that state, Gorund's stands empty, and every text that places them says the same.
  static const std::regex afterRetreat(R"((?:keep|stay) together in Room #(\d+))");
  const auto retreats = FindAll(afterRetreat);
  EXPECT_GE(retreats.size(), 1u);
  for (const auto& [name, match] : retreats) {
    EXPECT_EQ(std::stoi(match[1]), vesk.room) << name << ": " << match.str();
  }
  EXPECT_TRUE(HasAlternate(vesk.room, "After a retreat", {"gorund", "barred"}));
  EXPECT_TRUE(HasAlternate(gorund.room, "Empty", {"midnight", "retreat"}));
}

// The read-aloud text of a room: the indented lines right below its underline.
std::string ReadAloudOf(int room) {
  std::string text;
  bool below = false;
  for (std::string_view line : RoomText[room - 1]) {
    if (line.starts_with("---")) {
      below = true;
    } else if (below && line.starts_with(kReadAloudIndent) && line != " ") {
      text += std::string(line) + " ";
    } else if (below && !text.empty()) {
      break;
    }
  }
  return text;
}

// The one match of `pattern` in the text named `name`, or a failure.
std::smatch OneMatch(const std::regex& pattern, const std::string& name) {
  for (const auto& [where, match] : FindAll(pattern)) {
    if (where == name) return match;
  }
  ADD_FAILURE() << name << " does not say it";
  return {};
}

TEST(AdventureTextTest, TheClanKeepsItsRoomsAtEveryHour) {
  // No shift changes in the orcs' rooms: no night watch, and nothing there happens at
  // midnight.
  for (const NamedText& text : AllTexts()) {
    EXPECT_FALSE(Contains(Lower(text.text), "night watch")) << text.name;
  }
  for (int room = 2; room <= 6; ++room) {
    EXPECT_FALSE(Contains(Lower(Joined(RoomText[room - 1])), "midnight")) << "room " << room;
  }

  // A sleeper wakes only by rule A4: every sentence of a room that wakes one cites it.
  static const std::regex wakes(R"(\bwakes?\b)");
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string text = Joined(RoomText[room - 1]);
    std::size_t start = 0;
    for (std::size_t end = text.find(". "); start < text.size();
         start = end + 2, end = text.find(". ", start)) {
      if (end == std::string::npos) end = text.size();
      const std::string sentence = text.substr(start, end - start);
      if (std::regex_search(sentence, wakes)) {
        EXPECT_TRUE(Contains(sentence, "A4")) << "room " << room << ": " << sentence;
      }
      if (end == text.size()) break;
    }
  }

  // The one sleeper with an hour of its own wakes when its room says it goes out.
  const std::smatch ownHour =
      OneMatch(std::regex(R"(its own hour \(the ogre at (\w+))"), "appendix: Rules at the table");
  const std::string ogreRoom = Joined(RoomText[kFacts.ogreRoom - 1]);
  std::smatch hunts;
  ASSERT_TRUE(std::regex_search(ogreRoom, hunts, std::regex(R"(at (\w+) he hunts)")));
  EXPECT_EQ(ownHour[1], hunts[1]);
}

TEST(AdventureTextTest, TheBodiesOfRoomSevenAreTheLastRaidsDead) {
  // The last raids brought home as many dead as the zombies standing on arrival and the bodies
  // waiting in Room #7, for either party.
  const StatLine zombies = StatLineOf(kFacts.zombieRoom, "Zombie");
  std::smatch bigParty;
  const std::string zombieRoom = Joined(RoomText[kFacts.zombieRoom - 1]);
  ASSERT_TRUE(std::regex_search(zombieRoom, bigParty, std::regex(R"(Five or six: (\w+) zombies)")));
  const std::smatch raids =
      OneMatch(std::regex(R"(the (\w+) dead of the last raids)"), "appendix: Timeline");
  const std::smatch waiting =
      OneMatch(std::regex(R"(Room #7: (\w+) when the party arrives \((\w+) for five or six)"),
               "appendix: Retreats and the raising of the dead");
  ASSERT_FALSE(raids.empty());
  ASSERT_FALSE(waiting.empty());
  EXPECT_EQ(NumberOf(raids[1]), std::stoi(zombies.count) + NumberOf(waiting[1]));
  EXPECT_EQ(NumberOf(raids[1]), NumberOf(bigParty[1]) + NumberOf(waiting[2]));
  // A body a night: as many nights' raising as there were dead, never "a fortnight's".
  const std::smatch nights =
      OneMatch(std::regex(R"(enough for (\w+) nights' raising)"), "appendix: Timeline");
  ASSERT_FALSE(nights.empty());
  EXPECT_EQ(NumberOf(nights[1]), NumberOf(raids[1]));
  for (const NamedText& text : AllTexts()) {
    EXPECT_FALSE(Contains(text.text, "fortnight")) << text.name;
  }

  // Room #7's oil burns them all, with Room #1's dead orcs, by rule A12's measure.
  const std::smatch perFlask =
      OneMatch(std::regex(R"(a flask for every (\w+) bodies)"), "appendix: Rules at the table");
  const std::smatch flasks = OneMatch(std::regex(R"((\w+) oil flasks)"), "room 7");
  const std::smatch burns = OneMatch(std::regex(R"(burns (\w+) to ash)"), "room 7");
  const std::smatch dead = OneMatch(std::regex(R"(the (\w+) dead orcs of Room #1\b)"),
                                    "appendix: Retreats and the raising of the dead");
  ASSERT_FALSE(perFlask.empty() || flasks.empty() || burns.empty() || dead.empty());
  EXPECT_EQ(NumberOf(burns[1]), NumberOf(perFlask[1]));
  EXPECT_GE(NumberOf(flasks[1]) * NumberOf(perFlask[1]), NumberOf(waiting[1]) + NumberOf(dead[1]));
}

TEST(AdventureTextTest, TheMerchantsGoodsAreInOneRoom) {
  // The plunder is in Room #5, the clan's own stores in Room #7 are worth nothing, and the
  // goods' worth is the same wherever it is given, the merchants adding a tenth of it.
  for (int room = 1; room <= kRoomCount; ++room) {
    if (room == 5) continue;
    for (std::string_view goods : {"cloth", "wine", "spice"}) {
      EXPECT_FALSE(Contains(Lower(Joined(RoomText[room - 1])), goods)) << room << ": " << goods;
    }
  }
  for (std::string_view goods : {"cloth", "wine", "spice"}) {
    EXPECT_TRUE(Contains(ReadAloudOf(5), goods)) << goods;
  }
  EXPECT_TRUE(Contains(Joined(RoomText[6]), "no value"));
  const std::smatch room = OneMatch(std::regex(R"(Goods: the merchants'[^.]*?(\d+) gp)"), "room 5");
  const std::smatch conclusion =
      OneMatch(std::regex(R"(goods in Room #5[^.]*? (\d+) gp)"), "appendix: Conclusion");
  const std::smatch tenth =
      OneMatch(std::regex(R"(goods of Room #5 (\d+) gp)"), "appendix: Experience points");
  ASSERT_FALSE(room.empty() || conclusion.empty() || tenth.empty());
  EXPECT_EQ(room[1], conclusion[1]);
  EXPECT_EQ(std::stoi(tenth[1]) * 10, std::stoi(room[1]));
}

TEST(AdventureTextTest, TheRoomsTellTheirDangersAndTactics) {
  // What hurts or alerts is there to be felt or heard in the read-aloud text.
  const std::pair<int, std::string_view> hints[] = {
      {9, "cold"},       // the altar burns a good character with cold
      {13, "gold"},      // the pool's illusion
      {16, "crunches"},  // the bones the ogre hears
  };
  for (const auto& [room, hint] : hints) {
    EXPECT_TRUE(Contains(Lower(ReadAloudOf(room)), hint)) << "room " << room << ": " << hint;
  }

  // Every room that keeps creatures of its own says how they fight.
  std::set<int> keepers;
  for (const StatLine& stat : StatLines()) {
    if (stat.count.find('d') == std::string::npos) keepers.insert(stat.room);
  }
  EXPECT_GE(keepers.size(), 10u);
  for (int room : keepers) {
    EXPECT_TRUE(Contains(Joined(RoomText[room - 1]), "Tactics: ")) << "room " << room;
  }
  // The chief bars himself in after the gong or a retreat.
  EXPECT_TRUE(HasAlternate(kFacts.bannerRoom, "Barred", {"gong", "retreat"}));
}

TEST(AdventureTextTest, TheAppendixSaysWhoCarriesTheDeadAndWhoAnswersTheAlarm) {
  const std::string retreats = Joined(ModuleAppendix()[2].paragraphs);
  ASSERT_EQ(ModuleAppendix()[2].heading, "Retreats and the raising of the dead");
  const StatLine gorund = StatLineOf(10, "Gorund");
  const StatLine vesk = StatLineOf(11, "Vesk");

  // The survivors of a retreat wake the sleepers, and rule A4 lists that alarm among what
  // wakes a sleeper, so that its "nothing else wakes it" holds.
  EXPECT_TRUE(Contains(Joined(ModuleAppendix()[0].paragraphs),
                       "at the clan's alarm after a retreat (Appendix C)"));
  EXPECT_TRUE(Contains(retreats, "the survivors wake Room #4 and Grukk (A4)"));

  // Nobody beyond the secret door answers the gong: Gorund, met in Room #1, goes back to his
  // own room to make ready; the orcs never pass that door, so they lay their dead at it.
  for (const NamedText& text : AllTexts()) {
    EXPECT_FALSE(Contains(text.text, "never hear the gong")) << text.name;
  }
  const std::smatch gong = OneMatch(
      std::regex(R"(Gorund, if in Room #1 when it sounds, goes back to make ready in Room #(\d+))"),
      "appendix: Retreats and the raising of the dead");
  ASSERT_FALSE(gong.empty());
  EXPECT_EQ(std::stoi(gong[1]), gorund.room);
  EXPECT_TRUE(Contains(retreats, "at the secret door of Room #1 for Gorund"));
  EXPECT_TRUE(Contains(Joined(ModuleAppendix()[5].paragraphs), "Gorund carries them to Room #7"));

  // In the appendices "until a retreat" is always a retreat from Vesk's rooms, the only one
  // that moves Vesk.
  for (std::size_t i = 0; i < ModuleAppendix().size(); ++i) {
    const std::string text = Joined(ModuleAppendix()[i].paragraphs);
    for (std::size_t at = text.find("until a retreat"); at != std::string::npos;
         at = text.find("until a retreat", at + 1)) {
      EXPECT_EQ(text.substr(at, 33), "until a retreat from Vesk's rooms")
          << ModuleAppendix()[i].heading;
    }
  }

  // Vesk's one flight at 4 hp: out by the way he came in, or back to his room and, cornered,
  // yielding; and the deserting clan leaves its treasure behind.
  const std::smatch flight = OneMatch(
      std::regex(R"(at 4 hp \(A3\) flees by Rooms #9, #8 and #1 and the rungs or, [^,]*, back to )"
                 R"(Room #(\d+), where, cornered, he yields)"),
      "appendix: Retreats and the raising of the dead");
  ASSERT_FALSE(flight.empty());
  EXPECT_EQ(std::stoi(flight[1]), vesk.room);
  EXPECT_TRUE(Contains(retreats, "with their weapons and nothing else: the treasure stays"));
}

// The cells of the rows of an appendix section's tables, the heading row included.
std::vector<std::vector<std::string>> TableRowsOf(std::string_view heading) {
  std::vector<std::vector<std::string>> rows;
  for (const AppendixSection& section : ModuleAppendix()) {
    if (section.heading != heading) continue;
    for (std::string_view paragraph : section.paragraphs) {
      if (!paragraph.starts_with("| ")) continue;
      std::vector<std::string>& cells = rows.emplace_back();
      for (std::size_t at = 2; at < paragraph.size();) {
        const std::size_t end = paragraph.find(" |", at);
        cells.emplace_back(paragraph.substr(at, end - at));
        at = end + 3;
      }
    }
  }
  return rows;
}

TEST(AdventureTextTest, TheAppendixTablesAgreeWithTheRoomsAndTheRules) {
  // The alarm: Room #4's woken sleepers lose a round arming and reach Room #3 the round after;
  // the ogre wakes on a 1 on 1d6 for a round of fighting near him, on 1-2 for a turn of walking
  // over the bones, as Table 3 gives and rule A4 points to.
  int sleepers = 0;
  int ogre = 0;
  for (const std::vector<std::string>& row : TableRowsOf("The dungeon's alarm")) {
    ASSERT_EQ(row.size(), 4u) << row.front();
    if (row[1] == "Room #4") {
      ++sleepers;
      EXPECT_EQ(row[3], "2 rounds") << row[0];
    }
    if (row[1] == "Room #17") {
      ++ogre;
      EXPECT_TRUE(Contains(row[2], Contains(row[0], "turn") ? "1-2 on 1d6" : "1 on 1d6")) << row[0];
      EXPECT_EQ(row[3], "1d4 rounds") << row[0];
    }
  }
  EXPECT_EQ(sleepers, 1);
  EXPECT_EQ(ogre, 2);
  const std::smatch sleeper =
      OneMatch(std::regex(R"(Sleepers \(A4\):[^;]*(?:;[^;]*)*?; nothing else wakes it(.))"),
               "appendix: Rules at the table");
  ASSERT_FALSE(sleeper.empty());
  EXPECT_EQ(sleeper[1], ".") << "rule A4 ends its list of what wakes a sleeper there";

  // A patrol's orcs have the hit points of the orcs their rooms send out.
  const std::smatch patrol = OneMatch(
      std::regex(R"(the two orcs of (\d+) hp from Room #(\d+)[^;]*?orcs \(as Room #(\d+)\) of )"
                 R"((\d+) and (\d+) hp)"),
      "appendix: Wandering monsters");
  ASSERT_FALSE(patrol.empty());
  const std::vector<int> common = StatLineOf(std::stoi(patrol[2]), "Orc").hp;
  EXPECT_GE(std::count(common.begin(), common.end(), std::stoi(patrol[1])), 2);
  const std::vector<int> guards = StatLineOf(std::stoi(patrol[3]), "Orc").hp;
  EXPECT_EQ(guards, (std::vector<int>{std::stoi(patrol[4]), std::stoi(patrol[5])}));

  // The experience table's count of all the creatures is the sum of its rows'.
  int creatures = 0;
  int all = -1;
  for (const std::vector<std::string>& row : TableRowsOf("Experience points")) {
    if (row[0] == "Creature") continue;
    const std::string count = row[2].substr(0, row[2].find(' '));
    if (row[0] == "All the creatures") {
      all = NumberWord(count);
    } else {
      creatures += NumberWord(count);
    }
  }
  EXPECT_EQ(all, creatures);
}

}  // namespace
}  // namespace ironmaw
