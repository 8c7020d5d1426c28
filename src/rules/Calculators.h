// The rules calculators: saving throws, to-hit rolls and the dice roller.
#pragma once

#include <cstdint>
#include <span>

#include "console/Console.h"

namespace ironmaw {

void ShowSavingThrows(Console& console);
void ShowHitRolls(Console& console);
void ShowRandomDice(Console& console);

// The dice roller's results, from the cursor on: every roll in print form (an item that does
// not fit in the rest of a row starts the next one), "TOTAL: " at column 24 of the row below
// the last roll, and the space-bar prompt after three blank rows.
void PrintDiceRolls(Console& console, std::span<const std::int16_t> rolls);

}  // namespace ironmaw
