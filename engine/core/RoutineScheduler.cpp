/*
 * Runs coroutine frames for their owners: a routine gets an entry, runs at once to its first wait
 * and is then resumed by the frame phase that fits that wait. Entries stand in a vector in start
 * order for the phase loops and in a map by id for lookup. A killed entry leaves the map at once,
 * but its vector place stays until the outermost phase or start has unwound, which _depth tracks.
 * The running and dead flags decide who may destroy a frame.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineScheduler::Entry* RoutineScheduler::Create(Object* owner, Routine routine, uint64_t parent) {
    auto e = std::make_unique<Entry>();
    e->id = _nextId++;
    e->handle = routine.Release();
    e->owner = owner;
    e->ownerLife = owner ? owner->Life() : nullptr;
    e->parent = parent;
    auto& promise = e->handle.promise();
    promise.scheduler = this;
    promise.id = e->id;
    Entry* raw = e.get();
    _byId[raw->id] = raw;
    _entries.push_back(std::move(e));
    return raw;
}

Coroutine RoutineScheduler::Start(Object* owner, Routine routine) {
    if (!routine) return {};
    Entry* e = Create(owner, std::move(routine), 0);
    // The id is copied out because Compact may free the entry before the last line asks about it.
    uint64_t id = e->id;
    ++_depth;
    Resume(*e);
    --_depth;
    if (_depth == 0) Compact();
    return IsRunning({id}) ? Coroutine{id} : Coroutine{};
}

bool RoutineScheduler::StartChild(Routine::promise_type& parent, Routine child) {
    auto it = _byId.find(parent.id);
    Object* owner = it == _byId.end() ? nullptr : const_cast<Object*>(it->second->owner);
    Entry* c = Create(owner, std::move(child), parent.id);
    uint64_t id = c->id;
    ++_depth;
    Resume(*c);
    --_depth;
    if (!IsRunning({id})) return true;
    parent.wait.kind = WaitKind::Routine;
    parent.wait.routine = id;
    parent.wait.frame = Time::Mutable().frameCount;
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    // Resuming a coroutine that is already on the stack is undefined behaviour, so a running entry
    // is left alone.
    if (e.dead || !e.handle || e.running) return;
    if (e.ownerLife && !e.ownerLife->alive) {
        Kill(e);
        return;
    }
    e.running = true;
    ++_depth;
    Guarded(e.owner, "routine", [&] {
        e.handle.resume();
        if (auto err = e.handle.promise().error) {
            e.handle.promise().error = nullptr;
            std::rethrow_exception(err);
        }
    });
    --_depth;
    e.running = false;
    // The routine was killed during its own run. Kill could not destroy a running frame, so it is
    // destroyed here, now that it is suspended.
    if (e.dead) {
        if (e.handle) e.handle.destroy();
        e.handle = {};
        return;
    }
    if (!e.handle.done()) return;
    uint64_t parent = e.parent;
    uint64_t id = e.id;
    Kill(e);
    // A parent waiting on this routine goes on at once.
    auto it = _byId.find(parent);
    if (parent && it != _byId.end()) {
        Entry& p = *it->second;
        const WaitState& w = p.handle.promise().wait;
        // This can climb a chain: if C ends, B waiting on it resumes, and if B ends too, its
        // waiting parent A resumes in the same call.
        if (!p.running && w.kind == WaitKind::Routine && w.routine == id) Resume(p);
    }
}

void RoutineScheduler::Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    _byId.erase(e.id);
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(Coroutine c) {
    auto it = _byId.find(c.id);
    if (it != _byId.end()) Kill(*it->second);
}

void RoutineScheduler::StopAllFor(const Object* owner) {
    // Kill leaves entries in their places, so the indexes of a ResumePhase further up the stack
    // still fit.
    for (auto& e : _entries)
        if (!e->dead && e->owner == owner) Kill(*e);
}

void RoutineScheduler::StopAll() {
    for (auto& e : _entries) Kill(*e);
    if (_depth == 0) Compact();
}

bool RoutineScheduler::IsRunning(Coroutine c) const { return c.id && _byId.count(c.id) > 0; }

size_t RoutineScheduler::CountFor(const Object* owner) const {
    size_t n = 0;
    for (auto& [id, e] : _byId)
        if (e->owner == owner) ++n;
    return n;
}

bool RoutineScheduler::Ready(const Entry& e, WaitKind phase) const {
    const WaitState& w = e.handle.promise().wait;
    int64_t frame = Time::Mutable().frameCount;
    switch (w.kind) {
        case WaitKind::EndOfFrame:
            return phase == WaitKind::EndOfFrame;
        case WaitKind::FixedStep:
            return phase == WaitKind::FixedStep;
        default:
            break;
    }
    // A wait begun in frame 10 is not ready before frame 11, even if the phase runs later in frame
    // 10.
    if (phase != WaitKind::NextFrame || frame <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            // The margin absorbs rounding in summed times: with until at 1.5, a clock of 1.4999995
            // already counts.
            return Time::timeAsDouble() >= w.until - 1e-6;
        case WaitKind::Realtime:
            return Time::realtimeAsDouble() >= w.until - 1e-6;
        case WaitKind::Until:
            return w.predicate && w.predicate();
        case WaitKind::While:
            return !w.predicate || !w.predicate();
        case WaitKind::Routine:
            // Stopping a child does not wake its parent; the parent finds the child gone here, in
            // a later frame phase.
            return !IsRunning({w.routine});
        default:
            return false;
    }
}

void RoutineScheduler::ResumePhase(WaitKind phase) {
    ++_depth;
    // Routines started during the phase are appended past n and wait for a later one. Indexing is
    // needed because the vector may reallocate.
    size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = _entries[i].get();
        if (e->dead || e->running || !e->handle) continue;
        if (e->ownerLife && !e->ownerLife->alive) {
            Kill(*e);
            continue;
        }
        bool ready = false;
        // A predicate is game code too: one that throws ends its routine with a log line.
        bool threw = true;
        Guarded(e->owner, "routine wait", [&] {
            ready = Ready(*e, phase);
            threw = false;
        });
        if (threw) {
            Kill(*e);
            continue;
        }
        if (ready) Resume(*e);
    }
    --_depth;
    if (_depth == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() { ResumePhase(WaitKind::NextFrame); }
void RoutineScheduler::ResumeFixedStep() { ResumePhase(WaitKind::FixedStep); }
void RoutineScheduler::ResumeEndOfFrame() { ResumePhase(WaitKind::EndOfFrame); }

void RoutineScheduler::Compact() {
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

}  // namespace engine
