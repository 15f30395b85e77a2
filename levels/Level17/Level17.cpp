/*
 * Sorts touches on a box into a one-finger drag, a two-finger opening or a wrong pattern. Each
 * press sets a lid or a lower flag by its height, or locks the box; drag events then open the lid,
 * move the box or send a locked one home. Lifting the last finger clears the flags, and the box
 * can move again unless its lid has opened.
 */
#include "levels/Level17/Level17.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "levels/LevelEnd.h"
#include "toolkit/MovingObject.h"

namespace Level17 {

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level17.GamePlay")
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

void BoxTest::OnPointerDown(engine::PointerEventData& e) {
    countPointer += 1;
    const engine::Vector3 finger = MovingObject::ScreenToWorld(e.position);
    const engine::Vector3 box = transform()->position();
    // Each press replaces this offset, so a drag by any finger works with that of the latest one.
    _farTwoPoint = {finger.x - box.x, finger.y - box.y, 0};
    // With the box at y = 0.5, a finger at 1.8 is 1.3 above it and touches the lid; one at 1.6 is
    // 1.1 above and counts as lower.
    if (finger.y - box.y >= kTopLine) {
        if (!isPointerTopDown) {
            isPointerTopDown = true;
        } else {
            // A second finger on the lid locks the box.
            isX = false;
            isCanMove = false;
        }
    } else if (!isPointerTopDown && !isPointerBottomDown) {
        // Taken only as the first touch. After a lid press, or a second time, a lower press falls
        // to the lock below, so the winning order is lower part, then lid.
        isPointerBottomDown = true;
    } else {
        isX = false;
        isCanMove = false;
    }
}

void BoxTest::OnDrag(engine::PointerEventData& e) {
    if (isPointerTopDown && isPointerBottomDown && isCanMove) {
        // The second press alone does not open the lid; it takes a drag event while both flags
        // stand.
        CheckWin();
    } else if (isCanMove) {
        if (MovingObject::moving)
            MovingObject::moving->MovePosition(e, dynamic_cast<engine::RectTransform*>(transform()),
                                               _farTwoPoint, EnumMove::MoveAround, true);
    } else if (!isX) {
        // Marks the trip as made, so the remaining drag events of a locked box bring no more
        // crosses.
        isX = true;
        if (transform()->localPosition() != engine::Vector3::zero) ComeBack();
    }
}

void BoxTest::OnPointerUp(engine::PointerEventData&) {
    countPointer -= 1;
    // Any finger lifted from an unlocked box sends it home, even after a mere tap. A locked box
    // made its trip during the drag.
    if (isCanMove) ComeBack();
    if (countPointer <= 0) {
        countPointer = 0;
        isPointerTopDown = false;
        isPointerBottomDown = false;
        // An opened lid keeps the box still for good.
        isCanMove = !_isOpened;
    }
}

void BoxTest::CheckWin() {
    // Drag events keep coming while the fingers are down, and the method is also registered by
    // name, so it guards itself.
    if (_isOpened) return;
    _isOpened = true;
    isCanMove = false;
    level_end::BlockInput();
    if (!topBox || !point) {
        engine::Debug::LogWarning("BoxTest " + name() + ": topBox or point missing");
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0.5f);
        return;
    }
    TweenControl* tweens = TweenControl::GetInstance();
    // The box stops where it is: its follow tween may still be running.
    tweens->KillTweener(transform(), false);
    tweens->LocalRotateFast(topBox.get(), point->eulerAngles(), 1);
    tweens->MoveLocal(topBox.get(), point->localPosition(), 1, [] {
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0.5f);
    });
}

void BoxTest::ComeBack() {
    TweenControl::GetInstance()->Move(transform(), engine::Vector3::zero, 0.5f);
    level_end::Cross(nullptr);
}

void BoxTest::Register(engine::TypeRegistry& r) {
    r.Add<BoxTest>("Level17.BoxTest")
        .Field("isX", &BoxTest::isX)
        .Field("isCanMove", &BoxTest::isCanMove)
        .Field("isPointerTopDown", &BoxTest::isPointerTopDown)
        .Field("isPointerBottomDown", &BoxTest::isPointerBottomDown)
        .Field("countPointer", &BoxTest::countPointer)
        .Field("point", &BoxTest::point)
        .Field("topBox", &BoxTest::topBox)
        .Method("CheckWin", &BoxTest::CheckWin)
        .Method("ComeBack", &BoxTest::ComeBack);
}

}  // namespace Level17

void RegisterLevel17Types(engine::TypeRegistry& r) {
    Level17::BoxTest::Register(r);
    Level17::GamePlay::Register(r);
}
