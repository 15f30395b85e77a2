/*
 * Turns clicks into lose marks drawn by the shared LevelCommon; without one, a click only logs a
 * warning. The three click handlers differ in where the mark goes, and the first of them can also
 * hand over a callback that reloads the current level.
 */
#include "toolkit/WrongAnswerDisplayWhenClick.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"

namespace {

LevelCommon* Common(const engine::Component* who) {
    LevelCommon* lc = LevelCommon::levelCommon.get();
    if (!lc) engine::Debug::LogWarning(who->name() + ": no LevelCommon to show the cross");
    return lc;
}

// Refers to no piece, so the callback does not depend on the clicked piece still being there when
// it runs.
void Reload() {
    if (LevelManager::Instance) LevelManager::Instance->LoadLevelCurrentTemp();
}

}  // namespace

void WrongAnswerDisplayWhenClick::OnPointerClick(engine::PointerEventData&) {
    // A click that arrives between the start and the end of a drag belongs to the drag: it shows
    // no mark and uses up the flag.
    if (hasDragged) {
        hasDragged = false;
        return;
    }
    // With reloading on, only the first click counts, so one piece cannot ask for the reload
    // twice; otherwise each click shows a mark.
    if (reloadLevel) {
        if (isFinished) return;
        isFinished = true;
    }
    LevelCommon* lc = Common(this);
    if (!lc) return;
    const LevelCommon::Callback done = reloadLevel ? LevelCommon::Callback(Reload) : nullptr;
    // Attached to the piece, the mark sits at the piece's local origin, hence the zero position.
    if (attachIconToParent) {
        lc->ShowState(engine::Vector3::zero, false, transform(), 0, done, 0);
    } else if (reloadLevel) {
        // The world position handed over as a local one, as the reloading mark always did.
        lc->ShowState(transform()->position(), false, nullptr, 0, done, 0);
    } else {
        lc->ShowStateWithPosition(transform()->position(), false, nullptr, 0, nullptr, 0);
    }
}

void WrongAnswerDisplayWhenClick::Register(engine::TypeRegistry& r) {
    r.Add<WrongAnswerDisplayWhenClick>("WrongAnswerDisplayWhenClick")
        .Field("reloadLevel", &WrongAnswerDisplayWhenClick::reloadLevel)
        .Field("attachIconToParent", &WrongAnswerDisplayWhenClick::attachIconToParent);
}

void ObjThings::OnPointerClick(engine::PointerEventData&) {
    if (LevelCommon* lc = Common(this))
        lc->ShowState(engine::Vector3::zero, false, transform(), 0, nullptr, 0);
}

void ObjThings::Register(engine::TypeRegistry& r) { r.Add<ObjThings>("ObjThings"); }

void Others::OnPointerClick(engine::PointerEventData&) {
    if (LevelCommon* lc = Common(this))
        lc->ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0);
}

void Others::Register(engine::TypeRegistry& r) { r.Add<Others>("Others"); }
