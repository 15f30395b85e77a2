#pragma once
// Light the dark room up with the torch: the monster in the corner is only the boy's sister in a
// mask. Once the room is lit the dark and the mask go, and the boy laughs on and on.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace V3::Level16 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<DragObject> dragObject;
    engine::Ref<engine::GameObject> objBg2;
    engine::Ref<engine::GameObject> objMaskGirl;
    engine::Ref<ControllAnimationSpine> controllAnimationBoy;

    // The boy's states: scared in his bed, then laughing.
    static constexpr int kScared = 0;
    static constexpr int kLaughing = 1;

    // The standard win, once: bound for the level object's animation events.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);

    bool isWin = false;
};

}  // namespace V3::Level16
