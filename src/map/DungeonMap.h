// The dungeon map screen.
#pragma once

#include "console/Console.h"

namespace ironmaw {

void ShowDungeonMap(Console& console);

}  // namespace ironmaw
