/*
 * Declares the component whose release over a trigger starts a timed chain of private stages that
 * ends the level.
 */
#pragma once
// A magnet dropped on the red piece swallows it, flies to its place and takes the two blades.

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class Magnet : public engine::Script, public engine::IPointerUpHandler {
public:
    engine::Ref<engine::Sprite> namcham;
    // Without it the release still destroys the touched piece but stops there, so the later stages
    // do not run.
    engine::Ref<engine::RectTransform> pointNamChamNeedMove;
    // Shown when the magnet arrives and hidden again in Finish.
    engine::Ref<engine::GameObject> set;
    engine::Ref<engine::RectTransform> guomLeft;
    engine::Ref<engine::RectTransform> guomRight;
    engine::Ref<engine::RectTransform> guomRightInNamCham;
    engine::Ref<engine::RectTransform> guomLeftInNamCham;
    // Optional new parent, applied before the flight begins.
    engine::Ref<engine::Transform> transPr;
    // Set by trigger enter and cleared by trigger exit; OnPointerUp does nothing while it is
    // false.
    bool _isTrigger = false;
    engine::Ref<engine::GameObject> _red;
    engine::BoundEvent changeSprite;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

private:
    void Arrived();
    void AttachBlade(engine::RectTransform* blade, engine::RectTransform* place);
    void Finish();
};
