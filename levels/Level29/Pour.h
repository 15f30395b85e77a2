#pragma once
// The kettle and the spice pack of the noodle riddle. Each is dragged by its own MoveTrigger;
// the first contact with the noodle box ends the drag, tips the thing over the box, pours and
// hides it, and raises the box's step counter.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "toolkit/ActionCount.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level29 {

// Ends `owner`'s drag, tips it over `finalPosition` and shows `stream` pouring out of it; a
// second later both are hidden and `poured` runs. Every step after the first checks that the
// owner is still there, as a reload may come in the middle.
void PourOver(engine::Script* owner, engine::Transform* finalPosition, engine::GameObject* stream,
              std::function<void()> poured);

class Kettle : public engine::Script, public engine::IPointerClickHandler {
public:
    // The steam over the spout: clear until the water boils.
    engine::Ref<engine::Image> _waterIndicator;
    engine::Ref<engine::GameObject> _fallingWater;
    engine::Ref<engine::Transform> _finalPosition;
    // The box's counter; only boiled water counts.
    engine::Ref<ActionCount> _actionCount;
    bool isBoiled = false;
    bool isTriggered = false;

    // The one way to boil: a tap before the kettle has been poured.
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class SpicePack : public engine::Script {
public:
    engine::Ref<engine::Transform> _finalPosition;
    engine::Ref<engine::GameObject> _spiceObj;
    engine::Ref<ActionCount> _actionCount;
    bool _isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level29
