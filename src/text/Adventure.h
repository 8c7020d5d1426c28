// The adventure's text: the room viewer and the background pages.
#pragma once

#include "console/Console.h"

namespace ironmaw {

void ShowRoomDescription(Console& console);
void ShowBackground(Console& console);

}  // namespace ironmaw
