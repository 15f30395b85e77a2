#pragma once
// The combined ray cast behind the pointer-event module: interface graphics and colliders.

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/PointerEventData.h"

namespace engine {

class PhysicsPicker;

std::vector<RaycastResult> RaycastScreenPoint(Vector2 screenPoint, PhysicsPicker* picker);

}  // namespace engine
