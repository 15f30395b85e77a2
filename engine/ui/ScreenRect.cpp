/*
 * Turns a screen point into a ray, meets it with the plane of a rectangle, and carries the hit
 * into the rectangle's local space for the containment test. Each step builds on the one before
 * and passes its failure on, leaving the output untouched.
 */
#include "engine/ui/ScreenRect.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector3& worldPoint) {
    Vector3 origin{screenPoint.x, screenPoint.y, 0};
    // Without a camera the ray starts at the pixel itself and runs straight along the forward
    // axis.
    Vector3 direction = Vector3::forward;
    if (camera) camera->ScreenPointToRay(screenPoint, origin, direction);
    Vector3 normal = rect.forward();
    float facing = Vector3::Dot(direction, normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane: a rectangle at z 5 facing a ray from z 0 along forward
    // gives 5.
    float t = Vector3::Dot(rect.position() - origin, normal) / facing;
    // On an overlay there is no eye to be behind, so a rectangle at negative z can still be hit.
    if (camera && t < 0) return false;
    worldPoint = origin + direction * t;
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                        const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = rect.InverseTransformPoint(world);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                  const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect.rect();
    // Both edges inside, so a point on the far border still counts as a hit.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return worldPoint;
    return camera->WorldToScreenPoint(worldPoint);
}

}  // namespace engine
