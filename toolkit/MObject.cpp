/*
 * Drags a canvas rectangle by pointer events, computing in the drag area's local space. Start
 * measures the clamp box and the first Update records the home position. A press stores the offset
 * between piece and pointer, each drag step tweens the piece to the pointer less that offset, and
 * a release undoes the zoom and may send the piece home. The count of pressed pointers links the
 * three: drags are ignored while two are down.
 */
#include "toolkit/MObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "ui/ScreenFit.h"

engine::RectTransform* MObject::DragArea() {
    if (dragArea) return dragArea.get();
    auto* top = dynamic_cast<engine::RectTransform*>(transform());
    if (!top) return nullptr;
    while (auto* up = dynamic_cast<engine::RectTransform*>(top->parent())) top = up;
    // Kept so that later calls skip the walk; a later change of parent is then not noticed.
    dragArea = top;
    return top;
}

engine::RectTransform* MObject::DragObj() const {
    if (dragObj) return dragObj.get();
    return dynamic_cast<engine::RectTransform*>(transform());
}

void MObject::Start() {
    // StopMoving clears the setting, and ContinueMoving restores it from this copy.
    canReturnToInitialPosition = returnToInitialPosition;
    // The clamp box needs the canvas at its final scaling.
    if (CanvasInit::Instance && !CanvasInit::Instance->IsInitial()) {
        CanvasInit::Instance->UpdateCanvasMatch();
    }
    engine::RectTransform* area = DragArea();
    engine::RectTransform* obj = DragObj();
    if (!area || !obj) {
        engine::Debug::LogWarning("MObject " + name() + ": no rectangle to drag");
        return;
    }
    const engine::Rect a = area->rect();
    const engine::Rect o = obj->rect();
    // Rectangle edges are relative to each pivot, so the differences bound the piece's local
    // position. An area from -400 to 400 and a piece from -50 to 50 give -350 to 350.
    minPosition = {a.min().x - o.min().x, a.min().y - o.min().y, 0};
    maxPosition = {a.max().x - o.max().x, a.max().y - o.max().y, 0};
}

void MObject::Update() {
    if (hasSetInitialPosition) return;
    const engine::Vector3 p = transform()->localPosition();
    initialPosition = {p.x, p.y};
    hasSetInitialPosition = true;
}

bool MObject::PointerInArea(engine::Vector2 screen, engine::Vector2& local) {
    engine::RectTransform* area = DragArea();
    if (!area) return false;
    return engine::ScreenPointToLocalPointInRectangle(
        *area, screen, engine::Canvas::EventCameraFor(gameObject()), local);
}

void MObject::OnPointerDown(engine::PointerEventData& e) {
    if (!canMove) return;
    engine::RectTransform* obj = DragObj();
    engine::Vector2 q;
    if (!obj || !PointerInArea(e.pressPosition, q)) return;
    ++numberPointersDown;
    // A tween left from an earlier drag or return would go on moving the piece against the
    // position set below.
    engine::Tweens::Kill(obj, false);
    if (zoomIn) {
        const engine::Vector3 lp = obj->localPosition();
        // Taken before the piece is lifted, because SetToInitialScale needs the original grip to
        // put it down again.
        dragObjToPointerVectorBeforeZooming = q - engine::Vector2(lp.x, lp.y);
        obj->SetLocalScale(obj->localScale() * zoomScale);
        // Lifts the piece one unscaled height above the pointer: with the pointer at (100, 50) and
        // a height of 80 it goes to (100, 130). The offset stored next is then (0, -80), which
        // keeps it that far above during the drag.
        obj->SetLocalPosition({q.x, q.y + obj->rect().height, 0});
    }
    const engine::Vector3 lp = obj->localPosition();
    objToPointerLocalVectorAfterZooming = q - engine::Vector2(lp.x, lp.y);
}

