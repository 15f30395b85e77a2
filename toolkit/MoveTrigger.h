/*
 * Holds the settings and the running state of one draggable piece. The settings come from data
 * through Register, while the offsets and `isDrag` are renewed by a press, read during the drag
 * and consulted on release.
 */
#pragma once
// A drag through MovingObject with level-bound begin, drag and end events, an optional way home
// and lose cross, and an optional second rectangle that moves along.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "toolkit/EnumMove.h"

namespace engine {
class TypeRegistry;
}

class MoveTrigger : public engine::Script,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Vector3 farTwoPoint;
    engine::Vector3 farTwoPoint2;
    bool isDrag = false;
    engine::Vector3 startPos;
    EnumMove enumMove = EnumMove::MoveHorizontal;
    bool isCanMove = true;
    engine::Ref<engine::RectTransform> rectMove;
    // Matters only together with `isXWhenUp`: the cross then shows at the pointer's hit instead of
    // the world origin.
    bool isXInMouse = false;
    bool isComeBack = false;
    // Makes a release that follows a drag do nothing, so only a plain tap gets the release
    // effects.
    bool isMustCheckDrag = false;
    bool isXWhenUp = false;
    bool isCanMoveWithMainObj = false;
    float durationComeBack = 0.5f;
    engine::BoundEvent onBeginDrag;
    engine::BoundEvent onDrag;
    engine::BoundEvent onEndDrag;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
};
