#pragma once
// A lamp copy flies from a start point to an end point, fades out and hands over to the next step.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class AnimLamp : public engine::Script {
public:
    engine::Ref<engine::RectTransform> posStart;
    engine::Ref<engine::RectTransform> posEnd;
    engine::Ref<engine::GameObject> lampObj;
    engine::BoundEvent NextLv;

    // Bound on the level object.
    void CreateAnim();

    static void Register(engine::TypeRegistry& r);
};
