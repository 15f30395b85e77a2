#pragma once
// The general canvas drag: the piece follows the pointer with short local-move tweens, may be
// kept inside its drag area, enlarged while held and sent home on release.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class TypeRegistry;
}

class MObject : public engine::Script,
                public engine::IPointerDownHandler,
                public engine::IDragHandler,
                public engine::IPointerUpHandler {
public:
    bool canMoveHorizontally = true;
    bool canMoveVertically = true;
    bool constrainToDragArea = false;
    bool returnToInitialPosition = false;
    engine::Ref<engine::RectTransform> dragArea;
    engine::Ref<engine::RectTransform> dragObj;
    float moveDuration = 0.075f;
    bool zoomIn = false;
    float zoomScale = 1.5f;
    bool IsMoving = false;
    bool canMove = true;
    engine::Vector2 objToPointerLocalVectorAfterZooming;
    engine::Vector3 minPosition;
    engine::Vector3 maxPosition;
    engine::Vector2 dragObjToPointerVectorBeforeZooming;
    bool hasSetInitialPosition = false;
    engine::Vector2 initialPosition;
    engine::Vector2 pointerUpLocalPosition;
    bool updateRelativePosition = false;
    int numberPointersDown = 0;
    bool canReturnToInitialPosition = false;

    // The field when set, else the top-most rectangle ancestor, which is then kept.
    engine::RectTransform* DragArea();
    void SetDragArea(engine::RectTransform* v) { dragArea = v; }
    // The field when set, else the piece's own rectangle.
    engine::RectTransform* DragObj() const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

    void StopMoving();
    void ContinueMoving();
    void SetToInitialScale();
    void MoveToInitialPosition();

    static void Register(engine::TypeRegistry& r);

protected:
    void Start() override;
    void Update() override;

private:
    // The pointer in the drag area's local space; false without a drag area.
    bool PointerInArea(engine::Vector2 screen, engine::Vector2& local);
};
