#pragma once
// The girl who cannot see herself: her mirror is caked with grime. Rub it clean with the sponge
// and her reflection smiles back; she cheers. The ending plays without the shell too (the win
// is left out then).

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level35 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::Animator> grilAnim;
    engine::Ref<engine::GameObject> scum;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level35
