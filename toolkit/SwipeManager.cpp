/*
 * Measures a stroke from press to release and raises direction events if it was quick and long
 * enough. Update arms _selected when the first touch begins on this object, stores positions and
 * times, and calls CheckSwipe at the release. During a stroke fingerUp holds the start and
 * fingerDown receives the end, so their difference points along the movement.
 */
#include "toolkit/SwipeManager.h"

#include <cmath>

#include "engine/data/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Clock.h"
#include "toolkit/TouchInput.h"

double SwipeManager::Now() { return now ? now() : engine::MonotonicSeconds(); }

void SwipeManager::Update() {
    if (GetMouseButtonDown()) {
        if (auto point = touch_input::PointerWorld()) {
            // Only a single hit is examined, so another object's collider reported in its place
            // leaves this one unarmed.
            engine::RaycastHit2D hit = engine::Physics2D::Raycast(*point, engine::Vector2{0, 0});
            if (hit && hit.collider->gameObject()->GetComponent<SwipeManager>() == this) {
                _selected = true;
                fingerDown = fingerUp = touch_input::PointerScreen();
                fingerDownTime = Now();
            }
        }
    }
    if (!_selected) return;
    if (GetMouseButtonUp()) {
        fingerDown = touch_input::PointerScreen();
        fingerUpTime = Now();
        CheckSwipe();
        _selected = false;
    } else if (touch_input::FirstTouchIs(engine::TouchPhase::Canceled)) {
        // A stroke the system took away is no swipe; it only disarms.
        _selected = false;
        return;
    }
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        const engine::Touch& touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            fingerDown = fingerUp = touch.position;
            fingerDownTime = Now();
        } else if (touch.phase == engine::TouchPhase::Ended) {
            fingerDown = touch.position;
            fingerUpTime = Now();
            CheckSwipe();
        }
    }
}

void SwipeManager::CheckSwipe() {
    // Subtracted as doubles and narrowed afterwards, so a large clock value does not cost the
    // short duration its precision.
    const float duration = static_cast<float>(fingerUpTime - fingerDownTime);
    if (duration > timeThreshold) return;
    const float dx = fingerDown.x - fingerUp.x;
    // The axes are judged separately, so a diagonal stroke can raise two events. From (100, 200)
    // to (180, 210) in 0.2 s, dx is 80 and passes the default 50, while dy is 10 and does not:
    // only OnSwipeRight is raised. Exactly 50 is too short; exactly the time limit still counts.
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0)
            OnSwipeRight.Invoke();
        else if (dx < 0)
            OnSwipeLeft.Invoke();
    }
    const float dy = fingerDown.y - fingerUp.y;
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0)
            OnSwipeUp.Invoke();
        else if (dy < 0)
            OnSwipeDown.Invoke();
    }
    // Update can reach this method twice for one release, once from its own branch and once from
    // the touch loop. Moving the start onto the end leaves the second call no distance, so the
    // events are not raised again.
    fingerUp = fingerDown;
}

bool SwipeManager::GetMouseButtonDown() const {
    return touch_input::FirstTouchIs(engine::TouchPhase::Began);
}

bool SwipeManager::GetMouseButtonUp() const {
    return touch_input::FirstTouchIs(engine::TouchPhase::Ended);
}

void SwipeManager::Register(engine::TypeRegistry& r) {
    r.Add<SwipeManager>("SwipeManager")
        .Field("swipeThreshold", &SwipeManager::swipeThreshold)
        .Field("timeThreshold", &SwipeManager::timeThreshold)
        .Field("OnSwipeLeft", &SwipeManager::OnSwipeLeft)
        .Field("OnSwipeRight", &SwipeManager::OnSwipeRight)
        .Field("OnSwipeUp", &SwipeManager::OnSwipeUp)
        .Field("OnSwipeDown", &SwipeManager::OnSwipeDown)
        .Field("fingerDown", &SwipeManager::fingerDown)
        .Field("fingerUp", &SwipeManager::fingerUp)
        .Method("CheckSwipe", &SwipeManager::CheckSwipe);
}
