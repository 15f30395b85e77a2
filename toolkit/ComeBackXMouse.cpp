/*
 * Two scripts remember where a piece stood at Start and tween it back there in 0.5 seconds on
 * release. The first works in local space and passes the release point to MovingObject; the second
 * works in world space and goes through LevelCommon.
 */
#include "toolkit/ComeBackXMouse.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "shell/LevelCommon.h"
#include "toolkit/MovingObject.h"

void ComeBackXMouse::Start() { startPos = transform()->localPosition(); }

// Each press clears the flag, so a drag from an earlier press does not count for this one.
void ComeBackXMouse::OnPointerDown(engine::PointerEventData&) { isMoving = false; }

void ComeBackXMouse::OnDrag(engine::PointerEventData&) {
    if (isMustCheckDrag) isMoving = true;
}

void ComeBackXMouse::OnPointerUp(engine::PointerEventData& e) {
    // With the check on, a plain tap neither moves the piece nor shows the cross.
    if (isMustCheckDrag && !isMoving) return;
    TweenControl::GetInstance()->MoveLocal(transform(), startPos, 0.5f, nullptr, EaseType::Linear);
    MovingObject::LoseCrossAt(e.pointerCurrentRaycast.worldPosition);
}

void ComeBackXMouse::Register(engine::TypeRegistry& r) {
    r.Add<ComeBackXMouse>("ComeBackXMouse")
        .Field("isMustCheckDrag", &ComeBackXMouse::isMustCheckDrag);
}

void ComeBackXZero::Start() { startPos = transform()->position(); }

void ComeBackXZero::OnPointerUp(engine::PointerEventData&) {
    TweenControl::GetInstance()->Move(transform(), startPos, 0.5f, nullptr, EaseType::Linear);
    // The tween has already started, so the piece goes home even when there is no LevelCommon.
    LevelCommon* lc = LevelCommon::levelCommon.get();
    if (!lc) {
        engine::Debug::LogWarning("No LevelCommon to show the cross");
        return;
    }
    lc->ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0);
}

void ComeBackXZero::Register(engine::TypeRegistry& r) { r.Add<ComeBackXZero>("ComeBackXZero"); }
