#pragma once
// Dust the museum's oldest painting: whoever it shows is the answer. The ending clears the canvas
// even where no game manager runs; the win needs the shell.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level42 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::GameObject> bg1;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level42
