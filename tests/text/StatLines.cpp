/*
 * Rejoins the stat lines that a room's screen text breaks after a comma, matches each whole
 * against one regular expression and turns its groups into numbers. StatLinesOf does this for one
 * room, and the other two functions call it afresh, so a malformed line is reported on each call
 * that reads its room.
 */
#include "StatLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "text/RoomText.h"

namespace ironmaw::testing {

std::vector<StatLine> StatLinesOf(int room) {
  static const std::regex form(
      R"(([A-Z][a-z]+(?: [a-z]+)?) \((\d+|\d+d\d+)\): AC (\d+), )"
      R"(HD (\d+|1/2)(?: \((fighter|cleric) level (\d+)\))?, hp (\d+(?:/\d+)*), )"
      R"(Att 1 [a-z]+(?: [a-z]+)*?(?: \+(\d))? \((\d+)-(\d+)\), )"
      R"(saves as ([FCMT])(\d+), ML (\d+), XP (\d+))");
  std::vector<StatLine> lines;
  // Rooms count from 1, so `room` must lie in 1 to kRoomCount.
  const RoomBlock& block = RoomText[room - 1];
  for (std::size_t i = 0; i < block.size(); ++i) {
    std::string line(block[i]);
    if (line.find(": AC ") == std::string::npos) continue;
    // Appended piece by piece: g++'s Release build warns of a false overlap in " " + temporary.
    while (line.back() == ',' && i + 1 < block.size()) {
      // The form wants a blank after each comma; advancing `i` keeps the outer loop from visiting
      // the continuation again.
      line += ' ';
      line += block[++i];
    }
    std::smatch match;
    if (!std::regex_match(line, match, form)) {
      // The failure is not fatal: the line is left out and the rest are still read.
      ADD_FAILURE() << "room " << room << ": a stat line out of form: " << line;
      continue;
    }
    StatLine stat;
    stat.room = room;
    stat.name = match[1];
    stat.count = match[2];
    stat.armourClass = std::stoi(match[3]);
    // std::stof would stop at the slash and read "1/2" as 1.
    stat.hitDice = match[4] == "1/2" ? 0.5f : std::stof(match[4]);
    if (match[5].matched) {
      stat.hitsAs = match[5] == "fighter" ? 'F' : 'C';
      stat.classLevel = std::stoi(match[6]);
    }
    const std::string hp = match[7];
    // For "6/5/3" `at` goes 0, 2, 4, then 6, past the size of 5, which ends the loop.
    for (std::size_t at = 0; at <= hp.size();) {
      const std::size_t slash = std::min(hp.find('/', at), hp.size());
      stat.hp.push_back(std::stoi(hp.substr(at, slash - at)));
      at = slash + 1;
    }
    stat.hitBonus = match[8].matched ? std::stoi(match[8]) : 0;
    stat.damageLow = std::stoi(match[9]);
    stat.damageHigh = std::stoi(match[10]);
    stat.savesAs = match[11].str()[0];
    stat.saveLevel = std::stoi(match[12]);
    stat.morale = std::stoi(match[13]);
    stat.xp = std::stoi(match[14]);
    lines.push_back(stat);
  }
  return lines;
}

std::vector<StatLine> AllStatLines() {
  std::vector<StatLine> all;
  for (int room = 1; room <= kRoomCount; ++room) {
    for (StatLine& stat : StatLinesOf(room)) all.push_back(std::move(stat));
  }
  return all;
}

StatLine StatLineOf(int room, const std::string& name) {
  for (StatLine& stat : StatLinesOf(room)) {
    if (stat.name == name) return stat;
  }
  ADD_FAILURE() << "room " << room << " has no stat line for " << name;
  return {};
}

}  // namespace ironmaw::testing
