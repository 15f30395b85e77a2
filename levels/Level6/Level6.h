#pragma once
// The same riddle as Level4 on another scene: tap the tagged object, it turns red and the tick
// shows at the touch point.

#include "levels/TaggedPickGamePlay.h"

namespace Level6 {

class GamePlay : public level_end::TaggedPickGamePlay {};

}  // namespace Level6
