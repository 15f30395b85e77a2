/*
 * Drives a walk in which the ground is moved by tweens while the walker himself only jumps.
 * GamePlay turns the buttons into ground steps and jump velocity; Person listens to the physics
 * contacts, keeps IsGrounded up to date for Jump, and decides the ending. Either ending sets
 * Person's _ended and the shared IsWin flag, and Over reads both to refuse further steps and
 * jumps.
 */
#include "levels/Level50/Level50.h"

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "levels/LevelEnd.h"

namespace Level50 {

namespace {

// Play is over once either ending came; without the shell the walker's own flag tells.
bool Over(const Person* person) { return level_end::IsWin() || (person && person->ended()); }

}  // namespace

void GamePlay::Start() {
    // A loss raises this flag as well as a win, so it must be lowered at the start or Over would
    // refuse every move.
    level_end::SetIsWin(false);
    level_end::HandOverTexts(winText, tipText);
    // The flag only counts once the walker has settled on the ground.
    engine::Ref<engine::Collider2D> goal = final;
    TweenControl::GetInstance()->DelayCall(transform(), 0.5f, [goal] {
        if (goal) goal->SetEnabled(true);
    });
}

void GamePlay::MoveLeftRight(int moveRight) {
    if (Over(person.get()) || !background) return;
    if (person && rectPerson) {
        // The ground moves against the walker, so 1 turns him left with an x scale of -1. Testing
        // isRight leaves the scale alone while he already faces that way.
        if (moveRight == 1 && person->isRight) {
            rectPerson->SetLocalScale({-1, 1, 1});
            person->isRight = false;
        } else if (moveRight == -1 && !person->isRight) {
            rectPerson->SetLocalScale({1, 1, 1});
            person->isRight = true;
        }
    }
    // Each step starts from where the ground is now and calls this method again when done: x goes
    // 1.0, 1.2, 1.4 in steps of 0.1 seconds, a steady 2 units a second. The chain ends when Over
    // turns true or StopMoveRight pauses the step.
    const engine::Vector3 at = background->position();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->Move(
        background.get(), {at.x + static_cast<float>(moveRight) * 0.2f, at.y, 0}, 0.1f,
        [self, moveRight] {
            if (self) self->MoveLeftRight(moveRight);
        },
        EaseType::Linear);
}

void GamePlay::StopMoveRight() {
    if (!background) return;
    // A paused step does not finish, so its callback does not start the next one. The ground rests
    // wherever it was within the step, and a new press goes on from there.
    TweenControl::GetInstance()->PauseTweener(background.get());
    TweenControl::GetInstance()->PauseTween(background.get());
}

void GamePlay::Jump() {
    if (!person || !person->IsGrounded || Over(person.get())) return;
    // Cleared at once, so a second tap in the air is ignored until a "Box" is touched again.
    person->ChangeIsGround();
    // The velocity is replaced, not added to, so each jump leaves with the same speed whatever the
    // body was doing before.
    if (bodyPerson) bodyPerson->SetVelocity({0, speed});
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level50.GamePlay")
        .Field("speed", &GamePlay::speed)
        .Field("final", &GamePlay::final)
        .Field("background", &GamePlay::background)
        .Field("bodyPerson", &GamePlay::bodyPerson)
        .Field("person", &GamePlay::person)
        .Field("rectPerson", &GamePlay::rectPerson)
        .Field("winText", &GamePlay::winText)
        .Field("tipText", &GamePlay::tipText)
        .Method("MoveLeftRight", &GamePlay::MoveLeftRight)
        .Method("StopMoveRight", &GamePlay::StopMoveRight)
        .Method("Jump", &GamePlay::Jump);
}

void Person::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other) return;
    // Ground is handled before the ending test, so landing still sets IsGrounded after the end;
    // Jump stays shut then because it also asks Over.
    if (other->CompareTag("Box")) {
        IsGrounded = true;
        return;
    }
    if (!_isCanCheckLose || _ended) return;
    _isCanCheckLose = false;
    _ended = true;
    level_end::BlockInput();
    // True here means that play is over, not that it was won; the false passed to ShowState marks
    // the loss.
    level_end::SetIsWin(true);
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
}

void Person::OnTriggerEnter2D(engine::Collider2D* other) {
    // Triggers with another tag are ignored. Since both handlers test and set _ended, the contact
    // that comes first decides, and touching the flag after a loss changes nothing.
    if (!other || _ended || !other->gameObject()->CompareTag("ObjWiner")) return;
    _ended = true;
    level_end::BlockInput();
    level_end::SetIsWin(true);
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
}

void Person::Register(engine::TypeRegistry& r) {
    r.Add<Person>("Level50.Person")
        .Field("IsGrounded", &Person::IsGrounded)
        .Field("isRight", &Person::isRight);
}

}  // namespace Level50

void RegisterLevel50Types(engine::TypeRegistry& r) {
    Level50::GamePlay::Register(r);
    Level50::Person::Register(r);
}
