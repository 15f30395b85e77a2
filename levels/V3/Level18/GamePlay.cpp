#include "levels/V3/Level18/GamePlay.h"

#include "engine/data/TypeRegistry.h"
#include "levels/V3/V3Frame.h"
#include "toolkit/MonoUtils.h"

namespace V3::Level18 {

void GamePlay::Start() {
    if (paint) paint->onPaintDone = Handler(this, &GamePlay::OnPaintDone);
}

void GamePlay::OnPaintDone(bool done) {
    // A stroke that strayed: the surface has cleared its line, and the player tries again.
    if (!done) return;
    BlockUI();
    WinGame();
    SetActive(objTuong, false);
    if (!animSpine1) return;
    animSpine1->gameObject()->SetActive(true);
    Schedule(this, animSpine1->GetTimeAnimationClip(0), Handler(this, &GamePlay::OpenDoor));
}

void GamePlay::OpenDoor() {
    if (animSpine1) {
        // The door goes when it has swung open; the step dies with the door's own object.
        engine::Ref<engine::GameObject> door = animSpine1->gameObject();
        animSpine1->SetAnimation(1, false, 1, animSpine1->GetTimeAnimationClip(1), [door] {
            if (door) door->SetActive(false);
        });
    }
    if (!animSpine2) return;
    animSpine2->gameObject()->SetActive(true);
    animSpine2->SetAnimation(0, false, 1, 0);
    Schedule(this, animSpine2->GetTimeAnimationClip(0) / 3, Handler(this, &GamePlay::WalkOver));
}

void GamePlay::WalkOver() {
    if (!animSpine2 || !transPoint) return;
    const float t = animSpine2->GetTimeAnimationClip(0);
    engine::Transform* chick = animSpine2->transform();
    const engine::Vector3 to = transPoint->position();
    const float time = t - 1.4f * t / 3;
    if (MonoUtils* motions = MonoUtils::instance.get()) {
        motions->MoveByTime(chick, to, time);
    } else {
        // No play scene to run the walk: the chick is put beside its mother.
        chick->SetPosition(to);
    }
}

void GamePlay::WinGame() { V3::WinGame(); }

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("V3.Level18.GamePlay")
        .Field("paint", &GamePlay::paint)
        .Field("objTuong", &GamePlay::objTuong)
        .Field("animSpine1", &GamePlay::animSpine1)
        .Field("animSpine2", &GamePlay::animSpine2)
        .Field("transPoint", &GamePlay::transPoint)
        .Method("WinGame", &GamePlay::WinGame);
}

}  // namespace V3::Level18

void RegisterV3_Level18Types(engine::TypeRegistry& r) { V3::Level18::GamePlay::Register(r); }
