#pragma once
// Cut holes in the curtain with the scissors: who hides behind it is the answer. Once the
// curtain is cut through, the window's mask shows the whole view and the curtain comes down.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level65 {

class GamePlay : public engine::Script {
public:
    engine::Ref<DragObject> dragObject;
    engine::Ref<Scratch> scratchObj;
    engine::Ref<engine::SpriteMask> spriteMask;
    engine::Ref<engine::Transform> remcua;

    // The win call alone, for an animation event; the cleared curtain already wins, so the level
    // object binds nothing to it.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level65
