// The rules calculators: saving throws, to-hit rolls and the dice roller.
#pragma once

#include "console/Console.h"

namespace ironmaw {

void ShowSavingThrows(Console& console);
void ShowHitRolls(Console& console);
void ShowRandomDice(Console& console);

}  // namespace ironmaw
