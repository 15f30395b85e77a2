#pragma once
// The same riddle as Level4 on another scene: tap the tagged object, it turns red and the tick
// shows at the touch point.

#include "levels/Level4/Level4.h"

namespace Level6 {

class GamePlay : public Level4::GamePlay {};

}  // namespace Level6
