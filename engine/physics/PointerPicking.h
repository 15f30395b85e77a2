#pragma once
// The collider half of pointer picks: every collider under a world point, front to back.

#include "engine/input/PhysicsPicker.h"

namespace engine {

class World;

class ColliderPicker : public PhysicsPicker {
public:
    // Colliders on layers the camera draws; sorted by sorting layer, sorting order, nearness to
    // the camera, then newest collider first.
    std::vector<PickHit> PickAll(Vector2 worldPoint, const Camera& camera) override;
};

// Hands a ColliderPicker to the world's pointer events.
void InstallPointerPicker(World& world);

}  // namespace engine
