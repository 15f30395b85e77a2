#pragma once
// Runs the routines of one world, keyed by owner so that an owner's routines end with it.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class RoutineScheduler final : public RoutineRunner {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Adopts the routine and runs it to its first wait. Returns an empty handle when it ended
    // there.
    Coroutine Start(Object* owner, Routine routine);
    void Stop(Coroutine c);
    void StopAllFor(const Object* owner);
    void StopAll();
    bool IsRunning(Coroutine c) const override;
    size_t Count() const { return _byId.size(); }
    size_t CountFor(const Object* owner) const;

    // Frame phases.
    void ResumeFrameWaits();
    void ResumeFixedStep();
    void ResumeEndOfFrame();

    // Used by the awaiter of `co_await child()`: true when the child ended at once.
    bool StartChild(Routine::promise_type& parent, Routine child) override;

private:
    struct Entry {
        uint64_t id = 0;
        Routine::Handle handle;
        const Object* owner = nullptr;
        std::shared_ptr<ObjectLife> ownerLife;
        uint64_t parent = 0;  // routine waiting for this one to end
        bool running = false;
        bool dead = false;
    };

    Entry* Create(Object* owner, Routine routine, uint64_t parent);
    // Resumes one routine; finishes it (and wakes a waiting parent) when it ends.
    void Resume(Entry& e);
    bool Ready(const Entry& e, WaitKind phase) const;
    void ResumePhase(WaitKind phase);
    void Kill(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> _entries;
    std::unordered_map<uint64_t, Entry*> _byId;
    uint64_t _nextId = 1;
    int _depth = 0;  // nested phases and resumes; compaction waits for the outermost
};

}  // namespace engine
