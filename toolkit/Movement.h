#pragma once
// A bounded drag inside a bound rectangle that can send the piece home and show the lose cross
// on release.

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

class Movement : public engine::Script,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    engine::Ref<engine::RectTransform> rect;
    engine::Vector2 farTwoPoint;
    bool isDrag = false;
    engine::Vector3 startPos;
    EnumMove enumMove = EnumMove::MoveHorizontal;
    bool isCanMove = true;
    engine::Ref<engine::RectTransform> rectMove;
    engine::Ref<engine::RectTransform> rectBound;
    bool isXInMouse = false;
    bool isComeBack = false;
    bool isCheckDrag = false;
    bool isXWhenUp = false;
    float durationComeBack = 0.5f;
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // Bound on the level object; never raised here.
    engine::BoundEvent onStartDrag;
    engine::BoundEvent onDrag;
    engine::BoundEvent onEndDrag;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;

private:
    void MeasureBounds();

    // Drags before the bounds are measured are ignored: there is nothing to keep them inside.
    bool _measured = false;
};
