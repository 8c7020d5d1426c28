// The dungeon map screen: the plan of the dungeon drawn on the graphics screen from built-in
// drawing-command strings, with the numbers of the 17 rooms printed at their rooms.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/Console.h"

namespace ironmaw {

// The strokes of the map, drawn one DrawCommands call each, in this order; each string goes on
// from where the previous one left the pen. "C0 ... C1" draws the moves between in black, so
// that they leave no trace.
inline constexpr std::array<std::string_view, 40> MapStrokes = {
    "C0 M -10,+30 C1",
    "d15 e3 g6 e3 h3 f6 h3 d15",
    "r23 u2 r4 d4 l4 u2 r27",
    "u13 r2 u4 l4 d4 r2 u17",
    "l23 u2 l4 d4 r4 u2 l27",
    "M +0,+10",
    "l120 d10 r120",
    "l43 U2 L4 D4 R4 U2",
    "R3 D30 L40 U20 R30 U10",
    "L70 U3 R2 U4 L4 D4 R2 U7",
    "U10 L50 D30 U13 R2 U4 L4 D4 R2 D13",
    "R50 U10",
    "C0 L50 C1",
    "L10 D15 L10 R3 D2 R4 U4 L4 D2 L3",
    "L50 U40 R60 L3 U2 L4 D4 R4 U2 R3",
    "D15 R10",
    "C0 M -10,+25 C1",
    "D25 L40 U15 R30 U10",
    "C0 M +0,-40 C1",
    "U10 L30 U15 R40 D25",
    "C0 M +230,+15 C1",
    "R40 D20 U3 R2 U4 L4 D4 R2 D3 L30 U10 L10",
    "R10 C0 M +30,0 C1",
    "R15 U30 R45 L3 U2 L4 D4 R4 U2 R3",
    "D40 U18 R2 U4 L4 D4 R2 D18",
    "L22 U2 R4 D4 L4 U2 L38",
    "R60 U40",
    "U15 L10 D15",
    "R10 D40 L15 D10 R15 D20 L40 U20 R15 U10",
    "R25 U15 R10 D10 R20 U20 L30",
    "D25 L90 C0 L10 C1 L20 D30 L10 U30 D5 R10 D5 L10 D5 R10 D5 L10 U20",
    "L20 U30 R20 U60 R10 L3 U2 L4 D4 R4 U2 R3 D60",
    "U60 R15 U10 D5 E3 G6 E3 F3 H6 F3 U5 U15",
    "L25 R3 U2 R4 D4 L4 U2 L3 L15 D25 R15",
    "R35 D10 R20 U20 L30",
    "U15 L15 U10",
    "R130 D70 R30 U20 L20 U10 L10 R3 U2 R4 D4 L4 U2 R7",
    "R40 U30 L40 U20 L150 R3 U2 R4 D4 L4 U2 R7",
    "U10 R10 U10 L30 D10 R10 D10",
    "L100 D40 R40 U40 D3 R2 D4 L4 U4 R2 D7 R60 D10",
};

// The map's scale: one column of the picture is one foot across and one row two feet down, so
// the picture with every row twice (as it is exported and printed) has one scale both ways,
// one pixel a foot.
inline constexpr int kMapFeetPerColumn = 1;
inline constexpr int kMapFeetPerRow = 2;

// A room number printed on the map, at its row and column of the character grid.
struct MapLabel {
  std::int16_t row;
  std::int16_t column;
  std::string_view text;
};

// The room numbers, printed in this order. A label with an arrow stands beside a small room and
// points at it.
inline constexpr std::array<MapLabel, 17> MapLabels = {{
    {19, 42, "1"},
    {19, 49, "2"},
    {18, 56, "3"},
    {23, 56, "4"},
    {14, 54, "5>"},
    {19, 61, "6"},
    {22, 31, "7"},
    {19, 21, "8"},
    {19, 13, "9"},
    {23, 14, "10"},
    {14, 14, "11"},
    {8, 41, "12"},
    {9, 51, "<13"},
    {2, 36, "14>"},
    {7, 31, "15"},
    {8, 61, "16"},
    {13, 60, "17"},
}};

inline constexpr int kMapPromptRow = 25;
inline constexpr int kMapPromptColumn = 30;

// Switches to the graphics screen and draws the whole map screen: strokes, room numbers and the
// prompt. Leaves the graphics screen shown.
void DrawDungeonMap(Console& console);

// The map screen behind F1: draws the map, waits for the space bar (every other key is read and
// dropped) and returns to the text screen, which the caller redraws.
void ShowDungeonMap(Console& console);

}  // namespace ironmaw
