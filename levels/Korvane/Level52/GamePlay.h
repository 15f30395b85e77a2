#pragma once
// Brush the sand away: what lies buried in the dune is the answer, and the win wakes it up.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level52 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::Animator> animator;

    // The tick and then the shell's win; input is left as it is.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level52
