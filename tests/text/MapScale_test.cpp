// The distances the rooms give, measured on the map as the program draws it, at the map's
// scale (a column of the picture is one foot across, a row two feet down).
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "map/DungeonMap.h"
#include "support/ScriptedDevice.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

using namespace ironmaw::testing;

class DrawnMap {
 public:
  DrawnMap() {
    ScriptedDevice device;
    Console console(device);
    DrawDungeonMap(console);
    picture_ = console.GetScreen().picture;
  }

  bool Wall(int x, int y) const { return picture_.Get(x, y) != 0; }

  // The feet between the walls left and right of (x, y), and above and below it.
  int Across(int x, int y) const {
    return (Step(x, y, 1, 0) - Step(x, y, -1, 0)) * kMapFeetPerColumn;
  }
  int Down(int x, int y) const { return (Step(x, y, 0, 1) - Step(x, y, 0, -1)) * kMapFeetPerRow; }

 private:
  // The first wall from (x, y) going by (dx, dy): its x for a move across, its y for one down.
  int Step(int x, int y, int dx, int dy) const {
    do {
      x += dx;
      y += dy;
    } while (Picture::Inside(x, y) && !Wall(x, y));
    return dx != 0 ? x : y;
  }

  Picture picture_;
};

// A room's text as one line, one blank between words.
std::string RoomTextOf(int room) {
  std::string text;
  for (std::string_view line : RoomText[room - 1]) {
    for (char ch : line) {
      if (ch != ' ' || (!text.empty() && text.back() != ' ')) text += ch;
    }
    if (!text.empty() && text.back() != ' ') text += ' ';
  }
  return text;
}

// "50 feet wide and 60 deep", "40 feet square", "40 feet by 30": the first size a room's text
// gives, across and down; 0 where none is given.
std::pair<int, int> SizeIn(int room) {
  static const std::regex size(R"((\d+) feet (?:wide and (\d+) deep|square|by (\d+)))");
  const std::string text = RoomTextOf(room);
  std::smatch match;
  if (!std::regex_search(text, match, size)) return {0, 0};
  const int across = std::stoi(match[1]);
  if (match[2].matched) return {across, std::stoi(match[2])};
  if (match[3].matched) return {across, std::stoi(match[3])};
  return {across, across};
}

TEST(MapScaleTest, RoomSizesAreThoseOfTheMap) {
  // A point inside each measured room, on the map's picture, whose row and column meet
  // neither a door nor the room's number; Room #16's point lies east of the old corridor's
  // wall, which runs down into the room's north end.
  struct Case {
    int room;
    int x, y;
  };
  const Case cases[] = {
      {1, 320, 155}, {4, 425, 173}, {7, 235, 165}, {10, 95, 186},
      {12, 318, 50}, {16, 505, 50}, {17, 490, 93},
  };
  const DrawnMap map;
  for (const Case& c : cases) {
    SCOPED_TRACE("room " + std::to_string(c.room));
    const auto [across, down] = SizeIn(c.room);
    ASSERT_GT(across, 0) << "the room's text gives no size";
    EXPECT_EQ(map.Across(c.x, c.y), across);
    EXPECT_EQ(map.Down(c.x, c.y), down);
  }
  // Every room that gives a size is measured here.
  for (int room = 1; room <= kRoomCount; ++room) {
    bool measured = false;
    for (const Case& c : cases) measured = measured || c.room == room;
    EXPECT_TRUE(measured || SizeIn(room).first == 0) << "room " << room;
  }
}

// The first number of feet the text of `room` gives after `before`.
int FeetAfter(int room, const std::string& before) {
  const std::string text = RoomTextOf(room);
  const std::size_t at = text.find(before);
  if (at == std::string::npos) {
    ADD_FAILURE() << "room " << room << " has no \"" << before << "\"";
    return 0;
  }
  std::smatch match;
  const std::string rest = text.substr(at + before.size());
  if (!std::regex_search(rest, match, std::regex(R"((\d+))"))) return 0;
  return std::stoi(match[1]);
}

TEST(MapScaleTest, CorridorsAndDoorsAreWhereTheMapHasThem) {
  const DrawnMap map;
  // The long corridor, from Room #1's north wall to Room #12's south wall, beside the doors.
  EXPECT_EQ(map.Down(332, 100), FeetAfter(1, "the long corridor ("));
  // The western corridor, from the secret door of Room #1 to Room #8's east wall, above the
  // doors; Room #7's door is the box on its south wall.
  const int corridorWest = 190;
  const int corridorEast = 310;
  EXPECT_EQ(map.Across(250, 141), corridorEast - corridorWest);
  int doorFirst = 0;
  int doorLast = 0;
  // The secret door's X reaches into the corridor: stop short of it.
  for (int x = corridorWest + 1; x < corridorEast - 5; ++x) {
    if (map.Wall(x, 148)) {
      if (doorFirst == 0) doorFirst = x;
      doorLast = x;
    }
  }
  ASSERT_NE(doorFirst, 0) << "no door on the western corridor's south wall";
  const int door = (doorFirst + doorLast) / 2;
  EXPECT_EQ((corridorEast - door) * kMapFeetPerColumn, FeetAfter(7, "east "));
  EXPECT_EQ((door - corridorWest) * kMapFeetPerColumn, FeetAfter(7, "west "));

  // The rungs: the two rails of the ladder drawn south of Room #1's south wall are the
  // tunnel the text gives a length.
  const int railX = 330;
  const int southWall = 160;
  ASSERT_TRUE(map.Wall(railX, southWall + 1)) << "no rail below Room #1";
  int railEnd = southWall + 1;
  while (map.Wall(railX, railEnd + 1)) ++railEnd;
  EXPECT_EQ((railEnd - southWall) * kMapFeetPerRow, FeetAfter(1, "the way in: a "));
}

}  // namespace
}  // namespace ironmaw
