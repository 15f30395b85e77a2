#pragma once
// Tap the tagged object: it turns red and the tick shows where the finger touched. Other
// objects get no reaction at all.

#include "levels/TaggedPickGamePlay.h"

namespace Level4 {

class GamePlay : public level_end::TaggedPickGamePlay {};

}  // namespace Level4
