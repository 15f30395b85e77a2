/*
 * Plays a claw machine in which a coin buys a go, the claw goes down and up, and the teddy wins
 * only when released by hand on the chute. Coin sets Teddy::IsCoinTrigger, TeddyPick spends it on
 * one go driven by Teddy::Update, and at the end of the go the Tractor is sent home. Input is
 * blocked by TeddyPick and opened again by the Tractor's arrival, which also checks whether the
 * coins have run out. The win flag in level_end is shared: the chute contact sets it, the teddy's
 * release acts on it, and the carriage buttons stop while it is set.
 */
#include "levels/Level52/Level52.h"

#include <algorithm>

#include "base/TweenControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "levels/LevelEnd.h"

namespace Level52 {

namespace {
// The teddy's layer meets the claw's layer alone (the claw and the chute share it), and the
// coins' layer meets only itself (the coins and the slot): carried about the machine, neither
// the teddy nor a coin touches anything else.
constexpr int kTeddyLayer = 29;
constexpr int kClawLayer = 28;
constexpr int kCoinLayer = 27;

void KeepLayersApart() {
    // Goes through the 32 physics layers. The third argument means ignore, so it is false for the
    // one partner each layer keeps: 28 for the teddy, 27 for the coins. The teddy and coin pair is
    // reached from both sides and gets true both times, so the order of the loop does not matter.
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kTeddyLayer, layer, layer != kClawLayer);
        engine::Physics2D::IgnoreLayerCollision(kCoinLayer, layer, layer != kCoinLayer);
    }
}
}  // namespace

// GamePlay ---------------------------------------------------------------------------------

void GamePlay::Start() {
    // The flag lives outside this level's objects; a true value left in it would stop the carriage
    // and let a release of the teddy count as a win.
    level_end::SetIsWin(false);
    KeepLayersApart();
}

// Each finished step calls this again, so one call keeps the carriage going until the tween is
// paused or the win flag is set. With moveRight at 1 it goes from x = 2.0 to 2.1, then 2.2, about
// one unit a second; -1 goes left. The position is read afresh at each step, so a push back from a
// wall is taken into account.
void GamePlay::MoveLeftRight(int moveRight) {
    if (level_end::IsWin() || !tractorHead) return;
    const engine::Vector3 at = tractorHead->position();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->Move(tractorHead.get(),
                                      {at.x + static_cast<float>(moveRight) * kStep, at.y, 0},
                                      kStepSeconds, [self, moveRight] {
                                          if (self) self->MoveLeftRight(moveRight);
                                      });
}

void GamePlay::StopMoveLeftRight() {
    // A paused step does not finish, so the callback that would start the next one does not run
    // and the chain ends.
    if (tractorHead) TweenControl::GetInstance()->PauseTweener(tractorHead.get());
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level52.GamePlay")
        .Field("tractorHead", &GamePlay::tractorHead)
        .Method("MoveLeftRight", &GamePlay::MoveLeftRight)
        .Method("StopMoveLeftRight", &GamePlay::StopMoveLeftRight);
}

// Coin -------------------------------------------------------------------------------------

void Coin::Start() { startPos = transform()->position(); }

// Pressed here, so that the release comes back here too.
void Coin::OnPointerDown(engine::PointerEventData&) {}

// A release over the slot trades the coin for one go. IsCoinTrigger is a flag and not a count, so
// a second coin dropped in before the go is used adds no second go.
void Coin::OnPointerUp(engine::PointerEventData&) {
    if (isTriggerCoin) {
        if (teddy) teddy->IsCoinTrigger = true;
        engine::Destroy(gameObject());
        return;
    }
    TweenControl::GetInstance()->Move(transform(), startPos, kBackSeconds);
}

void Coin::OnTriggerEnter2D(engine::Collider2D* other) {
    // Coins also meet each other on their layer, so a contact with an object of the same name is
    // ignored. This relies on the coins sharing one name and the slot having another.
    if (other && other->gameObject()->name != gameObject()->name) isTriggerCoin = true;
}

