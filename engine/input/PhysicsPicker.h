#pragma once
// The collider half of the pointer ray cast, filled in by the 2D physics layer and installed per
// world with PointerEvents::SetPicker.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

struct PickHit {
    Ref<GameObject> object;  // the collider's object
    Vector2 worldPoint;
    int sortingLayer = 0;  // the layer's draw position: higher is in front
    int sortingOrder = 0;
    // Distance in front of the camera along its view; nearer is in front when layer and order tie.
    float depth = 0;
};

class PhysicsPicker {
public:
    virtual ~PhysicsPicker() = default;
    // Every enabled collider containing the point, front to back.
    virtual std::vector<PickHit> PickAll(Vector2 worldPoint, const Camera& camera) = 0;
};

}  // namespace engine
