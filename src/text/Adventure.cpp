#include "text/Adventure.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "stdtools/Stdtools.h"
#include "text/Background.h"
#include "text/RoomText.h"

namespace ironmaw {
namespace {

constexpr int kPromptColumn = 30;

// Prints a page of lines from the cursor down, then the prompt, and waits for the space bar.
template <std::size_t N>
void ShowPage(Console& console, const std::array<std::string_view, N>& page) {
  console.ClearScreen();
  for (std::string_view line : page) console.PrintLine(line);
  console.TabToColumn(kPromptColumn);
  console.PrintLine(kPressSpaceBar);
  WaitForSpaceBar(console);
}

}  // namespace

void ShowRoomDescription(Console& console) {
  console.ClearScreen();
  console.MoveCursor(12, 30);
  console.PrintLine("Room number:");
  const int room = EnterInteger(console, 12, 43, 1, kRoomCount);

  console.ClearScreen();
  for (std::string_view line : RoomText[room - 1]) console.PrintLine(line);
  // Rows 22 and 23 stay blank; the prompt stands on row 24, without a line end, so that
  // nothing scrolls.
  console.PrintLine("");
  console.PrintLine("");
  console.TabToColumn(kPromptColumn);
  console.PrintText(kPressSpaceBar);
  WaitForSpaceBar(console);
}

void ShowBackground(Console& console) {
  // Bright white on black with a green border, for both pages; the menu sets its own colours
  // again when it is redrawn.
  console.SetColors(15, 0, 2);
  ShowPage(console, BackgroundPage1);
  ShowPage(console, BackgroundPage2);
}

}  // namespace ironmaw
