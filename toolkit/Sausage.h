#pragma once
// A person walking a dog crosses the scene; the sausage dropped on the person before the walk
// ends wins, a walk that ends loses and reloads the level.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class Sausage : public engine::Script, public engine::IPointerUpHandler {
public:
    float time = 0;
    engine::Ref<engine::GameObject> pointPerson;
    engine::Ref<engine::RectTransform> pointMove;
    engine::Ref<engine::RectTransform> personDog;
    bool isTriggerPerson = false;
    engine::Vector3 startPos;
    engine::Vector3 startPosPerson;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void WalkEnded();
};
