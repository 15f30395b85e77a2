/*
 * Lets a pointer drag a rectangle, optionally held to one axis, one direction or an area. Start
 * measures the area after a short delay, a press stores the offset between pointer and object, and
 * each drag turns the pointer position minus that offset into a wanted position. BoundedMove then
 * limits it, and a short tween carries the object there. The two free functions take all their
 * state as arguments and do not depend on the MoveObjectt class.
 */
#include "toolkit/MoveObjectt.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

namespace {
// Stands for no limit on an axis; positions are expected to stay well inside it.
constexpr float kFar = 9999;
}

// The first switch fills the limits, the second applies them to the wanted position. bound holds
// half sizes: with centre x 0, bound x 5 and start x 2, MoveHorizontalRight allows x from 2 to 5
// and keeps y. An unlisted type returns the wanted position unchanged.
engine::Vector2 BoundedMove(EnumMove moveType, engine::Vector2 wanted, engine::Vector2 centre,
                            engine::Vector2 bound, engine::Vector2 startPosWorldSpace,
                            const engine::RectTransform& rectMove, MoveLimits& limits) {
    float x = wanted.x;
    float y = wanted.y;
    const engine::Rect r = rectMove.rect();
    const engine::Vector3 scale = rectMove.localScale();
    // The rectangle's own scaled size in world units, needed only by MoveAround.
    const engine::Vector3 s =
        MovingObject::CanvasToWorld({r.width * scale.x, r.height * scale.y, 0});
    float& xRight = limits.xRight;
    float& xLeft = limits.xLeft;
    float& yUp = limits.yUp;
    float& yDown = limits.yDown;
    xRight = centre.x + bound.x;
    xLeft = centre.x - bound.x;
    yUp = centre.y + bound.y;
    yDown = centre.y - bound.y;
    switch (moveType) {
        case EnumMove::MoveHorizontal:
            yUp = kFar;
            yDown = -kFar;
            break;
        case EnumMove::MoveHorizontalRight:
            xLeft = startPosWorldSpace.x;
            yUp = kFar;
            yDown = -kFar;
            break;
        case EnumMove::MoveHorizontalLeft:
            xRight = startPosWorldSpace.x;
            yUp = kFar;
            yDown = -kFar;
            break;
        case EnumMove::MoveVetical:
            xRight = kFar;
            xLeft = -kFar;
            break;
        case EnumMove::MoveVeticalUp:
            xRight = kFar;
            xLeft = -kFar;
            yDown = startPosWorldSpace.y;
            break;
        case EnumMove::MoveVeticalDown:
            xRight = kFar;
            xLeft = -kFar;
            yUp = startPosWorldSpace.y;
            break;
        case EnumMove::MoveAround:
            break;
        default:
            xRight = kFar;
            xLeft = -kFar;
            yUp = kFar;
            yDown = -kFar;
            break;
    }
    // A locked axis takes the object's present position, so pointer movement across the allowed
    // direction has no effect.
    const engine::Vector3 now = rectMove.position();
    switch (moveType) {
        case EnumMove::MoveHorizontal:
        case EnumMove::MoveHorizontalRight:
        case EnumMove::MoveHorizontalLeft:
            x = MovingObject::Limit(x, xLeft, xRight);
            y = now.y;
            break;
        case EnumMove::MoveVetical:
        case EnumMove::MoveVeticalUp:
        case EnumMove::MoveVeticalDown:
            y = MovingObject::Limit(y, yDown, yUp);
            x = now.x;
            break;
        case EnumMove::MoveAround:
            // Inset by half the size so the edges, not just the centre, stay inside: limits of -5
            // and 5 with a width of 2 allow x from -4 to 4. The one-axis modes limit the position
            // itself, without this inset.
            x = MovingObject::Limit(x, xLeft + s.x / 2, xRight - s.x / 2);
            y = MovingObject::Limit(y, yDown + s.y / 2, yUp - s.y / 2);
            break;
        default:
            break;
    }
    return {x, y};
}

void MoveObjectt::Start() {
    engine::Ref<MoveObjectt> self(this);
    // Until this delay has passed _measured is not set by this call, and OnDrag ignores bounded
    // drags.
    TweenControl::GetInstance()->DelayCall(transform(), 0.2f, [self] {
        if (self) self->MeasureBounds();
    });
}

