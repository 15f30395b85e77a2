#pragma once
// Rub the door with the sponge until it is see-through: who hides behind it is the answer.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level25 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratchObj;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::GameObject> door;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level25
