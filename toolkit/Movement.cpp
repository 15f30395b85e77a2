/*
 * Drags a piece with the finger while keeping it inside `rectBound`. Start picks the rectangle to
 * move and schedules the measuring, which turns the bound into limits for the piece's position. A
 * press stores the grab offset, and a drag subtracts it, applies the limits and starts a short
 * tween. Until the measuring has succeeded, drags move nothing.
 */
#include "toolkit/Movement.h"

#include "base/Timer.h"
#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

void Movement::Start() {
    startPos = transform()->localPosition();
    rect =
        rectMove
            ? rectMove
            : engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    // The timer may fire after this object is destroyed, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<Movement> self(this);
    Timer::Schedule(this, 0.1f, [self] {
        if (self) self->MeasureBounds();
    });
}

void Movement::MeasureBounds() {
    // Returning here leaves `_measured` false, and since the measuring is scheduled just once, the
    // piece then stays undraggable.
    if (!rectBound || !rect) {
        engine::Debug::LogWarning("Movement " + name() + ": no bound rectangle");
        return;
    }
    const engine::Rect rb = rectBound->rect();
    const engine::Rect re = rect->rect();
    const engine::Vector3 b = MovingObject::CanvasToWorld({rb.width, rb.height, 0});
    const engine::Vector3 e = MovingObject::CanvasToWorld({re.width, re.height, 0});
    const engine::Vector3 p = rectBound->position();
    // The limits are for the piece's position, so each side is pulled in by half the piece. With
    // p.x 0, b.x 10 and e.x 2, `left` is -4 and `right` is 4.
    left = p.x - b.x / 2 + e.x / 2;
    right = p.x + b.x / 2 - e.x / 2;
    top = p.y + b.y / 2 - e.y / 2;
    bottom = p.y - b.y / 2 + e.y / 2;
    _measured = true;
}

void Movement::OnPointerDown(engine::PointerEventData& e) {
    isDrag = false;
    if (!rect) return;
    farTwoPoint = LevelCommon::CaculateDistanceMouseToThis(
        MovingObject::ScreenToWorld(e.pressPosition), rect->position());
}

void Movement::OnDrag(engine::PointerEventData& e) {
    isDrag = true;
    if (!isCanMove || !rect) return;
    if (LevelCommon::levelCommon && LevelCommon::levelCommon->isWin) return;
    if (!_measured) return;
    const engine::Vector3 p = MovingObject::ScreenToWorld(e.position);
    const engine::Vector3 now = rect->position();
    float x = MovingObject::Limit(p.x - farTwoPoint.x, left, right);
    float y = MovingObject::Limit(p.y - farTwoPoint.y, bottom, top);
    // The axis that must not move takes the current position, replacing the limited finger value
    // computed above.
    if (enumMove == EnumMove::MoveHorizontal) y = now.y;
    if (enumMove == EnumMove::MoveVetical) x = now.x;
    TweenControl::GetInstance()->Move(rect.get(), {x, y, 0}, 0.05f, nullptr, EaseType::Linear);
}

void Movement::OnPointerUp(engine::PointerEventData& e) {
    if (LevelCommon::levelCommon && LevelCommon::levelCommon->isWin) return;
    // With `isCheckDrag` on, only a release without a drag goes on to the way home and the cross.
    if (isCheckDrag && isDrag) return;
    isDrag = false;
    MovingObject::ReleaseDrag(transform(), startPos, isComeBack, durationComeBack, isXWhenUp,
                              isXInMouse, e);
}

void Movement::Register(engine::TypeRegistry& r) {
    r.Add<Movement>("Movement")
        .Field("rect", &Movement::rect)
        .Field("enumMove", &Movement::enumMove)
        .Field("isCanMove", &Movement::isCanMove)
        .Field("rectMove", &Movement::rectMove)
        .Field("rectBound", &Movement::rectBound)
        .Field("isXInMouse", &Movement::isXInMouse)
        .Field("isComeBack", &Movement::isComeBack)
        .Field("isCheckDrag", &Movement::isCheckDrag)
        .Field("isXWhenUp", &Movement::isXWhenUp)
        .Field("durationComeBack", &Movement::durationComeBack)
        .Field("onStartDrag", &Movement::onStartDrag)
        .Field("onDrag", &Movement::onDrag)
        .Field("onEndDrag", &Movement::onEndDrag);
}
