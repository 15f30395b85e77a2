#pragma once
// The first tutorial scratch level: wipe the fogged window with the sponge to see who waits
// outside. A hand shows a first-time player how to rub, and the hint and pass buttons stay away.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level1 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> guideBlock;

    // The standard win, once: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
    void OnEndDrag(DragObject* tool);

    int countPoint = 0;
    bool isWin = false;
    bool _isWin = false;
};

}  // namespace V3::Level1
