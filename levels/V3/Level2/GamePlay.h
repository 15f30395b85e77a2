#pragma once
// The second tutorial scratch level: the sun is up but the curtain keeps the boy's room dark;
// cut the curtain away and he wakes up happy. The same first-time guide as the first tutorial,
// and again no hint or pass button.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level2 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::GameObject> guideBlock;
    engine::Ref<ControllAnimationSpine> animBoy;
    engine::Ref<engine::GameObject> objCurtain;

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

}  // namespace V3::Level2
