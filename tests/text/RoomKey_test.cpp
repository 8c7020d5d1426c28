// The printed key to the rooms against the room viewer's lines: the screen is the key's
// abridgement, so every fact the screen gives for a room (a number of feet, gold pieces,
// rounds or hit points, a die roll, a room, a rule, an appendix) is in the room's key as well.
#include "text/RoomKey.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "StatLines.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

// The facts of a text, each written one way: "60-foot" and "60 feet" are "60 feet", "App. D"
// is "Appendix D", "3 rounds" is "3 round", "Room #7" is "#7".
std::set<std::string> FactsOf(const std::string& text) {
  struct Kind {
    std::regex pattern;
    std::string (*written)(const std::smatch&);
  };
  static const Kind kinds[] = {
      {std::regex(R"(\b(\d+)d(\d+)\b)"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\b(\d+)-(\d+)\b)"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\b(\d+)\+)"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\b(\d+) (gp|sp|cp|hp)\b)"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\b(\d+)[- ](foot|feet)\b)"),
       [](const std::smatch& m) { return m.str(1) + " feet"; }},
      {std::regex(R"(\b(\d+) (round|turn|hour|day|month)s?\b)"),
       [](const std::smatch& m) { return m.str(1) + " " + m.str(2); }},
      {std::regex(R"(#(\d+))"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\bA(\d{1,2})\b)"), [](const std::smatch& m) { return m.str(0); }},
      {std::regex(R"(\b(?:Appendix|App\.) ([A-H])\b)"),
       [](const std::smatch& m) { return "Appendix " + m.str(1); }},
  };
  std::set<std::string> facts;
  for (const Kind& kind : kinds) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kind.pattern);
         it != std::sregex_iterator(); ++it) {
      facts.insert(kind.written(*it));
    }
  }
  return facts;
}

// What a quote reads aloud, left out: the screen's short texts for another state of a room
// are given in full in the key.
std::string WithoutQuotes(std::string_view text) {
  std::string out;
  bool quoting = false;
  for (char ch : text) {
    if (ch == '"') {
      quoting = !quoting;
    } else if (!quoting) {
      out += ch;
    }
  }
  return out;
}

// The game master's lines of a room's screen: below the underline, neither read aloud nor a
// stat line (which the key prints from the screen itself).
std::string ScreenNotes(const RoomBlock& room) {
  std::string notes;
  bool below = false;
  bool statLineGoesOn = false;
  for (std::string_view line : room) {
    const bool stats = statLineGoesOn || line.find(": AC ") != std::string_view::npos;
    statLineGoesOn = stats && line.ends_with(',');
    if (line.starts_with("---")) {
      below = true;
    } else if (below && !stats && !line.starts_with(kReadAloudIndent)) {
      notes += std::string(line) + " ";
    }
  }
  return WithoutQuotes(notes);
}

TEST(RoomKeyTest, FactsAreWrittenOneWay) {
  const std::set<std::string> facts = FactsOf(
      "a 60-foot tunnel, 60 feet; 1-2 on 1d6 a turn, 3 turns, (A5), App. D, Rooms #7, 9 "
      "hp, 10+ at level 1, 120 gp");
  EXPECT_EQ(facts, (std::set<std::string>{"60 feet", "1-2", "1d6", "3 turn", "A5", "Appendix D",
                                          "#7", "9 hp", "10+", "120 gp"}));
  // Neither the read-aloud box, nor a stat line (also where it goes on), nor a quote.
  EXPECT_EQ(FactsOf(ScreenNotes({" ", "Room #9: X", "---------", "  Candles burn 1 hour.",
                                 "Orc (1): AC 6, HD 1, hp 5,", "ML 8, XP 15",
                                 "At midnight (A9): read \"A man, 3 feet tall.\" 2d6"})),
            (std::set<std::string>{"A9", "2d6"}));
}

TEST(RoomKeyTest, EachKeyGivesEveryFactOfItsRoomsScreen) {
  for (int room = 1; room <= kRoomCount; ++room) {
    const std::string key(RoomKey[room - 1]);
    SCOPED_TRACE("room " + std::to_string(room));
    ASSERT_FALSE(key.empty()) << "every room is printed from its key";
    const std::set<std::string> inKey = FactsOf(key);
    for (const std::string& fact : FactsOf(ScreenNotes(RoomText[room - 1]))) {
      EXPECT_TRUE(inKey.count(fact)) << "the screen's \"" << fact << "\" is not in the key";
    }
    // The stat lines are printed from the screen's text, once, where the key puts them.
    EXPECT_EQ(key.find(": AC "), std::string::npos) << "a stat line of the key's own";
    std::size_t marks = 0;
    for (std::size_t at = key.find(kStatLinesHere); at != std::string::npos;
         at = key.find(kStatLinesHere, at + 1)) {
      ++marks;
    }
    EXPECT_EQ(marks, testing::StatLinesOf(room).empty() ? 0U : 1U);
  }
}

}  // namespace
}  // namespace ironmaw
