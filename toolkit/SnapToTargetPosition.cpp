#include "toolkit/SnapToTargetPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void SnapToTargetPosition::UpdatePosition() {
    // An unset or destroyed binding is a data fault of the level object: say so, move nothing.
    if (!DragObject || !TargetObject) {
        engine::Debug::LogWarning("SnapToTargetPosition on " + gameObject()->name +
                                  ": no DragObject or TargetObject");
        return;
    }
    DragObject->transform()->SetPosition(TargetObject->position());
    DragObject->SetInteractable(false);
}

void SnapToTargetPosition::Register(engine::TypeRegistry& r) {
    r.Add<SnapToTargetPosition>("SnapToTargetPosition")
        .Field("DragObject", &SnapToTargetPosition::DragObject)
        .Field("TargetObject", &SnapToTargetPosition::TargetObject)
        .Method("UpdatePosition", &SnapToTargetPosition::UpdatePosition);
}
