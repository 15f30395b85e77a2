#pragma once
// A wrong piece: on release it goes home and the lose cross shows under the finger.

#include "engine/core/Math.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class TypeRegistry;
}

class ComeBackXMouse : public engine::Script,
                       public engine::IPointerDownHandler,
                       public engine::IDragHandler,
                       public engine::IPointerUpHandler {
public:
    // Demands a drag before the piece reacts.
    bool isMustCheckDrag = false;
    engine::Vector3 startPos;
    bool isMoving = false;

    bool IsMoving() const { return isMoving; }
    void SetIsMoving(bool v) { isMoving = v; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};

// A wrong piece: every release sends it home in world space and shows the cross.
class ComeBackXZero : public engine::Script, public engine::IPointerUpHandler {
public:
    engine::Vector3 startPos;

    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