void Coin::OnTriggerExit2D(engine::Collider2D* other) {
    // The same test as on entering, or brushing past another coin would cancel the contact with
    // the slot.
    if (other && other->gameObject()->name != gameObject()->name) isTriggerCoin = false;
}

void Coin::Register(engine::TypeRegistry& r) {
    r.Add<Coin>("Level52.Coin").Field("teddy", &Coin::teddy);
}

// Tractor ----------------------------------------------------------------------------------

void Tractor::Start() {
    // A rect set beforehand is kept; otherwise the carriage uses its own. The start x is in
    // anchored units, as MoveRectX expects on the way home.
    if (!rect) rect = GetComponent<engine::RectTransform>();
    if (rect) startPosTractor = rect->anchoredPosition().x;
}

void Tractor::OnCollisionStay2D(const engine::Collision2D& collision) {
    // Pausing the step also breaks the chain in GamePlay::MoveLeftRight, so the carriage does not
    // push on into the wall.
    TweenControl::GetInstance()->PauseTweener(transform());
    engine::GameObject* other = collision.gameObject();
    auto* wall = other ? other->GetComponent<engine::RectTransform>() : nullptr;
    auto* own = rect ? rect.get() : GetComponent<engine::RectTransform>();
    if (!wall || !own) return;
    // A hair off the side: a carriage left touching it would be stopped again by every stay,
    // the way back as well.
    const float reach = wall->rect().width / 2 + own->rect().width / 2 + kClearance;
    const float wallX = wall->localPosition().x;
    // The side is judged in world space, but the new place is set in local space, so the wall and
    // the carriage need the same parent. With a wall 100 wide at x = -300 and a carriage 60 wide
    // to its right, reach is 50 + 30 + 4 = 84 and the carriage is put at x = -216.
    const bool rightOfIt = transform()->position().x > wall->position().x;
    const engine::Vector3 at = transform()->localPosition();
    transform()->SetLocalPosition({rightOfIt ? wallX + reach : wallX - reach, at.y, 0});
}

void Tractor::MoveTractorToStartPos() {
    if (!rect) return;
    engine::Ref<Tractor> self(this);
    // Coins are counted only after the carriage is home, so the last coin still gets its full go
    // before the level can be lost.
    TweenControl::GetInstance()->MoveRectX(rect.get(), startPosTractor, kHomeSeconds, [self] {
        if (!self) return;
        level_end::UnblockInput();
        if (!self->coins || self->coins->childCount() > 0) return;
        // No coin left: the game ends here, so that nothing can win while the reload is due.
        self->isLost = true;
        // Closes the input that was opened a moment before, as the reload is now due.
        level_end::BlockInput();
        level_end::ShowState(engine::Vector3::zero, false, nullptr, 0, level_end::ReloadNow, 0);
    });
}

void Tractor::Register(engine::TypeRegistry& r) {
    r.Add<Tractor>("Level52.Tractor")
        .Field("coins", &Tractor::coins)
        .Field("rect", &Tractor::rect)
        .Field("rectDayMoc", &Tractor::rectDayMoc);
}

// Teddy ------------------------------------------------------------------------------------

void Teddy::Start() {
    if (tractor && tractor->rect) startPosTractor = tractor->rect->anchoredPosition().x;
    startPos = transform()->position();
    // The height at rest and the distance computed below are the two ends between which Update
    // stretches dayMoc. With dayMoc at y = 200 and pointDis at y = -100, distance is 300.
    if (dayMoc) sizeDayMoc = dayMoc->sizeDelta().y;
    if (dayMoc && pointDis)
        distance = std::abs(dayMoc->anchoredPosition().y - pointDis->anchoredPosition().y);
}

void Teddy::TeddyPick() {
    // Refuses a go without a coin, during another go, or once the game is over.
    if (!IsCoinTrigger || isCanMove || IsOver()) return;
    level_end::BlockInput();
    vector = 1;
    isCanMove = true;
}

