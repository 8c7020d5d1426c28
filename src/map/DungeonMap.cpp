/*
 * Draws the map with one pen shared by all strokes, then prints the labels and the prompt; the
 * interactive screen wraps this in a wait for the space bar and a switch back to text mode.
 */
#include "map/DungeonMap.h"

#include "map/DrawCommands.h"
#include "stdtools/Stdtools.h"

namespace ironmaw {

void DrawDungeonMap(Console& console) {
  console.SetScreenMode(kGraphicsMode);
  console.ClearScreen();
  PenState pen;
  for (std::string_view stroke : MapStrokes) DrawCommands(console, pen, stroke);
  for (const MapLabel& label : MapLabels) {
    console.MoveCursor(label.row, label.column);
    console.PrintLine(label.text);
  }
  console.MoveCursor(kMapPromptRow, kMapPromptColumn);
  console.PrintText(kPressSpaceBar);
}

void ShowDungeonMap(Console& console) {
  DrawDungeonMap(console);
  WaitForSpaceBar(console);
  console.SetScreenMode(kTextMode);
}

}  // namespace ironmaw
