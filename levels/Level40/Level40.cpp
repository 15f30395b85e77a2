/*
 * Runs the level as a chain of two triggers. The hamburger entering the boy's area switches the
 * mouth's collider on, and leaving switches it off again. A vegetable touching that collider is
 * taken from the player and tweened to the mouth, and the end of its scale tween changes the face
 * and calls GamePlay::Win. The win flag kept by level_end is shared: the mouth sets it at contact,
 * and the boy's area then ignores the hamburger.
 */
#include "levels/Level40/Level40.h"

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"
#include "levels/LevelScreen.h"
#include "toolkit/MoveTrigger.h"

namespace Level40 {

namespace {
// The other party of a contact carries T; a contact with anything else is no business of ours.
template <class T>
bool Carries(engine::Collider2D* other) {
    return other && other->gameObject() && other->gameObject()->GetComponent<T>();
}

}  // namespace

void Hamburger::Register(engine::TypeRegistry& r) { r.Add<Hamburger>("Level40.Hamburger"); }

void Vegetable::Register(engine::TypeRegistry& r) { r.Add<Vegetable>("Level40.Vegetable"); }

void GamePlay::Win() {
    if (isWin) return;
    isWin = true;
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 1, level_end::WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level40.GamePlay")
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

void MouthTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    // Only the first vegetable counts; the hamburger may touch the mouth too and is passed over.
    if (isTrigger || !Carries<Vegetable>(other)) return;
    engine::GameObject* vegetable = other->gameObject();
    // Set at contact, not after the animation: BoyTrigger reads this flag, and a hamburger leaving
    // meanwhile would otherwise bring back the normal face.
    level_end::SetIsWin(true);
    isTrigger = true;
    // With its drag component gone, the vegetable follows the tween alone.
    if (auto* drag = vegetable->GetComponent<MoveTrigger>()) engine::Destroy(drag);
    level_end::BlockInput();
    TweenControl* tweens = TweenControl::GetInstance();
    tweens->Move(vegetable->transform(), transform()->position(), 0.75f, nullptr, EaseType::Linear);
    // The callback runs later, so it holds references of its own and does not reach through this
    // script, which may be gone by then.
    engine::Ref<engine::Image> face = boyImage;
    engine::Ref<engine::Sprite> angry = angryBoySprite;
    engine::Ref<GamePlay> game = gamePlay;
    tweens->ScaleFromOne(
        vegetable, 1.3f,
        [face, angry, game] {
            level_screen::ShowSprite(face.get(), angry.get());
            if (game) game->Win();
        },
        EaseType::InBack);
}

void MouthTrigger::Register(engine::TypeRegistry& r) {
    r.Add<MouthTrigger>("Level40.MouthTrigger")
        .Field("gamePlay", &MouthTrigger::gamePlay)
        .Field("boyImage", &MouthTrigger::boyImage)
        .Field("angryBoySprite", &MouthTrigger::angryBoySprite)
        .Field("isTrigger", &MouthTrigger::isTrigger);
}

void BoyTrigger::Start() {
    // The mouth starts shut, or a vegetable would be taken before the hamburger had come.
    if (mouthCollider) mouthCollider->SetEnabled(false);
}

void BoyTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (level_end::IsWin() || !Carries<Hamburger>(other)) return;
    level_screen::ShowSprite(boyImage.get(), happyBoySprite.get());
    if (mouthCollider) mouthCollider->SetEnabled(true);
}

void BoyTrigger::OnTriggerExit2D(engine::Collider2D* other) {
    if (level_end::IsWin() || !Carries<Hamburger>(other)) return;
    // The mouth's own flag is asked as well, so a mouth that has taken its vegetable is not shut,
    // whatever the shared flag says.
    if (mouthTrigger && mouthTrigger->IsTrigger()) return;
    level_screen::ShowSprite(boyImage.get(), normalBoySprite.get());
    if (mouthCollider) mouthCollider->SetEnabled(false);
}

void BoyTrigger::Register(engine::TypeRegistry& r) {
    r.Add<BoyTrigger>("Level40.BoyTrigger")
        .Field("normalBoySprite", &BoyTrigger::normalBoySprite)
        .Field("happyBoySprite", &BoyTrigger::happyBoySprite)
        .Field("boyImage", &BoyTrigger::boyImage)
        .Field("mouthCollider", &BoyTrigger::mouthCollider)
        .Field("gamePlay", &BoyTrigger::gamePlay)
        .Field("mouthTrigger", &BoyTrigger::mouthTrigger);
}

}  // namespace Level40

void RegisterLevel40Types(engine::TypeRegistry& r) {
    Level40::Hamburger::Register(r);
    Level40::Vegetable::Register(r);
    Level40::GamePlay::Register(r);
    Level40::MouthTrigger::Register(r);
    Level40::BoyTrigger::Register(r);
}