// Drives one go with time as its progress: vector is 1 on the way down and -1 on the way up. At
// speed 2 and 0.125 s a frame the step is 0.25, so time runs 0, 0.25, up to 1, then 1.25. The next
// frame closes the claw and brings time back to 1, and the same way is run in reverse until time
// falls below 0.
void Teddy::Update() {
    if (!isCanMove || !dayMoc) return;
    const float step = engine::Time::deltaTime() * speed;
    if (time <= 1) {
        const engine::Vector2 size = dayMoc->sizeDelta();
        dayMoc->SetSizeDelta(
            {size.x, engine::Mathf::Lerp(sizeDayMoc, distance, std::clamp(time, 0.0f, 1.0f))});
        time += step * vector;
        if (time < 0) {
            // Back up: the claw opens, whatever it held goes home, and so does the carriage.
            if (mocKeo) mocKeo->SetSprite(spriteStart.get());
            if (isTriggerMoc) MoveTeddyToStart();
            if (tractor) tractor->MoveTractorToStartPos();
            // The coin is spent at the end of the go, whether or not the claw held the teddy.
            IsCoinTrigger = false;
            isCanMove = false;
            time = 0;
        }
        return;
    }
    // All the way down: the claw closes, on the teddy when it touches it, and turns back.
    if (isTriggerMoc && mocKeo) {
        // The new parent comes first because the anchored position set below is relative to it;
        // zero then puts the teddy at its anchor on the claw.
        transform()->SetParent(mocKeo->transform(), true);
        transform()->SetLocalScale({1, 1, 1});
        if (auto* own = GetComponent<engine::RectTransform>()) own->SetAnchoredPosition({0, 0});
    }
    if (mocKeo) mocKeo->SetSprite(spriteAfter.get());
    // If a long frame leaves time above 1 after this step, the next frame passes here again and
    // simply goes on lowering it.
    vector = -1;
    time += step * vector;
}

void Teddy::MoveTeddyToStart() {
    engine::Ref<Teddy> self(this);
    // The teddy remains a child of the claw during this move and passes to hop on arrival. Only
    // then is isTriggerMoc cleared, so a later go needs a new touch to hold it.
    TweenControl::GetInstance()->Move(transform(), startPos, kBackSeconds, [self] {
        if (!self) return;
        if (self->hop) self->transform()->SetParent(self->hop.get(), true);
        self->isTriggerMoc = false;
    });
}

void Teddy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || IsOver()) return;
    if (other->gameObject()->CompareTag("ObjWiner")) {
        // This alone does not win: OnPointerUp does, if the teddy is still on the chute when let
        // go. Any other contact is taken for the claw, which the layer setup allows.
        level_end::SetIsWin(true);
        return;
    }
    isTriggerMoc = true;
}

void Teddy::OnTriggerExit2D(engine::Collider2D* other) {
    // Carried off the chute again: a release elsewhere wins nothing.
    if (other && !IsOver() && other->gameObject()->CompareTag("ObjWiner"))
        level_end::SetIsWin(false);
}

// Pressed here, so that the release comes back here too.
void Teddy::OnPointerDown(engine::PointerEventData&) {}

void Teddy::OnPointerUp(engine::PointerEventData&) {
    if (IsOver() || !level_end::IsWin()) return;
    // Makes IsOver true, which turns away further goes, contacts and releases while the win is
    // shown.
    _isWon = true;
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, true, nullptr, 0, level_end::WinNow, 0);
}

void Teddy::Register(engine::TypeRegistry& r) {
    r.Add<Teddy>("Level52.Teddy")
        .Field("speed", &Teddy::speed)
        .Field("dayMoc", &Teddy::dayMoc)
        .Field("mocKeo", &Teddy::mocKeo)
        .Field("hop", &Teddy::hop)
        .Field("tractor", &Teddy::tractor)
        .Field("pointDis", &Teddy::pointDis)
        .Field("spriteStart", &Teddy::spriteStart)
        .Field("spriteAfter", &Teddy::spriteAfter)
        .Method("TeddyPick", &Teddy::TeddyPick);
}

}  // namespace Level52

void RegisterLevel52Types(engine::TypeRegistry& r) {
    Level52::GamePlay::Register(r);
    Level52::Coin::Register(r);
    Level52::Tractor::Register(r);
    Level52::Teddy::Register(r);
}
