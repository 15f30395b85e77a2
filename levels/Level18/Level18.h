#pragma once
// Drag the right candidate: a drag of the winner wins once, a drag of any other shows the cross.

#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

namespace Level18 {

// Clears the shared won flag that the candidates obey.
class GamePlay : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Each draggable candidate; the answer carries the winner tag.
class Math : public engine::Script, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level18
