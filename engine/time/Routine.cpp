/*
 * Records on the coroutine's own promise what it is waiting for, each time it awaits something.
 * Wait resets the shared WaitState first, and the overload then fills in the deadline, predicate
 * or routine id that its kind needs. The awaiter handed back only says whether to suspend, so
 * resuming is left to whoever reads that state.
 */
#include "engine/time/Routine.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
Routine::Awaiter Wait(WaitState& w, WaitKind kind) {
    w.kind = kind;
    w.frame = Time::Mutable().frameCount;
    w.predicate = nullptr;
    return {false};
}
}  // namespace

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    return Wait(wait, WaitKind::NextFrame);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Wait(wait, WaitKind::EndOfFrame);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForFixedUpdate) {
    return Wait(wait, WaitKind::FixedStep);
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    auto a = Wait(wait, WaitKind::Seconds);
    wait.until = Time::timeAsDouble() + w.seconds;
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    auto a = Wait(wait, WaitKind::Realtime);
    wait.until = Time::realtimeAsDouble() + w.seconds;
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    auto a = Wait(wait, WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    auto a = Wait(wait, WaitKind::While);
    wait.predicate = std::move(w.predicate);
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(Coroutine c) {
    // A finished or zero-id routine gives a ready awaiter, so the caller runs on without
    // suspending.
    if (!scheduler || !scheduler->IsRunning(c)) return {true};
    auto a = Wait(wait, WaitKind::Routine);
    wait.routine = c.id;
    return a;
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& child) {
    if (!scheduler || !child) return {true};
    // True means the child ended before its first wait, so the parent does not suspend.
    return {scheduler->StartChild(*this, std::move(child))};
}

}  // namespace engine
