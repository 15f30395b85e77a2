#pragma once
// The teddy the boy gives to the girl while the wolf watches: held down by one finger, the wolf
// lets the teddy reach the girl; a teddy moved with the wolf free, or let go anywhere but on the
// girl, brings the wolf onto it and the level starts again.

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level19 {

// Dragged by its own MoveTrigger; this decides what each drag event and the release mean.
class Teddy : public engine::Script, public engine::IDragHandler, public engine::IPointerUpHandler {
public:
    // How far (world units) the teddy's finger may go from its start while the wolf is free.
    static constexpr float kFreeReach = 0.6f;

    engine::Ref<engine::Sprite> girlHappy;
    engine::Ref<engine::Sprite> boyHappy;
    engine::Ref<engine::Image> boy;
    engine::Ref<engine::Image> girl;
    // Where the teddy settles, under the girl.
    engine::Ref<engine::RectTransform> pointTeddy;
    // Where the wolf lands, under the teddy.
    engine::Ref<engine::RectTransform> pointWolf;
    engine::Ref<engine::RectTransform> wolf;
    // The teddy's parent once the wolf has jumped on it.
    engine::Ref<engine::RectTransform> transPrForTeddy;
    engine::Vector3 _startPos;
    bool _isHoldWolf = false;
    bool _isTrigger = false;
    // Set once an outcome has started, won or lost: neither starts again.
    bool _isLose = false;

    // Bound to the wolf's press and release.
    void HoldWolf();
    void DropWolf();

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The wolf jumps onto the teddy, the cross shows on it, and the level loads again.
    void CheckLose();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void GiveToGirl();
    void Arrived();
    void WolfLanded();
};

// On the girl's hands: every contact that begins raises its event.
class HandTrigger : public engine::Script {
public:
    engine::BoundEvent triggerResponse;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level19
