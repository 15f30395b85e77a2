/*
 * Each dirt spot counts its own contacts and fades its image with them; on its last one it adds
 * one to a shared ActionCount. The controller polls that counter every frame and shows the win
 * once. For the two to meet, a spot's actionCount must refer to the counter on the controller's
 * object.
 */
#include "levels/Level55/Level55.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "toolkit/ActionCount.h"

namespace Level55 {

void DirtyTrigger::Awake() { dirtyImage = GetComponent<engine::Image>(); }

void DirtyTrigger::Start() {
    if (dirtyImage) dirtyColor = engine::Color32(dirtyImage->color());
}

std::uint8_t DirtyTrigger::StrokedAlpha(std::uint8_t alpha, int target) {
    if (target <= 0) return alpha;
    // A fixed share of full alpha, rounded down: with target 3 the step is 85 and 255 goes 170,
    // 85, 0; with target 4 it is 63 and 255 ends at 3.
    const int step = 255 / target;
    // The subtraction is done in int and held at 0; cast directly, a negative result would wrap
    // round to a high alpha.
    return static_cast<std::uint8_t>(std::max(0, alpha - step));
}

void DirtyTrigger::OnTriggerEnter2D(engine::Collider2D*) {
    if (currentSwipe >= targetSwipeNum) return;
    dirtyColor.a = StrokedAlpha(dirtyColor.a, targetSwipeNum);
    currentSwipe += 1;
    if (dirtyImage) dirtyImage->SetColor(engine::Color(dirtyColor));
    // The count rises by one and the guard above stops it at the target, so equality holds once
    // and a spot is counted once.
    if (currentSwipe == targetSwipeNum && actionCount) actionCount->CurrentFinishedAction += 1;
}

void DirtyTrigger::Register(engine::TypeRegistry& r) {
    r.Add<DirtyTrigger>("Level55.DirtyTrigger")
        .Field("targetSwipeNum", &DirtyTrigger::targetSwipeNum)
        .Field("actionCount", &DirtyTrigger::actionCount);
}

void GamePlay::Awake() { _actionCnt = GetComponent<ActionCount>(); }

void GamePlay::Update() {
    if (_isWon || !_actionCnt) return;
    // Two spots finished in one frame step the counter past its target: that is a win too.
    if (_actionCnt->CurrentFinishedAction < _actionCnt->TargetActionNum) return;
    _isWon = true;
    level_end::DisplayWin(gameObject(), transform());
}

void GamePlay::Register(engine::TypeRegistry& r) { r.Add<GamePlay>("Level55.GamePlay"); }

void Pocket::OnTriggerExit2D(engine::Collider2D*) { transform()->SetSiblingIndex(2); }

void Pocket::Register(engine::TypeRegistry& r) { r.Add<Pocket>("Level55.Pocket"); }

}  // namespace Level55

void RegisterLevel55Types(engine::TypeRegistry& r) {
    Level55::DirtyTrigger::Register(r);
    Level55::GamePlay::Register(r);
    Level55::Pocket::Register(r);
}
