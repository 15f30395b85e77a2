/*
 * Two shake-driven scripts end the level through one shared won flag. Each frame they compare the
 * phone's shake with their own threshold and fill a timer, which a single weaker frame sets back
 * to zero. GamePlay only becomes ready this way and still needs a Spray press, while WindFly wins
 * as soon as its timer is full.
 */
#include "levels/Level26/Level26.h"

#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"
#include "toolkit/PhonePose.h"

namespace Level26 {

namespace {

void Cross() { level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0); }

// The first win of the level takes the shared flag; a later one finds it set and does nothing.
bool TakeTheWin() {
    if (!level_end::Available() || level_end::IsWin()) return false;
    level_end::SetIsWin(true);
    level_end::BlockInput();
    return true;
}

}  // namespace

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::Update() {
    // The latch keeps the can ready after the shaking stops. At speedTime 3 and 60 frames a second
    // each frame adds 0.05, so about 20 frames fill it.
    if (timer >= 1 || isWin) {
        isWin = true;
        return;
    }
    if (phone_pose::ShakeAbove(phone_pose::Reading(), kShake))
        timer += engine::Time::deltaTime() * static_cast<float>(speedTime);
    else
        timer = 0;
}

void GamePlay::Spray() {
    if (!isWin) return Cross();
    if (!TakeTheWin()) return;
    if (water) water->SetActive(true);
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 1.2f, level_end::WinNow, 0);
}

void GamePlay::Push() { Cross(); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level26.GamePlay")
        .Field("speedTime", &GamePlay::speedTime)
        .Field("water", &GamePlay::water)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Method("Spray", &GamePlay::Spray)
        .Method("Push", &GamePlay::Push);
}

void WindFly::Start() { level_end::SetIsWin(false); }

void WindFly::Update() {
    if (timer < kFull) {
        if (phone_pose::ShakeAbove(phone_pose::Reading(), kShake))
            timer += engine::Time::deltaTime() * static_cast<float>(speedTime);
        else
            timer = 0;
        return;
    }
    // The full timer is kept, so this is tried again every frame: TakeTheWin refuses once the flag
    // is set, and succeeds later if the level end was not yet available.
    if (TakeTheWin())
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
}

void WindFly::Register(engine::TypeRegistry& r) {
    r.Add<WindFly>("Level26.WindFly").Field("speedTime", &WindFly::speedTime);
}

}  // namespace Level26

void RegisterLevel26Types(engine::TypeRegistry& r) {
    Level26::GamePlay::Register(r);
    Level26::WindFly::Register(r);
}
