/*
 * Starts a coroutine on the given behaviour that waits, then runs the task.
 */
#include "base/Timer.h"

#include "engine/time/Routine.h"

namespace {

// Taken by value: the coroutine frame outlives the Schedule call.
engine::Routine RunLater(float delay, Timer::Task task) {
    co_await engine::WaitForSeconds(delay);
    if (task) task();
}

}  // namespace

void Timer::Schedule(engine::Script* _behaviour, float delay, Task task) {
    behaviour = _behaviour;
    if (!behaviour || !behaviour->isActiveAndEnabled()) return;
    behaviour->StartCoroutine(RunLater(delay, std::move(task)));
}
