#pragma once
// Rub the cover away with the tool; what it hid is the answer. No guide, and the hint and pass
// buttons stay.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level3 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::Animator> animator;

    // The standard win, once: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);

    bool isWin = false;
};

}  // namespace V3::Level3
