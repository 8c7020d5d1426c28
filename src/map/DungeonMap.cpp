#include "map/DungeonMap.h"

namespace ironmaw {

void ShowDungeonMap(Console& /*console*/) {}

}  // namespace ironmaw
