#pragma once
// Push the clouds aside: what glows behind them is the answer, and it starts its show once the
// sky is clear.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level38 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::Animator> animator;

    // The tick, and the shell's win as soon as it has shrunk; input is left as it is.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level38
