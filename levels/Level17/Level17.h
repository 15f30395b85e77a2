#pragma once
// The gift box that will not open for one finger: a finger on its lower part holds it down, a
// second one on the lid pulls it up and the lid flies open. Any other touch pattern sends the
// box back to the middle with the cross; a wrong order locks it until every finger is up.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

namespace Level17 {

class GamePlay : public engine::Script {
public:
    std::string winText;
    std::string tipText;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// On the box, which stands at world zero with local zero; needs a MovingObject in the level.
class BoxTest : public engine::Script,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IDragHandler {
public:
    // How far (world units) above the box's pivot a finger touches the lid.
    static constexpr float kTopLine = 1.2f;

    // Clear while the box is locked and owes one trip home.
    bool isX = true;
    bool isCanMove = true;
    bool isPointerTopDown = false;
    bool isPointerBottomDown = false;
    int countPointer = 0;
    engine::Vector3 _farTwoPoint;
    // The lid's open pose, a sibling of the lid.
    engine::Ref<engine::RectTransform> point;
    engine::Ref<engine::Transform> topBox;
    // Set when the lid starts to open: it opens once.
    bool _isOpened = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    // The lid opens, then the win.
    void CheckWin();
    // Back to world zero, with the cross.
    void ComeBack();

    static void Register(engine::TypeRegistry& r);
};

}  // namespace Level17
