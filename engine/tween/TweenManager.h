#pragma once
// The tweens of one world: a per-world service that steps every tween in the frame's tween phase.
//
// Tweens live in one vector of records recycled by slot and generation. Callbacks may create,
// kill and replace tweens (the running one included) while the manager steps: a killed record is
// only recycled once no step or callback is on the stack, and a record made during a step first
// moves on the next frame. The manager also counts its live tweens by id, so that asking after
// an id that nothing carries costs no walk over the records.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

class TweenManager {
public:
    // Registers the step in the tween phase of the current world.
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of `duration` seconds (or units per second once speed-based) that writes through
    // the driver; no driver makes a pure timer. It begins moving in the next tween phase.
    Tween Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* target,
                 Ease ease = kDefaultEase);
    Sequence CreateSequence();

    // The tween phase, with the frame's scaled and real seconds.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Bulk control of stand-alone tweens and sequences (members of a sequence follow it).
    // A target matches tweens aimed at it and, for a game object, at its components.
    int Kill(const Object* target, bool complete = false);
    int KillById(const TweenId& id, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const Object* target);
    int Play(const Object* target);
    int PauseAll();
    int PlayAll();
    // Any live tween aimed at the target, paused or not, sequence members included.
    bool IsTweening(const Object* target) const;
    // The live tweens that carry the id, paused or not, sequence members included, in the order
    // they were made; none for the empty id.
    std::vector<Tween> TweensById(const TweenId& id) const;
    bool IsTweeningById(const TweenId& id) const;
    // Live tweens, each sequence and each of its members counted.
    int CountActive() const { return _activeCount; }

private:
    friend class Tween;
    friend class Sequence;

    enum class State : uint8_t { Free, Active, Dead };
    enum Callback { kStart, kPlay, kUpdate, kStepComplete, kComplete, kKill, kCallbackCount };

    struct SequenceEntry {
        uint32_t index;
        uint32_t generation;
        double start;
        double length;
        double at = -1;  // member time last shown; below zero until the sequence reaches it
    };
    struct SequenceCallback {
        double time;
        std::function<void()> fn;
    };
    struct SequenceData {
        std::vector<SequenceEntry> entries;
        std::vector<SequenceCallback> callbacks;
        double lastStart = 0;
        double cursor = -1;  // sequence time last shown; below zero at the start of a lap
    };
    // Parts most tweens never use, made on demand.
    struct Extras {
        std::array<std::function<void()>, kCallbackCount> callbacks;
        std::array<uint32_t, kCallbackCount> versions{};
        TweenId id;
        std::unique_ptr<SequenceData> sequence;
    };
    struct Record {
        uint32_t generation = 0;
        State state = State::Free;
        Ease ease = kDefaultEase;
        LoopType loopType = LoopType::Restart;
        bool paused = false;
        bool played = false;
        bool started = false;
        bool reachedEnd = false;
        bool ignoreTimeScale = false;
        bool speedBased = false;
        int loops = 1;
        int completedLoops = 0;
        int32_t parent = -1;
        float duration = 0;
        float delay = 0;
        float timeScale = 1;
        double delayElapsed = 0;
        double elapsed = 0;   // own clock, laps included
        double position = 0;  // time last shown, laps included
        uint64_t serial = 0;
        const Object* target = nullptr;
        uint64_t targetId = 0;
        uint64_t ownerId = 0;  // the target's game object when the target is a component
        std::shared_ptr<ObjectLife> targetLife;
        bool driverLivesWithTarget = false;  // the driver's Alive() is the target's
        std::unique_ptr<TweenDriver> driver;
        std::unique_ptr<Extras> extras;
    };

    // Handle side.
    Record* Find(uint32_t index, uint32_t generation);
    const Record* Find(uint32_t index, uint32_t generation) const;
    Tween HandleOf(uint32_t index) const;
    Extras& ExtrasOf(uint32_t index);
    void SetCallback(uint32_t index, Callback which, std::function<void()> fn);
    void SetTarget(uint32_t index, const Object* target);
    void SetId(uint32_t index, TweenId id);
    void Uncount(const TweenId& id);
    void PlayRecord(uint32_t index);
    void Restart(uint32_t index);
    void Goto(uint32_t index, double seconds);
    bool AddToSequence(uint32_t seq, uint32_t index, uint32_t generation, double at, bool join);

    // Stepping.
    uint32_t Allocate();
    bool Alive(uint32_t index, uint32_t generation) const;
    bool Fire(uint32_t index, Callback which);
    bool StartRecord(uint32_t index, bool fire);
    bool RenderTo(uint32_t index, double elapsed, bool fire);
    bool ApplyLap(uint32_t index, int lap, double lapTime, bool fire);
    bool SeekSequence(uint32_t index, double time, bool fire);
    bool RewindSequence(uint32_t index);
    void KillRecord(uint32_t index, bool complete);
    bool TargetGone(const Record& r) const;
    const Object* Context(const Record& r) const;
    double FullDuration(const Record& r) const;
    template <class Match, class Action>
    int ForEachTopLevel(Match match, Action action);
    void Reclaim();

    std::vector<Record> _records;
    std::vector<uint32_t> _free;
    std::vector<uint32_t> _graveyard;
    uint64_t _nextSerial = 1;
    int _depth = 0;  // steps and callbacks on the stack; records are recycled only at zero
    int _activeCount = 0;
    std::unordered_map<TweenId, int> _idCounts;  // live tweens by id; no entry for the empty id
    std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

}  // namespace engine
