/*
 * Wins once the fish has swum to its target. GamePlay::Win starts WinRoutine, which shuts input,
 * waits for Fish::MoveToTarget to end and then asks for the win state. Egg and Apple stand apart:
 * their registered methods move or fade their own object and leave the win alone.
 */
#include "levels/Level14/Level14.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "levels/LevelEnd.h"

namespace Level14 {

engine::Routine Fish::MoveToTarget() {
    // Ending early instead of waiting lets WinRoutine carry on, so a missing target costs the swim
    // but not the win.
    if (!moveTarget) {
        engine::Debug::LogWarning("Level14 fish " + name() + ": no target to swim to");
        co_return;
    }
    // The swim goes with the fish: should the fish go, so does the tween, and the wait ends.
    const engine::Tween swim =
        engine::Tweens::MoveX(transform(), moveTarget->position().x - 0.2f, 1.5f);
    auto swimming = [swim] { return swim.IsActive(); };
    co_await engine::WaitWhile(swimming);
}

void Fish::Register(engine::TypeRegistry& r) {
    r.Add<Fish>("Level14.Fish").Field("moveTarget", &Fish::moveTarget);
}

void GamePlay::Win(engine::GameObject*) {
    if (isWin) return;
    // Set before the coroutine starts, so a second call during the swim starts no second routine.
    isWin = true;
    StartCoroutine(WinRoutine());
}

engine::Routine GamePlay::WinRoutine() {
    level_end::BlockInput();
    if (fish) co_await fish->MoveToTarget();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0.5f, level_end::WinNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level14.GamePlay")
        .Field("fish", &GamePlay::fish)
        .Field("isWin", &GamePlay::isWin)
        .Method("Win", &GamePlay::Win);
}

// The goal is taken from the height at the moment of the call: an egg resting at 3 goes to 2, and
// a later call takes it on to 1.
void Egg::Appear() { engine::Tweens::MoveY(transform(), transform()->position().y - 1, 0.5f); }

void Egg::Register(engine::TypeRegistry& r) {
    r.Add<Egg>("Level14.Egg").Method("Appear", &Egg::Appear);
}

void Apple::Awake() { image = GetComponent<engine::Image>(); }

void Apple::SetImageAlphaColor(int value) {
    if (!image) return;
    // The current colour is read first so that red, green and blue survive the change of alpha.
    engine::Color c = image->color();
    c.a = static_cast<float>(value);
    image->SetColor(c);
}

void Apple::Register(engine::TypeRegistry& r) {
    r.Add<Apple>("Level14.Apple").Method("SetImageAlphaColor", &Apple::SetImageAlphaColor);
}

}  // namespace Level14

void RegisterLevel14Types(engine::TypeRegistry& r) {
    Level14::Fish::Register(r);
    Level14::GamePlay::Register(r);
    Level14::Egg::Register(r);
    Level14::Apple::Register(r);
}
