#pragma once
// Transform shortcuts. Each tween is aimed at the transform, so killing the transform or its game
// object stops it. Moves are in world space unless named Local; shakes and punches work on the
// local placement and end where they began.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode {
    Fast,           // the shortest way to the end rotation
    FastBeyond360,  // the Euler angles run to the end values, so 720 turns twice
    LocalAxisAdd,   // the end angles are added about the object's own axes
    WorldAxisAdd,   // the end angles are added about the world axes
};

namespace Tweens {

Tween Move(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween MoveX(Transform* t, float end, float duration, bool snapping = false);
Tween MoveY(Transform* t, float end, float duration, bool snapping = false);
Tween MoveZ(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* t, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping = false);

Tween Scale(Transform* t, Vector3 end, float duration);
Tween Scale(Transform* t, float end, float duration);

// Angles in degrees.
Tween Rotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform* t, Vector3 endEuler, float duration,
                  RotateMode mode = RotateMode::Fast);

// Hops to `end` in `jumps` up-and-down arcs that rise `power` above the straight line.
Tween Jump(Transform* t, Vector3 end, float power, int jumps, float duration);

// Random offsets up to `strength`: `vibrato` shakes a second, each turning up to `randomness`
// degrees away from straight back, shrinking to nothing when fading out.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);

// Springs towards `punch` and back, `vibrato` times a second; elasticity 0 only goes out and
// back, 1 swings as far past the start as towards the punch.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1);

}  // namespace Tweens
}  // namespace engine
