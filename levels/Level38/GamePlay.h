#pragma once
// The flashlight: dragging the battery in always fails and it slides home; a plain tap on the
// switch turns the light on and wins.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "levels/TextsGamePlay.h"

namespace engine {
class TypeRegistry;
}

namespace Level38 {

class GamePlay : public level_end::TextsGamePlay {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Moved by a drag component beside it; every release brings the cross and the way home.
class Battery : public engine::Script,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    engine::Vector3 _posStart;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    // Home is taken a moment after the first frame, once the layout has settled.
    bool _hasStart = false;
};

class Switch : public engine::Script,
               public engine::IPointerDownHandler,
               public engine::IDragHandler {
public:
    engine::Ref<engine::Sprite> turnOn;
    bool isDrag = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void TurnOn();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level38
