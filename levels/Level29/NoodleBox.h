#pragma once
// The noodle box: a tap closes its lid, and the noodles are ready only when the boiled water and
// the spice are both in; a box closed too soon loses and the level starts again.

#include "engine/assets/Sprite.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"

namespace engine {
class TypeRegistry;
}

namespace Level29 {

// Carries the ActionCount the kettle and the spice pack raise, and a LevelEndedDisplay.
class NoodleBox : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Sprite> closedNoodleBoxSprite;
    engine::Ref<engine::Image> waterSmoke;
    // The lid closes once.
    bool _isClosed = false;

    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

class GamePlay : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level29
