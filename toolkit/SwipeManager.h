#pragma once
// Raises one of four bound events for a quick stroke of the first touch that starts on this
// object's collider.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Script.h"
#include "engine/data/BoundEvent.h"

namespace engine {
class TypeRegistry;
}

class SwipeManager : public engine::Script {
public:
    // Seconds on a clock that never jumps; tests set their own.
    static inline std::function<double()> now;

    float swipeThreshold = 50;
    float timeThreshold = 0.3f;
    engine::BoundEvent OnSwipeLeft;
    engine::BoundEvent OnSwipeRight;
    engine::BoundEvent OnSwipeUp;
    engine::BoundEvent OnSwipeDown;
    engine::Vector2 fingerDown;
    double fingerDownTime = 0;
    engine::Vector2 fingerUp;
    double fingerUpTime = 0;

    void CheckSwipe();
    bool GetMouseButtonDown() const;
    bool GetMouseButtonUp() const;

    static void Register(engine::TypeRegistry& r);

protected:
    void Update() override;

private:
    static double Now();

    bool _selected = false;
};