// Fills in unset references, then records the start position and half the bound's world size: 20
// by 10 gives {10, 5}. Returns false after a warning when a rectangle is missing, and bound is
// then left untouched.
bool MeasureBoundedMove(const engine::Script& who, const std::string& kind,
                        engine::Ref<engine::RectTransform>& rectMove,
                        engine::Ref<engine::RectTransform>& rectBound,
                        engine::Vector2& startPosWorldSpace, engine::Vector2& bound) {
    // The cast gives null when the object has a plain transform, which the next test reports.
    if (!rectMove) rectMove = dynamic_cast<engine::RectTransform*>(who.transform());
    if (!rectMove) {
        engine::Debug::LogWarning(kind + " " + who.name() + ": no rectangle");
        return false;
    }
    const engine::Vector3 start = rectMove->position();
    startPosWorldSpace = {start.x, start.y};
    if (!rectBound && LevelCommon::levelCommon) rectBound = LevelCommon::levelCommon->rectCanvas;
    if (!rectBound) {
        engine::Debug::LogWarning(kind + " " + who.name() + ": no bound");
        return false;
    }
    const engine::Rect r = rectBound->rect();
    const engine::Vector3 b = MovingObject::CanvasToWorld({r.width, r.height, 0});
    bound = {b.x / 2, b.y / 2};
    return true;
}

void MoveObjectt::MeasureBounds() {
    _measured =
        MeasureBoundedMove(*this, "MoveObjectt", rectMove, rectBound, startPosWorldSpace, bound);
}

void MoveObjectt::CaculateDisObjToMove(const engine::PointerEventData& eventData) {
    const engine::Vector3 p = MovingObject::ScreenToWorld(eventData.pressPosition);
    if (!rectMove) return;
    const engine::Vector3 at = rectMove->position();
    // Keeps the grabbed point under the pointer: a press at x 3 on an object at x 2 stores 1, so
    // dragging to x 7 puts the object at 6 instead of jumping its origin to the pointer.
    disObjToMouse = {p.x - at.x, p.y - at.y};
}

void MoveObjectt::OnPointerDown(engine::PointerEventData& e) {
    engine::Debug::Log(name());
    CaculateDisObjToMove(e);
}

void MoveObjectt::OnDrag(engine::PointerEventData& e) {
    if (!isCanMove || !rectMove) return;
    const engine::Vector3 p = MovingObject::ScreenToWorld(e.position);
    float x = p.x - disObjToMouse.x;
    float y = p.y - disObjToMouse.y;
    if (isCheckBound) {
        // Without a successful measurement bound means nothing, so a bounded drag is dropped
        // rather than left unlimited.
        if (!_measured || !rectBound) return;
        // Read on each drag, so the area follows its rectangle if that moves; its size stays as
        // measured.
        const engine::Vector3 c = rectBound->position();
        MoveLimits limits;
        engine::Vector2 to =
            BoundedMove(moveType, {x, y}, {c.x, c.y}, bound, startPosWorldSpace, *rectMove, limits);
        // The members keep the limits of the latest bounded drag.
        xRight = limits.xRight;
        xLeft = limits.xLeft;
        yUp = limits.yUp;
        yDown = limits.yDown;
        x = to.x;
        y = to.y;
    }
    // A 0.05 second tween smooths the steps between drag events; z is set to 0.
    TweenControl::GetInstance()->Move(rectMove.get(), {x, y, 0}, 0.05f, nullptr, EaseType::Linear,
                                      0);
}

void MoveObjectt::OnPointerUp(engine::PointerEventData&) {}

// Both rectangles may be left unset in the data, since MeasureBoundedMove looks for defaults. The
// offset, limits and measured flag are worked out at run time and not registered.
void MoveObjectt::Register(engine::TypeRegistry& r) {
    r.Add<MoveObjectt>("MoveObjectt")
        .Field("moveType", &MoveObjectt::moveType)
        .Field("isCanMove", &MoveObjectt::isCanMove)
        .Field("isCheckBound", &MoveObjectt::isCheckBound)
        .Field("rectMove", &MoveObjectt::rectMove)
        .Field("rectBound", &MoveObjectt::rectBound);
}
