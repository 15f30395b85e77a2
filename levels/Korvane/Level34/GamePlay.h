#pragma once
// The blind date behind his newspaper: scratch the paper away with the coin and the prince
// reading it shows; the bored girl falls for him and hearts beat over the table.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level34 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::GameObject> obj_girl_1;
    engine::Ref<engine::GameObject> obj_girl_2;
    engine::Ref<engine::GameObject> obj_girl_3;
    engine::Ref<engine::GameObject> effectHeart;
    engine::Ref<engine::GameObject> obj_chart_hide;
    engine::Ref<engine::SpriteRenderer> renderer_man;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level34
