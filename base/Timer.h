#pragma once
// The game-wide one-shot delay: a task run once, some seconds of scaled game time later, as a
// routine of the behaviour that asked, so it dies with that behaviour's object.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Script.h"

class Timer {
public:
    using Task = std::function<void()>;

    // The behaviour most recently passed to Schedule.
    static inline engine::Ref<engine::Script> behaviour;

    // Dropped without a word when `_behaviour` is not active and enabled now. The task never
    // runs inside this call, even for a delay of 0; deactivating or destroying the object
    // before the delay ends drops it. No handle, no cancel.
    static void Schedule(engine::Script* _behaviour, float delay, Task task);
};
