/*
 * Slides the gun out when the phone reads as face down, then frees it for dragging, and wins when
 * it is let go over Men. Update starts the slide, and its end calls GunOut, which hands the gun
 * and its new parent to level_steps. Men holds a toggled flag for the overlap and reads it when
 * MenWithGun is called.
 */
#include "levels/Level120/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "levels/LevelSteps.h"
#include "toolkit/PhonePose.h"

namespace Level120 {

namespace {

constexpr float kWinAfterTick = 0.5f;

}  // namespace

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::Update() {
    if (_isAccen || !gun || !gun->activeInHierarchy()) return;
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) return;
    // Set before the slide starts: Update runs every frame and would otherwise start another slide
    // while the phone stays turned.
    _isAccen = true;
    engine::Transform* t = gun->transform();
    // Without a point the gun keeps its own height, and the tween still ends in GunOut.
    const float y = point ? point->position().y : t->position().y;
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->Move(t, {t->position().x, y, 0}, kSlideSeconds, [self] {
        if (self) self->GunOut();
    });
}

void GamePlay::GunOut() { level_steps::FreeToDrag(gun.get(), transPr.get()); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level120.GamePlay")
        .Field("gun", &GamePlay::gun)
        .Field("point", &GamePlay::point)
        .Field("transPr", &GamePlay::transPr)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

void Men::MenWithGun() {
    if (!_isTrigger) return;
    level_screen::ShowSprite(GetComponent<engine::Image>(), imgMenGun.get());
    level_screen::ShowSprite(girl.get(), imgGirlScare.get());
    if (gun) gun->SetActive(false);
    engine::Debug::Log("Winer");
    level_end::Win(nullptr, 0, kWinAfterTick);
}

void Men::Register(engine::TypeRegistry& r) {
    r.Add<Men>("Level120.Men")
        .Field("imgGirlScare", &Men::imgGirlScare)
        .Field("imgMenGun", &Men::imgMenGun)
        .Field("girl", &Men::girl)
        .Field("gun", &Men::gun)
        .Method("SetupWhenTrigger", &Men::SetupWhenTrigger)
        .Method("MenWithGun", &Men::MenWithGun);
}

}  // namespace Level120
