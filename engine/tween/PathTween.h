#pragma once
// Moving an object along a path of points, and the scale tweens that go with it. Paths run at a
// speed (units per second) or over a time, linear unless given an ease; on completion they can
// send a message by name to the moved object and call a function. Every tween is aimed at the
// transform, so killing the transform or its object stops it.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

struct PathOptions {
    Ease ease = Ease::Linear;
    float delay = 0;
    bool local = false;           // points in the parent's space
    bool is2D = false;            // z is left where it is
    bool fromCurrent = true;      // the path begins where the object stands
    std::string completeMessage;  // sent with SendMessage to the moved object when done
    std::function<void()> onComplete;
};

namespace PathTween {

Tween MoveAtSpeed(Transform* t, std::vector<Vector3> points, float speed, PathOptions options = {});
Tween MoveInTime(Transform* t, std::vector<Vector3> points, float seconds,
                 PathOptions options = {});
Tween ScaleTo(Transform* t, Vector3 scale, float seconds, PathOptions options = {});
Tween ScaleToZero(Transform* t, float seconds, PathOptions options = {});

// Catmull-Rom curve through the points with `subdivisions` pieces per segment; the first and
// last points are kept. Fewer than two subdivisions or three points give the points back.
std::vector<Vector3> Smooth(std::span<const Vector3> points, int subdivisions);
// Sum of the straight segments.
float Length(std::span<const Vector3> points);
// The point at `distance` along the segments, clamped to the ends.
Vector3 PointAtDistance(std::span<const Vector3> points, float distance);

}  // namespace PathTween
}  // namespace engine
