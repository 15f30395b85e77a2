#pragma once
// Wipe the frost off the window with the mitten: who stands outside in the snow is the answer.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level46 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::GameObject> objHinh1;

    // The tick and then the shell's win; input is left as it is.
    void WinGame();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level46
