/*
 * Turns two simultaneous holds into a single win. Each Electric records its own press and release
 * in flags on the shared GamePlay, and the press that finds both flags set runs the ending on its
 * own instance. The ending swaps the face, waits for the smoke, then swaps the objects and shows
 * the win.
 */
#include "levels/Level16/Level16.h"

#include "base/TweenControl.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"

namespace Level16 {

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level16.GamePlay")
        .Field("isHoldBep", &GamePlay::isHoldBep)
        .Field("isHoldElectric", &GamePlay::isHoldElectric)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

void Electric::OnPointerDown(engine::PointerEventData&) {
    if (!gameLv16) {
        engine::Debug::LogWarning("Electric " + name() + ": no gameLv16");
        return;
    }
    if (name() == kPeople) gameLv16->isHoldBep = true;
    if (name() == kBox) gameLv16->isHoldElectric = true;
    // Either hold may come first, since each press tests both flags.
    if (gameLv16->isHoldBep && gameLv16->isHoldElectric) CheckWin();
}

void Electric::OnPointerUp(engine::PointerEventData&) {
    if (!gameLv16) return;
    // A release clears only its own flag. Once the ending has begun it cancels nothing, because
    // the ending no longer looks at the holds.
    if (name() == kPeople) gameLv16->isHoldBep = false;
    if (name() == kBox) gameLv16->isHoldElectric = false;
}

void Electric::CheckWin() {
    // The flag sits on the shared object, so neither Electric can start the ending again, even if
    // one is released and pressed anew.
    if (!gameLv16 || gameLv16->_isWon) return;
    gameLv16->_isWon = true;
    if (peopleSad && sad2) {
        if (auto* image = peopleSad->GetComponent<engine::Image>()) {
            image->SetSprite(sad2.get());
            // The new sprite may differ in size from the old one, so the image is resized to fit
            // it.
            image->SetNativeSize();
        }
    }
    // Stays 0 without smoke or an animator, and the lamp then lights with no added wait.
    float wait = 0;
    if (khoi) {
        khoi->SetActive(true);
        if (auto* anim = khoi->GetComponent<engine::Animator>())
            wait = anim->GetCurrentAnimatorStateInfo(0).length;
    }
    level_end::BlockInput();
    // The smoke may outlast the level (a reload while it rises): the call checks this is here.
    engine::Ref<Electric> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), wait, [self] {
        if (self) self->SmokeCleared();
    });
}

void Electric::SmokeCleared() {
    if (peopleHappy) peopleHappy->SetActive(true);
    if (peopleSad) peopleSad->SetActive(false);
    if (electric) electric->SetActive(false);
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0.5f);
}

void Electric::Register(engine::TypeRegistry& r) {
    r.Add<Electric>("Level16.Electric")
        .Field("gameLv16", &Electric::gameLv16)
        .Field("peopleHappy", &Electric::peopleHappy)
        .Field("peopleSad", &Electric::peopleSad)
        .Field("electric", &Electric::electric)
        .Field("khoi", &Electric::khoi)
        .Field("sad2", &Electric::sad2);
}

}  // namespace Level16

void RegisterLevel16Types(engine::TypeRegistry& r) {
    Level16::GamePlay::Register(r);
    Level16::Electric::Register(r);
}
