#pragma once
// Where a pointer event touches the scene, in world space.

#include "engine/core/Math.h"

namespace engine {
class PointerEventData;
}

// The world point of the event's current ray hit; off every graphic the ray finds nothing, and
// the screen point is taken onto the canvas plane (depth 0) through the main camera instead.
engine::Vector3 PointerWorldHit(const engine::PointerEventData& e);
