/*
 * Two riddles live here. In the race, bodies get a rightward velocity at start, traps catch cats
 * on contact, and the finish line halts all movers once the marked runner or a cat arrives. In the
 * other scene, a flick detaches the shell and sends it flying, while the win and lose handlers
 * share one ended flag, so the first call decides. Registration comes last and also looks up the
 * marker type that the finish line tests for.
 */
#include "levels/Level36/Level36.h"

#include <algorithm>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"
#include "toolkit/PointerWorldHit.h"

namespace Level36 {

namespace {

constexpr float kCatchTime = 0.75f;
constexpr float kCaughtScale = 0.75f;
constexpr float kCaughtDrop = 0.2f;
constexpr float kShellFlight = 1.2f;
constexpr float kShellFlightTime = 0.75f;
constexpr float kTortoiseDash = 5;

// The marker the shell puts on the runner that must reach the line; read from the registry
// when the level's types are registered, after the shell's.
std::optional<std::type_index> g_winObjType;

// Exact runtime types are compared, so a class derived from the marker would not count. While no
// marker type is known, each object is refused and the race cannot be won.
bool HasWinObj(const engine::GameObject* go) {
    if (!go || !g_winObjType) return false;
    for (engine::Component* c : go->Components())
        if (std::type_index(typeid(*c)) == *g_winObjType) return true;
    return false;
}

}  // namespace

// MoveForward ---------------------------------------------------------------------------------

engine::Rigidbody2D* MoveForward::Body() const {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) engine::Debug::LogWarning("Level36: " + gameObject()->name + " has no Rigidbody2D");
    return body;
}

void MoveForward::Start() {
    if (auto* body = Body()) {
        body->SetVelocity({moveSpeed, 0});
        // Read back from the body so that ContinueMoving has a speed to restore even before the
        // first stop.
        currentVelocity = body->velocity();
    }
}

void MoveForward::StopMoving() {
    if (auto* body = Body()) {
        // Saved before the body is zeroed, or ContinueMoving would have nothing to restore. A
        // second stop in a row overwrites the running speed with zero, and ContinueMoving then
        // leaves the body at rest.
        currentVelocity = body->velocity();
        body->SetVelocity({0, 0});
    }
}

void MoveForward::ContinueMoving() {
    if (auto* body = Body()) body->SetVelocity(currentVelocity);
}

void MoveForward::Register(engine::TypeRegistry& r) {
    r.Add<MoveForward>("Level36.MoveForward")
        .Field("moveSpeed", &MoveForward::moveSpeed)
        .Method("StopMoving", &MoveForward::StopMoving)
        .Method("ContinueMoving", &MoveForward::ContinueMoving);
}

void Cat::Register(engine::TypeRegistry& r) { r.Add<Cat>("Level36.Cat"); }

// Trap ----------------------------------------------------------------------------------------

void Trap::OnPointerDown(engine::PointerEventData&) {
    // isScale stays set after the growth ends, which limits the trap to one growth.
    if (hasCatched || isScale) return;
    isScale = true;
    _growing = true;
    _t = 0;
    transform()->SetAsLastSibling();
}

void Trap::Update() {
    if (!_growing) return;
    // Progress goes from 0 to 1 over scaleTime; the floor keeps a scaleTime of zero from dividing
    // by zero.
    _t += engine::Time::deltaTime() / std::max(scaleTime, 1e-4f);
    // With targetScale 1.5, half the time gives 1 + 0.5 * 0.5 = 1.25. The clamp makes the last
    // frame land on targetScale instead of overshooting it.
    const float s = 1 + (targetScale - 1) * std::min(_t, 1.0f);
    transform()->SetLocalScale({s, s, s});
    if (_t > 1) _growing = false;
}

void Trap::OnTriggerEnter2D(engine::Collider2D* other) {
    if (hasCatched || !other) return;
    engine::GameObject* cat = other->gameObject();
    if (!cat->GetComponent<Cat>()) return;
    hasCatched = true;
    // With its collider off, the caught cat cannot trip another trap or the finish line while it
    // is drawn in.
    other->SetEnabled(false);
    if (auto* drag = GetComponent<MObject>()) {
        drag->StopMoving();
        drag->SetEnabled(false);
    }
    if (auto* mover = cat->GetComponent<MoveForward>()) mover->StopMoving();
    // Plain tweens aimed at the cat: they go with it when the level reloads.
    const engine::Vector3 to = transform()->position() - engine::Vector3::up * kCaughtDrop;
    // The cat ends 0.2 below the trap's position at scale 0.75, both tweens taking 0.75 s.
    engine::Tweens::Move(cat->transform(), to, kCatchTime);
    engine::Tweens::Scale(cat->transform(), kCaughtScale, kCatchTime);
}

void Trap::Register(engine::TypeRegistry& r) {
    r.Add<Trap>("Level36.Trap")
        .Field("targetScale", &Trap::targetScale)
        .Field("scaleTime", &Trap::scaleTime)
        .Field("hasCatched", &Trap::hasCatched)
        .Field("isScale", &Trap::isScale);
}

// WinLineTrigger ------------------------------------------------------------------------------

void WinLineTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isEnded || !other) return;
    engine::GameObject* go = other->gameObject();
    // With its box off and its body halted, an arrival does not enter the line again. One that is
    // neither the marked runner nor a cat just stays here, and the race goes on.
    if (auto* box = go->GetComponent<engine::BoxCollider2D>())
        box->SetEnabled(false);
    else
        engine::Debug::LogWarning("Level36: " + go->name +
                                  " crossed the line with no BoxCollider2D");
    if (auto* mover = go->GetComponent<MoveForward>())
        mover->StopMoving();
    else
        engine::Debug::LogWarning("Level36: " + go->name + " crossed the line with no MoveForward");

    if (HasWinObj(go)) {
        isEnded = true;
        StopEveryMover();
        if (!level_end::HasEndedDisplay(endedLevel.get()))
            engine::Debug::LogWarning("Level36: the finish line has no LevelEndedDisplay");
        level_end::DisplayWin(endedLevel.get(), go->transform());
    } else if (go->GetComponent<Cat>()) {
        isEnded = true;
        StopEveryMover();
        other->SetEnabled(false);
        level_end::LoseAndReload(go->transform());
    }
}

void WinLineTrigger::StopEveryMover() {
    // Searched from the root, so that movers outside the line's own branch are halted too.
    for (auto* mover :
         transform()->root()->gameObject()->GetComponentsInChildren<MoveForward>(true))
        mover->StopMoving();
}

void WinLineTrigger::Register(engine::TypeRegistry& r) {
    r.Add<WinLineTrigger>("Level36.WinLineTrigger")
        .Field("endedLevel", &WinLineTrigger::endedLevel);
}

// MoveUpTortoiseshell -------------------------------------------------------------------------

void MoveUpTortoiseshell::OnBeginDrag(engine::PointerEventData& e) {
    previousDragPosition = PointerWorldHit(e);
}

void MoveUpTortoiseshell::OnDrag(engine::PointerEventData& e) { DragTo(PointerWorldHit(e)); }

void MoveUpTortoiseshell::DragTo(engine::Vector3 at) {
    if (isMovedUp) return;
    const engine::Vector2 d{at.x - previousDragPosition.x, at.y - previousDragPosition.y};
    if (d.magnitude() > dragDistanceToMoveTortoiseshellUp &&
        engine::Vector2::Angle(d, {0, 1}) < allowedDragAngle) {
        isMovedUp = true;
        engine::Transform* parent = transform()->parent();
        // Moved one level up the hierarchy, so the shell no longer follows its former parent while
        // it flies.
        if (parent && parent->parent()) transform()->SetParent(parent->parent(), true);
        // The flight keeps the flick's direction but not its length: a step of (0.5, 2.5) becomes
        // an offset of about (0.24, 1.18), which is kShellFlight long.
        const engine::Vector2 n = d.normalized();
        engine::Vector3 to = transform()->position() + engine::Vector3(n.x, n.y, 0) * kShellFlight;
        to.z = 0;
        TweenControl::GetInstance()->Move(transform(), to, kShellFlightTime, nullptr,
                                          EaseType::Linear);
    }
    previousDragPosition = at;
}

void MoveUpTortoiseshell::Register(engine::TypeRegistry& r) {
    r.Add<MoveUpTortoiseshell>("Level36.MoveUpTortoiseshell")
        .Field("dragDistanceToMoveTortoiseshellUp",
               &MoveUpTortoiseshell::dragDistanceToMoveTortoiseshellUp)
        .Field("allowedDragAngle", &MoveUpTortoiseshell::allowedDragAngle)
        .Field("isMovedUp", &MoveUpTortoiseshell::isMovedUp);
}

// GamePlay ------------------------------------------------------------------------------------

void GamePlay::Win() {
    if (isEnded) return;
    isEnded = true;
    isWin = true;
    // An unbound body is skipped and the level still ends.
    if (rabbit) rabbit->SetVelocity({0, 0});
    if (tortoise) tortoise->SetVelocity({kTortoiseDash, 0});
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 1, level_end::WinNow, 0);
}

void GamePlay::Lose() {
    if (isEnded) return;
    isEnded = true;
    if (rabbit) rabbit->SetVelocity({0, 0});
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0.25f, level_end::ReloadNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level36.GamePlay")
        .Field("rabbit", &GamePlay::rabbit)
        .Field("tortoise", &GamePlay::tortoise)
        .Method("Win", &GamePlay::Win)
        .Method("Lose", &GamePlay::Lose);
}

}  // namespace Level36

void RegisterLevel36Types(engine::TypeRegistry& r) {
    // The marker's type has to be in the registry by now. Otherwise g_winObjType stays empty and
    // HasWinObj turns down the runner that should win.
    if (const engine::TypeInfo* winObj = r.Find("WinObj"))
        Level36::g_winObjType = winObj->type;
    else
        engine::Debug::LogWarning("Level36: no WinObj type registered before the level's types");
    Level36::MoveForward::Register(r);
    Level36::Cat::Register(r);
    Level36::Trap::Register(r);
    Level36::WinLineTrigger::Register(r);
    Level36::MoveUpTortoiseshell::Register(r);
    Level36::GamePlay::Register(r);
}
