#pragma once
// The thief holds the princess's dress and will not let go of it: given the gold he holds that
// instead, and the dress can be pulled away from him.

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level28 {

class GamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;
    engine::Ref<engine::GameObject> thief;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// Dragged by its own MoveTrigger, which stays off until the thief has the gold.
class Dress : public engine::Script, public engine::IDragHandler, public engine::IPointerUpHandler {
public:
    // How far (local units, on either axis) the dress must be pulled from its place.
    static constexpr float kPullAway = 70;

    bool isCanDrag = false;
    engine::Ref<engine::Sprite> thiefSad;
    engine::Ref<engine::Image> thief;
    // Where the dress goes once pulled away, beside it under the same parent.
    engine::Ref<engine::RectTransform> point;
    engine::Vector3 startPos;
    bool isDraged = false;

    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void Taken();
};

// Dragged by its own MoveTrigger; dropped on the thief it goes into his hand, anywhere else it
// is the cross and slides home.
class Gold : public engine::Script,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> pointGold;
    engine::Ref<Dress> dress;
    engine::Ref<engine::Image> thief;
    engine::Ref<engine::Sprite> slave;
    engine::Ref<engine::Sprite> fake;
    engine::Vector2 _sizeOriginGold;
    engine::Vector3 _startPos;
    bool _isTrigger = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // Bound to the thief's area, on the gold coming in and going out: the thief's face follows.
    void SetUpWhenTrigger();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void Given();
};

}  // namespace Level28
