/*
 * Runs a chain of three steps: Box::ClickBox shows the key, GamePlay::Update slides it out on a
 * face-down reading, and Elephent::KeyWithElephent takes it when it is released over him and wins.
 * The key's active state ties the first two together: while it is inactive, Update returns early
 * and a turn of the phone is not used up. Each tween callback holds a Ref to its script and does
 * nothing once that script is gone.
 */
#include "levels/Level122/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "levels/LevelSteps.h"
#include "toolkit/ComeBackXMouse.h"
#include "toolkit/PhonePose.h"

namespace Level122 {

namespace {

constexpr float kWinAfterTick = 0.5f;

// A null object, or one without an Image, is passed over.
void MakeTouchable(engine::GameObject* go) {
    if (auto* image = go ? go->GetComponent<engine::Image>() : nullptr)
        image->SetRaycastTarget(true);
}

}  // namespace

void GamePlay::Start() { level_end::HandOverTexts(winText, tipText); }

void GamePlay::Update() {
    if (_isAccen || !key || !key->activeInHierarchy()) return;
    if (!phone_pose::Is(EnumAccention::TurnedFaceDown, phone_pose::Reading())) return;
    _isAccen = true;
    engine::Transform* t = key->transform();
    const engine::Vector3 to = pointMove ? pointMove->position() : t->position();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->Move(t, to, kSlideSeconds, [self] {
        if (self) self->KeyOut();
    });
}

void GamePlay::KeyOut() {
    if (!key) return;
    level_steps::FreeToDrag(key.get(), transformPr.get());
    engine::Transform* t = key->transform();
    MakeTouchable(key.get());
    // The first child takes touches along with the key itself. The count is tested first because a
    // key without children has no child 0 to ask for.
    if (t->childCount() > 0) MakeTouchable(t->GetChild(0)->gameObject());
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level122.GamePlay")
        .Field("key", &GamePlay::key)
        .Field("pointMove", &GamePlay::pointMove)
        .Field("transformPr", &GamePlay::transformPr)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText);
}

void Box::ClickBox() {
    auto* back = GetComponent<ComeBackXMouse>();
    // A drag that ended on the box is no tap.
    if (!back || back->isMoving) return;
    level_screen::ShowSprite(GetComponent<engine::Image>(), img.get());
    // From here on GamePlay::Update finds an active key, so the next face-down reading lets it
    // out.
    if (key) key->SetActive(true);
    back->isMustCheckDrag = false;
}

void Box::Register(engine::TypeRegistry& r) {
    r.Add<Box>("Level122.Box")
        .Field("img", &Box::img)
        .Field("key", &Box::key)
        .Method("ClickBox", &Box::ClickBox);
}

void Elephent::KeyWithElephent() {
    if (!_istrigger || _isGiven || !key) return;
    _isGiven = true;
    // Nothing may pick the key up again on its way to the trunk.
    level_end::BlockInput();
    engine::Transform* t = key->transform();
    // Without pointKey the key tweens to where it already is, so the win still follows after
    // kGiveSeconds.
    const engine::Vector3 to = pointKey ? pointKey->position() : t->position();
    engine::Ref<Elephent> self(this);
    TweenControl::GetInstance()->Move(t, to, kGiveSeconds, [self] {
        if (!self) return;
        engine::Debug::Log("Winer");
        level_end::Win(nullptr, 0, kWinAfterTick);
    });
}

void Elephent::Register(engine::TypeRegistry& r) {
    r.Add<Elephent>("Level122.Elephent")
        .Field("pointKey", &Elephent::pointKey)
        .Field("key", &Elephent::key)
        .Method("SetupWhenTrigger", &Elephent::SetupWhenTrigger)
        .Method("KeyWithElephent", &Elephent::KeyWithElephent);
}

}  // namespace Level122
