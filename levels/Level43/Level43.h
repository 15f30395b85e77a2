#pragma once
// The sad monster and the monkey: rubbing the monster hard enough shakes its ring out; the ring
// put on the monkey and then the stick handed to the ringed monkey make him the hero the monster
// was waiting for, and he is carried into its arms.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level43 {

class GamePlay : public engine::Script {
public:
    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Rubbed with a finger: every frame of a press that began on it adds the first touch's move
// (screen pixels) times the frame time; a lift starts the count again until the ring is out.
class Monster : public engine::Script,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> vong;
    bool isPointerDown = false;
    bool isDrag = false;
    float distance = 0;
    engine::Ref<engine::RectTransform> rect;
    // The rubbing the ring needs.
    float dis = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    void DropRing();
};

}  // namespace Level43

// The ring: let go while it touches one of the targets, it goes onto the monkey.
class Vong : public engine::Script,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler {
public:
    std::vector<engine::Ref<engine::GameObject>> objConditions;
    engine::Ref<engine::RectTransform> monkeyVong;
    engine::Ref<engine::GameObject> monkey;
    engine::Ref<engine::GameObject> objDown;
    bool isTrigger = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void Register(engine::TypeRegistry& r);
};

// The stick: let go on the ringed monkey it wins, anywhere else it is the cross and it slides
// back.
class Gay : public engine::Script,
            public engine::IPointerDownHandler,
            public engine::IPointerUpHandler {
public:
    std::vector<engine::Ref<engine::GameObject>> objConditions;
    engine::Ref<engine::Sprite> happy;
    engine::Ref<engine::RectTransform> monkeyWin;
    engine::Ref<engine::RectTransform> monkeyVong;
    engine::Ref<engine::Image> monster;
    engine::Ref<engine::RectTransform> point;
    engine::Ref<engine::GameObject> objDown;
    bool isTrigger = false;
    engine::Vector3 posStart;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    // The ringed monkey takes the stick: the hero stands where he stood, under the monster.
    void TurnOnOffMonkey();

    static void Register(engine::TypeRegistry& r);
};

// The plain monkey: dragging him is always wrong.
class Monkey : public engine::Script,
               public engine::IPointerDownHandler,
               public engine::IPointerUpHandler {
public:
    engine::Vector3 posStart;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);
};
