#pragma once
// The sea over the screamer: dragged far enough away it vanishes, the shout drops onto the
// face and the level is won. Every other thing on the beach is the cross.

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level47 {

// Dragged by its own MoveTrigger; this only decides what a release means.
class Ocean : public engine::Script,
              public engine::IPointerDownHandler,
              public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> scream;
    engine::Ref<engine::Transform> gamePr;
    engine::Ref<engine::Transform> text;
    engine::Ref<engine::RectTransform> rect;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Farther from the scream than the scream is tall; exactly that far is not enough.
    bool CaculeDis() const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
};

class Others : public engine::Script, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};

class GamePlay : public engine::Script {
public:
    void Win(engine::GameObject* obj);

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level47
