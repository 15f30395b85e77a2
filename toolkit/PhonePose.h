#pragma once
// The phone's pose and shake, read from the accelerometer for the puzzle parts and levels that
// answer to a movement of the phone: one reading a frame, tested against the shared bands.

#include "engine/core/Math.h"
#include "shell/LevelCommon.h"

namespace phone_pose {

// This frame's raw accelerometer vector, in g.
engine::Vector3 Reading();
// The reading lies in the band of `pose` (all bounds exclusive).
bool Is(EnumAccention pose, engine::Vector3 reading);
// The squared length of the reading is above `condition` (a shake above `condition`).
bool ShakeAbove(engine::Vector3 reading, float condition);

}  // namespace phone_pose
