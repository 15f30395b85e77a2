/*
 * A two-step drag riddle in which Gold unlocks Dress. Gold's trigger flag tells a release over the
 * thief from a miss; an accepted release moves the gold to its point, and Given then frees the
 * dress. Pulling the dress far enough blocks input, moves it to its own point and shows the win.
 * Both scripts remember their local start position so that a failed drag can slide back.
 */
#include "levels/Level28/Level28.h"

#include <cmath>

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "toolkit/MoveTrigger.h"

namespace Level28 {

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    // Dress::OnDrag blocks input for the win, so a fresh start has to open it again.
    level_end::UnblockInput();
    if (thief) thief->SetActive(true);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level28.GamePlay")
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Field("thief", &GamePlay::thief);
}

void Gold::Start() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        _sizeOriginGold = rect->sizeDelta();
    _startPos = transform()->localPosition();
}

// The press shows the gold at its sprite's native size; a missed release puts back the size stored
// in Start.
void Gold::OnPointerDown(engine::PointerEventData&) {
    if (auto* image = GetComponent<engine::Image>()) image->SetNativeSize();
}

void Gold::SetUpWhenTrigger() {
    // The sprite is picked before the flag flips: the first call shows fake and sets the flag, the
    // second shows slave and clears it. This relies on enter and exit calls strictly alternating.
    level_screen::ShowSprite(thief.get(), _isTrigger ? slave.get() : fake.get());
    _isTrigger = !_isTrigger;
}

void Gold::OnPointerUp(engine::PointerEventData&) {
    if (_isTrigger) {
        if (auto* drag = GetComponent<MoveTrigger>()) drag->isCanMove = false;
        // With no target point the gold is handed over at once, so the level can still be
        // finished.
        if (!pointGold) {
            engine::Debug::LogWarning("Gold " + name() + ": no pointGold");
            Given();
            return;
        }
        engine::Ref<Gold> self(this);
        // The tween outlives this call, so the callback checks the reference in case the gold is
        // gone by then.
        TweenControl::GetInstance()->Move(transform(), pointGold->position(), 0.5f, [self] {
            if (self) self->Given();
        });
        return;
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
        rect->SetSizeDelta(_sizeOriginGold);
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0);
    TweenControl::GetInstance()->MoveLocal(transform(), _startPos, 0.5f);
}

void Gold::Given() {
    // Both switches are needed: the MoveTrigger makes the dress follow the finger, and OnDrag
    // ignores the pull until isCanDrag is set.
    if (dress) {
        if (auto* drag = dress->GetComponent<MoveTrigger>()) drag->SetEnabled(true);
        dress->isCanDrag = true;
    }
    engine::Destroy(this);
}

void Gold::Register(engine::TypeRegistry& r) {
    r.Add<Gold>("Level28.Gold")
        .Field("pointGold", &Gold::pointGold)
        .Field("dress", &Gold::dress)
        .Field("thief", &Gold::thief)
        .Field("slave", &Gold::slave)
        .Field("fake", &Gold::fake)
        .Method("SetUpWhenTrigger", &Gold::SetUpWhenTrigger);
}

void Dress::Start() { startPos = transform()->localPosition(); }

void Dress::OnDrag(engine::PointerEventData&) {
    if (!isCanDrag || isDraged) return;
    const engine::Vector3 at = transform()->localPosition();
    // The test reads the local position itself, not the distance from startPos. One axis is
    // enough: (50, -69) is too little, (50, -70) passes.
    if (std::fabs(at.x) < kPullAway && std::fabs(at.y) < kPullAway) return;
    level_end::BlockInput();
    if (auto* drag = GetComponent<MoveTrigger>()) drag->isCanMove = false;
    // Set before the tween starts, so that later drag events cannot win again and the release does
    // not send the dress home.
    isDraged = true;
    if (!point) {
        engine::Debug::LogWarning("Dress " + name() + ": no point");
        Taken();
        return;
    }
    engine::Ref<Dress> self(this);
    TweenControl::GetInstance()->MoveLocal(transform(), point->localPosition(), 0.8f, [self] {
        if (self) self->Taken();
    });
}

void Dress::Taken() {
    level_screen::ShowSprite(thief.get(), thiefSad.get());
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0.5f);
}

void Dress::OnPointerUp(engine::PointerEventData&) {
    if (isDraged) return;
    TweenControl::GetInstance()->MoveLocal(transform(), startPos, 0.5f);
}

void Dress::Register(engine::TypeRegistry& r) {
    r.Add<Dress>("Level28.Dress")
        .Field("isCanDrag", &Dress::isCanDrag)
        .Field("thiefSad", &Dress::thiefSad)
        .Field("thief", &Dress::thief)
        .Field("point", &Dress::point);
}

}  // namespace Level28

void RegisterLevel28Types(engine::TypeRegistry& r) {
    Level28::GamePlay::Register(r);
    Level28::Gold::Register(r);
    Level28::Dress::Register(r);
}
