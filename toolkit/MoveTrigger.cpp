/*
 * Turns press, drag and release on a piece into calls to the shared MovingObject. The press stores
 * the distance from piece to finger, a drag passes it on so that the piece does not jump to the
 * finger, and the release goes to MovingObject::ReleaseDrag. Once the level is won, drags and
 * releases do nothing.
 */
#include "toolkit/MoveTrigger.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

namespace {
// Without a LevelCommon the level counts as not won, so pieces stay draggable.
bool LevelWon() { return LevelCommon::levelCommon && LevelCommon::levelCommon->isWin; }
}  // namespace

void MoveTrigger::Start() {
    startPos = transform()->localPosition();
    rect =
        rectMove
            ? rectMove
            : engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
}

void MoveTrigger::OnPointerDown(engine::PointerEventData& e) {
    isDrag = false;
    // A piece added at run time may be pressed before its first frame.
    if (!rect) Start();
    const engine::Vector3 p = MovingObject::ScreenToWorld(e.pressPosition);
    if (rect) {
        const engine::Vector3 at = rect->position();
        // A press at x 3 on a piece at x 2 stores 1, so a finger at x 5 later asks for x 4.
        farTwoPoint = {p.x - at.x, p.y - at.y, 0};
    }
    if (rectMove && isCanMoveWithMainObj) {
        const engine::Vector3 own = transform()->position();
        farTwoPoint2 = {p.x - own.x, p.y - own.y, 0};
    }
    onBeginDrag.Invoke();
}

void MoveTrigger::OnDrag(engine::PointerEventData& e) {
    // Set ahead of the checks, so a drag that moves nothing still counts as a drag on release.
    isDrag = true;
    if (!isCanMove || LevelWon()) return;
    MovingObject* mover = MovingObject::moving.get();
    if (!mover) {
        engine::Debug::LogWarning("MoveTrigger " + name() + ": no MovingObject");
        return;
    }
    mover->MovePosition(e, rect.get(), farTwoPoint, enumMove, true);
    // With `rectMove` set, `rect` is that other rectangle, so this object needs its own call and
    // its own offset to move along.
    if (rectMove && isCanMoveWithMainObj) {
        mover->MovePosition(e, dynamic_cast<engine::RectTransform*>(transform()), farTwoPoint2,
                            enumMove, true);
    }
    onDrag.Invoke();
}

void MoveTrigger::OnPointerUp(engine::PointerEventData& e) {
    if (LevelWon()) return;
    // A release after a drag stops here, with no way home, cross or end event; `isDrag` then stays
    // true until the next press clears it.
    if (isMustCheckDrag && isDrag) return;
    isDrag = false;
    MovingObject::ReleaseDrag(transform(), startPos, isComeBack, durationComeBack, isXWhenUp,
                              isXInMouse, e);
    onEndDrag.Invoke();
}

void MoveTrigger::Register(engine::TypeRegistry& r) {
    r.Add<MoveTrigger>("MoveTrigger")
        .Field("rect", &MoveTrigger::rect)
        .Field("enumMove", &MoveTrigger::enumMove)
        .Field("isCanMove", &MoveTrigger::isCanMove)
        .Field("rectMove", &MoveTrigger::rectMove)
        .Field("isXInMouse", &MoveTrigger::isXInMouse)
        .Field("isComeBack", &MoveTrigger::isComeBack)
        .Field("isMustCheckDrag", &MoveTrigger::isMustCheckDrag)
        .Field("isXWhenUp", &MoveTrigger::isXWhenUp)
        .Field("isCanMoveWithMainObj", &MoveTrigger::isCanMoveWithMainObj)
        .Field("durationComeBack", &MoveTrigger::durationComeBack)
        .Field("onBeginDrag", &MoveTrigger::onBeginDrag)
        .Field("onDrag", &MoveTrigger::onDrag)
        .Field("onEndDrag", &MoveTrigger::onEndDrag);
}
