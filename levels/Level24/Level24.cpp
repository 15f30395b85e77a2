/*
 * Checks the phone's pose in each update and wins the level when it lies face down, swapping in
 * the second picture first. A tap shows the failure state and leaves the check running.
 */
#include "levels/Level24/Level24.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/PhonePose.h"

namespace Level24 {

void GamePlay::Register(engine::TypeRegistry& r) {
    level_end::TextsGamePlay::AddWithTexts<GamePlay>(r, "Level24.GamePlay");
}

void Lapt::Update() {
    if (!isCanCheck || !phone_pose::Is(EnumAccention::FaceDown, phone_pose::Reading())) return;
    // Cleared at once because the phone stays face down for many frames, and each would start the
    // win again.
    isCanCheck = false;
    if (auto* image = GetComponent<engine::Image>(); image && img2) {
        image->SetSprite(img2.get());
        // The size is taken after the swap, so that it fits the new sprite.
        image->SetNativeSize();
    }
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
}

void Lapt::OnPointerClick(engine::PointerEventData&) {
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, nullptr, 0);
}

void Lapt::Register(engine::TypeRegistry& r) {
    r.Add<Lapt>("Level24.Lapt").Field("img2", &Lapt::img2).Field("isCanCheck", &Lapt::isCanCheck);
}

}  // namespace Level24

void RegisterLevel24Types(engine::TypeRegistry& r) {
    Level24::GamePlay::Register(r);
    Level24::Lapt::Register(r);
}
