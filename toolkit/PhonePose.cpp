/*
 * Wraps the input system's acceleration and LevelCommon's checks as free functions; callers pass
 * the reading in, so one reading can serve several tests.
 */
#include "toolkit/PhonePose.h"

#include "engine/input/Input.h"

namespace phone_pose {

engine::Vector3 Reading() { return engine::Input::acceleration(); }

bool Is(EnumAccention pose, engine::Vector3 reading) {
    return LevelCommon::CheckAccention(pose, reading);
}

bool ShakeAbove(engine::Vector3 reading, float condition) {
    return LevelCommon::CheckDistanceAccention(reading, condition, true);
}

}  // namespace phone_pose
