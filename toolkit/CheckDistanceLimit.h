#pragma once
// Tells a level controller whether the piece is near enough its target (x and y only).

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class CheckDistanceLimit : public engine::Script {
public:
    int id = 0;
    engine::Ref<engine::Transform> target;
    float limitDistance = 2;

    bool CheckDistanceTarget() const;

    static void Register(engine::TypeRegistry& r);
};
