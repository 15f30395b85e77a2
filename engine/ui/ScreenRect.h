#pragma once
// Screen points against rectangles. A null camera means an overlay canvas, whose world space is
// screen pixels.

#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

// Where the ray through the screen point meets the rectangle's plane; false when it misses the
// plane (edge-on, or behind the camera).
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector3& worldPoint);
// The same point in the rectangle's local space.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera);
Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);

}  // namespace engine
