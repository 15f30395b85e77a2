#pragma once
// A one-step snap bound on a level object: puts an item onto its target and ends its dragging.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "toolkit/DragObject.h"

namespace engine {
class TypeRegistry;
}

class SnapToTargetPosition : public engine::Script {
public:
    engine::Ref<::DragObject> DragObject;
    engine::Ref<engine::Transform> TargetObject;

    void UpdatePosition();

    static void Register(engine::TypeRegistry& r);
};
