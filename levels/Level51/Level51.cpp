/*
 * Runs two independent puzzles, each ending in a win or a reload through level_end. In the first,
 * the cheese detector and the cat's trigger set flags that GamePlay polls each frame: both
 * together send the mouse out, and uncovering the cat before the mouse is home again wins. In the
 * second, Thief::Steal opens a window of time, and the officer's trigger exit picks Escape or
 * Catched by reading Thief::IsNormal. The moves are tweens that finish later, so each callback
 * tests its Ref before use, and flags record an outcome that is already settled.
 */
#include "levels/Level51/Level51.h"

#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "levels/LevelEnd.h"
#include "toolkit/MObject.h"

namespace Level51 {

// The cat, the cheese and the mouse ----------------------------------------------------------

void CatTrigger::OnTriggerEnter2D(engine::Collider2D*) { IsCovered = true; }

// One flag serves all contacts, with no count: if two colliders overlap the cat, the first to
// leave clears it.
void CatTrigger::OnTriggerExit2D(engine::Collider2D*) { IsCovered = false; }

// The registered names are plain strings, so renaming a member in C++ leaves the name here as it
// was.
void CatTrigger::Register(engine::TypeRegistry& r) {
    r.Add<CatTrigger>("Level51.CatTrigger").Field("IsCovered", &CatTrigger::IsCovered);
}

void CheeseDropDetector::OnDrop(engine::PointerEventData& e) {
    engine::GameObject* dropped = e.pointerDrag.get();
    // Only the cheese tempts the mouse: the box let go here is no drop.
    if (!dropped || !gamePlay || !gamePlay->cheeseTransform ||
        dropped != gamePlay->cheeseTransform->gameObject())
        return;
    // The cheese stops being draggable before the drop is reported, because the mouse's run takes
    // the cheese's position as its goal.
    if (auto* drag = dropped->GetComponent<MObject>()) drag->SetEnabled(false);
    gamePlay->CheeseDropped();
}

void CheeseDropDetector::Register(engine::TypeRegistry& r) {
    r.Add<CheeseDropDetector>("Level51.CheeseDropDetector")
        .Field("gamePlay", &CheeseDropDetector::gamePlay);
}

// Taken once, before any run moves the mouse; MoveMouseBackToInitPosition uses it as the goal of
// the way home.
void Mouse::Start() { initPosition = transform()->position(); }

void Mouse::Register(engine::TypeRegistry& r) { r.Add<Mouse>("Level51.Mouse"); }

// The cheese may be dropped before or after the cat is covered, since the two flags are simply
// tested together here. IsMouseMoved lets the mouse set out once; while the cat stays covered
// nothing else is decided in this method, and the return run leads to Lose by itself.
void GamePlay::Update() {
    const bool covered = cat && cat->IsCovered;
    if (covered && isCheeseDropped) {
        if (!IsMouseMoved) MoveMouseToCheese();
        return;
    }
    // Uncovering the cat counts only after the mouse has set out. Before that, the cat may be
    // covered and uncovered freely.
    if (IsMouseMoved && !covered && !isWon && !isLost) Win();
}

void GamePlay::UpdateMouseLookDirection() {
    if (!mouse || !cheeseTransform) return;
    engine::Transform* t = mouse->transform();
    const engine::Vector3 s = t->localScale();
    // The x scale becomes exactly -1 or 1, whatever its size was, while y and z are kept. A mouse
    // at x = -2 with the cheese at x = 1 gets -1; at equal x the strict comparison gives 1.
    const float x = t->position().x < cheeseTransform->position().x ? -1.0f : 1.0f;
    t->SetLocalScale({x, s.y, s.z});
}

void GamePlay::MoveMouseToCheese() {
    // Raised before the null checks, so that Update does not call this again on every frame when a
    // reference is missing.
    IsMouseMoved = true;
    if (!mouse || !cheeseTransform) return;
    mouse->gameObject()->SetActive(true);
    UpdateMouseLookDirection();
    engine::Ref<GamePlay> self(this);
    TweenControl::GetInstance()->Move(
        mouse->transform(), cheeseTransform->position(), kRunSeconds,
        [self] {
            if (!self || !self->mouse) return;
            engine::Transform* m = self->mouse->transform();
            // From here the cheese hangs on the mouse and travels home with it.
            if (self->cheeseTransform) self->cheeseTransform->SetParent(m, true);
            // The look is worked out again when the eating time is over, which is also when the
            // return run sets off. The delay is tied to the mouse's transform, as the runs are.
            TweenControl::GetInstance()->DelayCall(m, kEatSeconds, [self] {
                if (self) self->UpdateMouseLookDirection();
            });
            self->MoveMouseBackToInitPosition();
        },
        EaseType::Linear);
}

void GamePlay::MoveMouseBackToInitPosition() {
    if (!mouse) return;
    engine::Ref<GamePlay> self(this);
    // The last argument holds the run back while the mouse eats. From setting out to Lose that
    // makes 1 s out, 1.5 s at the cheese and 1 s back: 3.5 s in which the cat can still be
    // uncovered.
    TweenControl::GetInstance()->Move(
        mouse->transform(), mouse->GetInitPoistion(), kRunSeconds,
        [self] {
            if (!self) return;
            if (self->mouse) self->mouse->gameObject()->SetActive(false);
            // Lose checks both flags itself, so an arrival after a win changes nothing.
            self->Lose();
        },
        EaseType::Linear, kEatSeconds);
}

void GamePlay::Win() {
    if (isWon || isLost) return;
    // Set ahead of the cat's run, which takes a second: from now on Update and Lose both leave the
    // outcome alone.
    isWon = true;
    if (!mouse) return;
    engine::Transform* m = mouse->transform();
    TweenControl* tweens = TweenControl::GetInstance();
    // The mouse must stand still before its position is read for the cat's run below; otherwise
    // the cat would head for a spot the mouse has already left.
    tweens->KillAllTweenTrans(m, false);
    if (!cat) return;
    engine::Ref<Mouse> caught = mouse;
    tweens->Move(
        cat->transform(), m->position(), kRunSeconds,
        [caught] {
            if (!caught) return;
            // Input is blocked and the win shown only once the cat has arrived, with the mouse's
            // transform handed over for the display.
            level_end::BlockInput();
            level_end::ShowState(engine::Vector3::zero, true, caught->transform(), 0.25f,
                                 level_end::WinNow, 0);
        },
        EaseType::Linear);
}

void GamePlay::Lose() {
    if (isWon || isLost) return;
    isLost = true;
    level_end::BlockInput();
    level_end::ShowState(engine::Vector3::zero, false, nullptr, 0.25f, level_end::ReloadNow, 0);
}

void GamePlay::Register(engine::TypeRegistry& r) {
    r.Add<GamePlay>("Level51.GamePlay")
        .Field("mouse", &GamePlay::mouse)
        .Field("cat", &GamePlay::cat)
        .Field("cheeseTransform", &GamePlay::cheeseTransform)
        .Field("isCheeseDropped", &GamePlay::isCheeseDropped)
        .Field("IsMouseMoved", &GamePlay::IsMouseMoved)
        .Field("isWon", &GamePlay::isWon)
        .Field("isLost", &GamePlay::isLost);
}

// The officer and the thief ------------------------------------------------------------------

void Thief::Steal(engine::Transform* target) {
    // IsNormal turns false on the first theft, and also in Escape and Catched, so a repeated call
    // cannot restart the reach or move a thief who is running or caught.
    if (!IsNormal || !target) return;
    IsNormal = false;
    if (_smile) _smile->SetActive(true);
    const engine::Vector3 at = target->position();
    engine::Ref<Thief> self(this);
    // With a target at x = 3 he goes to x = 3.5. One second of reaching and one at the target give
    // the officer two seconds in all to catch him.
    TweenControl::GetInstance()->Move(
        transform(), {at.x + 0.5f, at.y, 0}, kReachSeconds,
        [self] {
            if (!self) return;
            TweenControl::GetInstance()->DelayCall(self->transform(), kTakeSeconds, [self] {
                if (!self || self->isCatched) return;
                // Marks the officer's trigger as used, so that moving the newspaper after the loss
                // no longer starts a catch.
                if (self->_police) self->_police->isTriggered = true;
                self->LoseAt(self->transform()->position());
            });
        },
        EaseType::Linear);
}

// Ends in a loss, though only after the run: CatchThief calls this while IsNormal is still true.
// Clearing IsNormal also makes Steal ignore him while he flees.
void Thief::Escape() {
    TweenControl* tweens = TweenControl::GetInstance();
    tweens->KillTweener(transform(), false);
    if (_smile) _smile->SetActive(false);
    IsNormal = false;
    const engine::Vector3 s = transform()->localScale();
    // Negating x turns him round and keeps the size of his scale, unlike the mouse, whose x is
    // forced to 1 or -1.
    transform()->SetLocalScale({-s.x, s.y, 0});
    const engine::Vector3 at = transform()->position();
    engine::Ref<Thief> self(this);
    // He covers 4 units to the right in 2 s, from x = 1 to x = 5 for example. The loss is then
    // shown at the origin instead of at his position.
    tweens->Move(
        transform(), {at.x + kRunDistance, at.y, at.z}, kRunSeconds,
        [self] {
            if (self) self->LoseAt(engine::Vector3::zero);
        },
        EaseType::Linear);
}

void Thief::Catched() {
    TweenControl* tweens = TweenControl::GetInstance();
    // Stops the reach where it is; CatchThief reads his position straight after this call and
    // sends the officer there.
    tweens->KillTweener(transform(), false);
    // The second at the wallet is waiting too: caught, he takes nothing.
    tweens->KillDelayCall(transform(), false);
    if (auto* image = GetComponent<engine::Image>(); image && _catchedSprite) {
        image->SetSprite(_catchedSprite.get());
        // Has to follow SetSprite, since the native size is that of the sprite now set.
        image->SetNativeSize();
    }
    if (_smile) _smile->SetActive(false);
    IsNormal = false;
    isCatched = true;
}

// Both ways to lose meet here, the finished theft and the finished escape, and isLost lets the
// first one through alone.
void Thief::LoseAt(engine::Vector3 at) {
    if (isLost) return;
    isLost = true;
    level_end::BlockInput();
    level_end::ShowStateWithPosition(at, false, nullptr, 0, level_end::ReloadNow, 0);
}

void Thief::Register(engine::TypeRegistry& r) {
    r.Add<Thief>("Level51.Thief")
        .Field("_catchedSprite", &Thief::_catchedSprite)
        .Field("_smile", &Thief::_smile)
        .Field("_police", &Thief::_police)
        .Field("IsNormal", &Thief::IsNormal)
        .Field("isCatched", &Thief::isCatched)
        .Method("Steal", &Thief::Steal)
        .Method("Escape", &Thief::Escape)
        .Method("Catched", &Thief::Catched);
}

// The latch is set before CatchThief runs, so the newspaper leaving the officer counts once,
// whichever way that call turns out.
void Police::OnTriggerExit2D(engine::Collider2D* other) {
    if (isTriggered || !other || !objToTrigger || other->gameObject() != objToTrigger.get()) return;
    isTriggered = true;
    CatchThief();
}

void Police::CatchThief() {
    if (!thief) {
        engine::Debug::LogWarning("Level51", gameObject()->name + " has no thief to catch");
        return;
    }
    // IsNormal still true means he has not gone for anything yet: the officer moved too early and
    // the level is on its way to a loss.
    if (thief->IsNormal) {
        thief->Escape();
        return;
    }
    thief->Catched();
    const engine::Vector3 at = thief->transform()->position();
    engine::Ref<Police> self(this);
    // The officer stops half a unit to the left of the thief. If the thief had reached x = 3.5 for
    // a target at x = 3, the officer ends at x = 3. The win waits for his arrival.
    TweenControl::GetInstance()->Move(
        transform(), {at.x - 0.5f, at.y, at.z}, kCatchSeconds,
        [self] {
            if (self) level_end::DisplayWin(self->gameObject(), nullptr, 0);
        },
        EaseType::Linear);
}

void Police::Register(engine::TypeRegistry& r) {
    r.Add<Police>("Level51.Police")
        .Field("objToTrigger", &Police::objToTrigger)
        .Field("thief", &Police::thief)
        .Field("isTriggered", &Police::isTriggered)
        .Method("CatchThief", &Police::CatchThief);
}

void TriggerExitEventForGivenObj::OnTriggerExit2D(engine::Collider2D* other) {
    if (isTriggered || !other || !objToTrigger || other->gameObject() != objToTrigger.get()) return;
    // Set before the response is raised, so an exit caused by the response itself cannot raise it
    // again.
    isTriggered = true;
    response.Invoke();
}

void TriggerExitEventForGivenObj::Register(engine::TypeRegistry& r) {
    r.Add<TriggerExitEventForGivenObj>("Level51.TriggerExitEventForGivenObj")
        .Field("response", &TriggerExitEventForGivenObj::response)
        .Field("objToTrigger", &TriggerExitEventForGivenObj::objToTrigger)
        .Field("isTriggered", &TriggerExitEventForGivenObj::isTriggered);
}

}  // namespace Level51

void RegisterLevel51Types(engine::TypeRegistry& r) {
    Level51::CatTrigger::Register(r);
    Level51::CheeseDropDetector::Register(r);
    Level51::Mouse::Register(r);
    Level51::GamePlay::Register(r);
    Level51::Thief::Register(r);
    Level51::Police::Register(r);
    Level51::TriggerExitEventForGivenObj::Register(r);
}
