#pragma once
// Wipe the steamed-up bakery window: the girl inside is the answer, and her worried dad outside
// cheers up when he sees her.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level43 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::GameObject> kinh;
    engine::Ref<engine::SpriteRenderer> rendererGai;
    engine::Ref<engine::GameObject> man_1;
    engine::Ref<engine::GameObject> man_2;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level43