void MObject::OnDrag(engine::PointerEventData& e) {
    if (!canMove || numberPointersDown > 1) return;
    engine::RectTransform* obj = DragObj();
    engine::Vector2 q;
    if (!obj || !PointerInArea(e.position, q)) return;
    if (updateRelativePosition) {
        // After one of two pointers lifts, the other may be elsewhere; measuring the offset again
        // keeps the piece from jumping to it.
        updateRelativePosition = false;
        const engine::Vector3 lp = obj->localPosition();
        objToPointerLocalVectorAfterZooming = q - engine::Vector2(lp.x, lp.y);
    }
    IsMoving = true;
    engine::Vector2 t = q - objToPointerLocalVectorAfterZooming;
    if (constrainToDragArea) {
        // The upper bound is raised to the lower one because std::clamp is undefined when they
        // cross. A piece from -80 to 80 in an area from -50 to 50 gives 30 and -30, so x is held
        // at 30.
        t.x = std::clamp(t.x, minPosition.x, std::max(minPosition.x, maxPosition.x));
        t.y = std::clamp(t.y, minPosition.y, std::max(minPosition.y, maxPosition.y));
    }
    // Each step replaces the tween of the one before, so they do not pile up.
    engine::Tweens::Kill(obj, false);
    if (canMoveHorizontally && canMoveVertically) {
        engine::Tweens::LocalMove(obj, {t.x, t.y, 0}, moveDuration);
    } else if (canMoveHorizontally) {
        engine::Tweens::LocalMoveX(obj, t.x, moveDuration);
    } else if (canMoveVertically) {
        engine::Tweens::LocalMoveY(obj, t.y, moveDuration);
    }
}

void MObject::OnPointerUp(engine::PointerEventData& e) {
    if (!canMove) return;
    // A press refused above never counted, so it is not taken off either.
    if (numberPointersDown <= 0) return;
    // Compares the count before the decrement: going from 2 to 1 leaves one pointer to carry on
    // the drag.
    if (numberPointersDown-- == 2) updateRelativePosition = true;
    IsMoving = false;
    if (zoomIn) {
        PointerInArea(e.position, pointerUpLocalPosition);
        SetToInitialScale();
    }
    if (returnToInitialPosition) {
        engine::RectTransform* obj = DragObj();
        engine::Tweens::Kill(obj, false);
        engine::Tweens::LocalMove(obj, {initialPosition.x, initialPosition.y, 0}, 1.0f);
    }
}

// Reads pointerUpLocalPosition, so OnPointerUp stores that first. A grip of (10, 5) released at
// (200, 100) puts the piece at (190, 95).
void MObject::SetToInitialScale() {
    engine::RectTransform* obj = DragObj();
    if (!obj) return;
    obj->SetLocalScale(engine::Vector3::one);
    const engine::Vector2 p = pointerUpLocalPosition - dragObjToPointerVectorBeforeZooming;
    obj->SetLocalPosition({p.x, p.y, 0});
}

void MObject::StopMoving() {
    if (engine::RectTransform* obj = DragObj()) engine::Tweens::Kill(obj, false);
    canMoveHorizontally = false;
    canMoveVertically = false;
    returnToInitialPosition = false;
    canMove = false;
}

void MObject::ContinueMoving() {
    canMove = true;
    canMoveHorizontally = true;
    canMoveVertically = true;
    // Releases are ignored while canMove is off, so an old count could otherwise remain and block
    // dragging.
    numberPointersDown = 0;
    returnToInitialPosition = canReturnToInitialPosition;
}

// Does nothing after StopMoving, which clears returnToInitialPosition.
void MObject::MoveToInitialPosition() {
    if (!returnToInitialPosition) return;
    if (engine::RectTransform* obj = DragObj()) {
        engine::Tweens::LocalMove(obj, {initialPosition.x, initialPosition.y, 0}, 1.0f);
    }
}

void MObject::Register(engine::TypeRegistry& r) {
    r.Add<MObject>("MObject")
        .Field("canMoveHorizontally", &MObject::canMoveHorizontally)
        .Field("canMoveVertically", &MObject::canMoveVertically)
        .Field("constrainToDragArea", &MObject::constrainToDragArea)
        .Field("returnToInitialPosition", &MObject::returnToInitialPosition)
        .Field("dragArea", &MObject::dragArea)
        .Field("dragObj", &MObject::dragObj)
        .Field("moveDuration", &MObject::moveDuration)
        .Field("zoomIn", &MObject::zoomIn)
        .Field("zoomScale", &MObject::zoomScale)
        .Field("canMove", &MObject::canMove)
        .Method("StopMoving", &MObject::StopMoving)
        .Method("ContinueMoving", &MObject::ContinueMoving)
        .Method("SetToInitialScale", &MObject::SetToInitialScale)
        .Method("MoveToInitialPosition", &MObject::MoveToInitialPosition);
}
