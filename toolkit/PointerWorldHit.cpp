/*
 * Prefers the raycast's own hit point and falls back to MovingObject's screen conversion when the
 * raycast is invalid.
 */
#include "toolkit/PointerWorldHit.h"

#include "engine/input/PointerEventData.h"
#include "toolkit/MovingObject.h"

engine::Vector3 PointerWorldHit(const engine::PointerEventData& e) {
    if (e.pointerCurrentRaycast.isValid()) return e.pointerCurrentRaycast.worldPosition;
    return MovingObject::ScreenToWorld(e.position);
}
