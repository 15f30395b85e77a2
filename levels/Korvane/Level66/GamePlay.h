#pragma once
// Rub the dust off the old lamp with the glove: the lamp wakes, and in a puff of smoke the
// genie comes out. The lamp's animation calls WinGame, which puffs the smoke at the spout and
// swaps the pictures at the smoke's thickest moment.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level66 {

class GamePlay : public engine::Script {
public:
    engine::Ref<DragObject> dragObject;
    engine::Ref<Scratch> scratchObj;
    engine::Ref<engine::Transform> transPoint;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> objHide;
    engine::Ref<engine::GameObject> objShow;
    engine::Ref<engine::GameObject> objEffect;

    // The smoke at transPoint; at its key frame objHide goes and objShow and objEffect come.
    // Called by the lamp's animation.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level66
