// The adventure's text: the room viewer and the background pages.
#pragma once

#include "console/Console.h"

namespace ironmaw {

// Asks for a room number (1 to 17) at "Room number:" and shows that room's description until
// the space bar is pressed. Draws in the colours in force.
void ShowRoomDescription(Console& console);
// Shows the two background pages in bright white on black, each until the space bar.
void ShowBackground(Console& console);

}  // namespace ironmaw
