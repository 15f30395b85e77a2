#pragma once
// The window riddle: the one thing hard enough, dropped on the glass, cracks it, the window
// shakes and the level is won; every soft thing shows the cross where the finger lets it go.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace Level39 {

// On the right thing, dragged by one drag component (a MoveTrigger or an MObject). Its first
// contact with anything ends the drag and plays the crack; the win follows the shake.
class TextWindowInteraction : public engine::Script {
public:
    // The object carrying the level's LevelEndedDisplay.
    engine::Ref<engine::GameObject> levelEndedDisplay;
    engine::Ref<engine::CanvasGroup> crack;
    bool isTriggered = false;

    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// On each wrong thing: letting go of it shows the cross under the finger.
class DisplayFailAnswer : public engine::Script,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
public:
    // The object carrying the level's LevelEndedDisplay.
    engine::Ref<engine::GameObject> endedLevel;

    // Takes the press, so that the release comes here even without a drag component.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    engine::Ref<engine::GameObject> stoneTextObj;
    bool _isWin = false;

    // For a second right answer bound in the level object: the tick over the stone, once.
    void Win();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level39
