#pragma once
// Rub the silver off the scratch card with the coin: the prize under it is the answer. The win
// swaps the waiting family for the cheering one and sets the prize bouncing.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/Scratch.h"

namespace engine {
class TypeRegistry;
}

namespace Korvane::Level50 {

class GamePlay : public engine::Script {
public:
    engine::Ref<Scratch> scratch;
    engine::Ref<engine::GameObject> girl_1;
    engine::Ref<engine::GameObject> girl_2;
    engine::Ref<engine::GameObject> man;
    engine::Ref<engine::GameObject> girlAfter;
    engine::Ref<engine::SpriteRenderer> money;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void OnCompleteScratch(Scratch* obj);
    // The prize drawn whole, the cheering family shown, then the pictures standing directly in
    // the prize drawn whole and its animation started.
    void RevealMoney();
};

}  // namespace Korvane::Level50
