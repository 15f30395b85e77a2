/*
 * Plays a two-shake puzzle through the flag isCanShake. Update takes a shake, clears the flag and
 * shows the egg; the egg falls to its point and calls ActiveEgg, which shows the halves. The boy's
 * trigger callbacks count what touches him, and when the count returns to zero they set the flag
 * again and have the halves fade out. Once the egg reference is empty, a shake shows the laughing
 * face and ends the level half a second later.
 */
#include "levels/Level44/GamePlay.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/PhonePose.h"

namespace Level44 {

namespace {

constexpr float kWinDelay = 0.5f;
constexpr float kFadeSeconds = 0.5f;

}  // namespace

void GamePlay::Start() {
    level_end::HandOverTexts(winText, tipText);
    // Update ignores shakes while the win flag is set, so it has to be cleared here.
    level_end::SetIsWin(false);
}

void GamePlay::Update() {
    if (level_end::IsWin() || !isCanShake) return;
    if (!phone_pose::ShakeAbove(phone_pose::Reading(), kShake)) return;
    // Cleared at once, since one shake can stay above the limit for several frames and must count
    // once.
    isCanShake = false;
    if (egg) {
        // The first shake only shakes the egg loose.
        egg->SetActive(true);
        return;
    }
    if (person) person->ChangeImg(3);
    level_end::BlockInput();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->DelayCall(transform(), kWinDelay, [self] {
        if (!self) return;
        level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
    });
}

void GamePlay::ActiveEgg() {
    for (auto* half : {right.get(), left.get()}) {
        if (!half) continue;
        half->SetActive(true);
        if (tree) half->transform()->SetParent(tree.get(), true);
    }
    if (person) person->ChangeImg(1);
}

void GamePlay::RemoveMoveTriggerEgg() {
    for (auto* half : {right.get(), left.get()}) {
        if (!half) continue;
        if (auto* drag = half->GetComponent<MoveTrigger>()) engine::Destroy(drag);
        // The callback holds a reference and tests it, as the half may be gone before the fade
        // ends.
        engine::Ref<engine::GameObject> gone(half);
        TweenControl::GetInstance()->FadeAnfa(half->GetComponent<engine::Image>(), 0, kFadeSeconds,
                                              [gone] {
                                                  if (gone) engine::Destroy(gone.get());
                                              });
    }
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level44.GamePlay")
        .Field("isCanShake", &GamePlay::isCanShake)
        .Field("right", &GamePlay::right)
        .Field("left", &GamePlay::left)
        .Field("egg", &GamePlay::egg)
        .Field("person", &GamePlay::person)
        .Field("tree", &GamePlay::tree)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Method("ActiveEgg", &GamePlay::ActiveEgg)
        .Method("RemoveMoveTriggerEgg", &GamePlay::RemoveMoveTriggerEgg);
}

void Egg::Start() {
    if (!point) {
        // Without a landing point the egg does not fall, and ActiveEgg is not reached from here.
        engine::Debug::LogWarning("Level44 egg " + name() + ": no landing point");
        return;
    }
    engine::Ref<Egg> self(this);
    TweenControl::GetInstance()->MoveLocal(transform(), point->localPosition(), kFallSeconds,
                                           [self] {
                                               if (!self) return;
                                               // Called before the destroy, because game is reached
                                               // through the egg itself.
                                               if (self->game) self->game->ActiveEgg();
                                               engine::Destroy(self->gameObject());
                                           });
}

void Egg::Register(engine::TypeRegistry& r) {
    r.Add<Egg>("Level44.Egg").Field("point", &Egg::point).Field("game", &Egg::game);
}

// Called with 1 from ActiveEgg, 2 from the last exit and 3 from the winning shake; without an
// Image nothing changes.
void Person::ChangeImg(int scene) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->SetSprite(scene == 1 ? sad2.get() : scene == 2 ? sad3.get() : happy1.get());
}

void Person::OnTriggerEnter2D(engine::Collider2D*) { ++countEggInside; }

void Person::OnTriggerExit2D(engine::Collider2D*) {
    // With both halves on him the count is 2; dragging one off gives 1 and returns below, the
    // other gives 0 and arms the shake.
    --countEggInside;
    if (countEggInside != 0) return;
    if (game) {
        game->isCanShake = true;
        game->RemoveMoveTriggerEgg();
    }
    ChangeImg(2);
}

void Person::Register(engine::TypeRegistry& r) {
    r.Add<Person>("Level44.Person")
        .Field("sad2", &Person::sad2)
        .Field("sad3", &Person::sad3)
        .Field("happy1", &Person::happy1)
        .Field("game", &Person::game)
        .Method("ChangeImg", &Person::ChangeImg);
}

}  // namespace Level44
