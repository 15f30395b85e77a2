#pragma once
// The Christmas stocking: the gift is stuck deep inside. Turned upside down, the phone lets it
// fall out of the stocking's top; once it is out, a tap on it takes it and wins.

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/ui/RectTransform.h"

class MObject;

namespace engine {
class TypeRegistry;
}

namespace Level124 {

class GamePlay : public engine::Script {
public:
    static constexpr float kRiseSeconds = 0.5f;
    // How far the gift comes out of the stocking, canvas units.
    static constexpr float kRise = 120;

    engine::Ref<engine::RectTransform> giftTrans;
    // The stocking's top, where the gift shows up.
    engine::Ref<engine::Transform> appearPos;
    // The stocking, which can be dragged about until the gift is out.
    engine::Ref<MObject> tat;
    // Set by the first turn: the gift comes out once.
    bool isEnded = false;
    // Set by the tap that takes the gift: the level ends once.
    bool isTaken = false;

    // Bound to a tap on the gift: once it is out, the level is won.
    void TakeGift();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Level124
