#include "rules/Calculators.h"

namespace ironmaw {

void ShowSavingThrows(Console& /*console*/) {}
void ShowHitRolls(Console& /*console*/) {}
void ShowRandomDice(Console& /*console*/) {}

}  // namespace ironmaw
