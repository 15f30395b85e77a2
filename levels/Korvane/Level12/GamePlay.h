#pragma once
// The shy boyfriend in his grey coat: rub the coat away with the magic wand and the hero's suit
// under it shows; he puts on his hero face and the girl's white heart turns red.

#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level12 {

class GamePlay : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> objGirl2;
    std::vector<engine::Ref<engine::GameObject>> objGirl3;
    engine::Ref<engine::GameObject> objAo;
    engine::Ref<DragObject> dragObject;
    engine::Ref<Scratch> scratchObj;
    engine::Ref<engine::GameObject> objNam1;
    engine::Ref<engine::GameObject> objNam2;
    engine::Ref<engine::SpriteRenderer> rendererTimDo;
    engine::Ref<engine::Sprite> spriteTimDo;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
};

}  // namespace Korvane::Level12
