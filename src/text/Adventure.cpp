#include "text/Adventure.h"

namespace ironmaw {

void ShowRoomDescription(Console& /*console*/) {}
void ShowBackground(Console& /*console*/) {}

}  // namespace ironmaw
