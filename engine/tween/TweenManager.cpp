/*
 * Turns each live tween's clock into laps, eased progress and writes. Update advances a top-level
 * record's time and passes it to RenderTo, which works out the lap and calls ApplyLap; that writes
 * through the driver, or for a sequence calls SeekSequence, which calls RenderTo on the members.
 * All of this works on _records, which can move whenever a callback makes a tween, so code indexes
 * again after running outside code and checks the generation to see whether its tween survived.
 * KillRecord ends a tween at once but leaves the slot in _graveyard for Reclaim, which runs when
 * _depth returns to zero.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Float frame times summed over a tween's life may fall a hair short of its duration.
constexpr double kEndTolerance = 1e-5;

// Indexed by the Callback enum, so the order must stay that of kStart to kKill.
constexpr std::string_view kCallbackNames[] = {
    "tween OnStart",        "tween OnPlay",     "tween OnUpdate",
    "tween OnStepComplete", "tween OnComplete", "tween OnKill",
};

}  // namespace

TweenManager::TweenManager() {
    // The registered step captures this, so the manager must stay alive for as long as the world
    // can run it.
    World::Current().AddSystem(Phase::Tween,
                               [this] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenManager::~TweenManager() = default;

// ---------------------------------------------------------------- records

uint32_t TweenManager::Allocate() {
    uint32_t index;
    // Reuses the slot freed last before growing the vector. Growing may move the records, so a
    // Record reference held across this call can dangle.
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_records.size());
        _records.emplace_back();
    }
    Record& r = _records[index];
    // The generation outlives the reset, so handles to the slot's former tween still fail to match
    // the new one.
    const uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.state = State::Active;
    r.serial = _nextSerial++;
    ++_activeCount;
    return index;
}

// The pointer holds only until the next Allocate, which may move the records.
TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) {
    if (!Alive(index, generation)) return nullptr;
    return &_records[index];
}

const TweenManager::Record* TweenManager::Find(uint32_t index, uint32_t generation) const {
    if (!Alive(index, generation)) return nullptr;
    return &_records[index];
}

bool TweenManager::Alive(uint32_t index, uint32_t generation) const {
    return index < _records.size() && _records[index].generation == generation &&
           _records[index].state == State::Active;
}

// The cast lets const queries such as TweensById hand out handles that can still control the
// tween.
Tween TweenManager::HandleOf(uint32_t index) const {
    return Tween(const_cast<TweenManager*>(this), _token, index, _records[index].generation);
}

TweenManager::Extras& TweenManager::ExtrasOf(uint32_t index) {
    Record& r = _records[index];
    if (!r.extras) r.extras = std::make_unique<Extras>();
    return *r.extras;
}

void TweenManager::SetCallback(uint32_t index, Callback which, std::function<void()> fn) {
    Extras& e = ExtrasOf(index);
    e.callbacks[which] = std::move(fn);
    // Tells Fire, should it be running the old callback right now, not to put that one back over
    // the new one.
    ++e.versions[which];
}

void TweenManager::SetTarget(uint32_t index, const Object* target) {
    Record& r = _records[index];
    r.target = target;
    // MatchTarget compares these ids rather than the pointer, and 0 means the tween has no target.
    r.targetId = target ? target->GetInstanceID() : 0;
    r.ownerId = 0;
    r.targetLife = target ? target->Life() : nullptr;
    // Read from the driver, so the driver must be in place before the target is set. When true,
    // TargetGone can rely on the target's life flag and need not ask the driver.
    r.driverLivesWithTarget = target && r.driver && r.driver->LivesWith() == target;
    // Aiming at a component also records its game object, which is how a bulk call on the game
    // object reaches the tween.
    if (auto* c = dynamic_cast<const Component*>(target); c && c->gameObject())
        r.ownerId = c->gameObject()->GetInstanceID();
}

void TweenManager::SetId(uint32_t index, TweenId id) {
    Extras& e = ExtrasOf(index);
    if (e.id == id) return;
    // The old id leaves the count before it is overwritten; the empty id is skipped on both sides.
    Uncount(e.id);
    e.id = std::move(id);
    if (!std::holds_alternative<std::monostate>(e.id)) ++_idCounts[e.id];
}

void TweenManager::Uncount(const TweenId& id) {
    if (std::holds_alternative<std::monostate>(id)) return;
    auto it = _idCounts.find(id);
    // An entry is erased at zero rather than kept, because the id queries take its mere presence
    // to mean that a live tween carries the id.
    if (it != _idCounts.end() && --it->second == 0) _idCounts.erase(it);
}

// Either a dead target or a dead driver ends the tween. A pure timer or a sequence without a
// target has neither, so it is never gone.
bool TweenManager::TargetGone(const Record& r) const {
    if (r.targetLife && !r.targetLife->alive) return true;
    return r.driver && !r.driverLivesWithTarget && !r.driver->Alive();
}

const Object* TweenManager::Context(const Record& r) const {
    if (r.targetLife && r.targetLife->alive) return r.target;
    return r.driver && r.driver->Alive() ? r.driver->Context() : nullptr;
}

// Covers all laps but not the delay: 2 seconds with 3 loops gives 6. Endless loops give infinity,
// except at zero duration, where they count as one lap of length 0.
double TweenManager::FullDuration(const Record& r) const {
    if (r.loops < 0 && r.duration > 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(r.duration) * std::max(1, r.loops);
}

void TweenManager::Reclaim() {
    // Destroying closures can kill further tweens, which land in the emptied _graveyard, so this
    // repeats until a pass adds none.
    while (!_graveyard.empty()) {
        std::vector<uint32_t> dead;
        dead.swap(_graveyard);
        // Keeps a kill made by a destructor from entering Reclaim again while this batch is being
        // walked.
        ++_depth;
        for (uint32_t index : dead) {
            // Closures die outside the slot: their destructors may make tweens.
            auto driver = std::move(_records[index].driver);
            auto extras = std::move(_records[index].extras);
            _records[index].targetLife.reset();
            driver.reset();
            extras.reset();
            // The slot becomes free only after its closures are gone, so a tween made by one of
            // their destructors cannot land in it.
            _records[index].state = State::Free;
            _free.push_back(index);
        }
        --_depth;
    }
}

// ---------------------------------------------------------------- creation

Tween TweenManager::Create(std::unique_ptr<TweenDriver> driver, float duration,
                           const Object* target, Ease ease) {
    const uint32_t index = Allocate();
    Record& r = _records[index];
    r.driver = std::move(driver);
    r.duration = std::max(0.0f, duration);
    r.ease = ease;
    // Comes after the driver is stored, because SetTarget compares the driver's life with the
    // target's.
    SetTarget(index, target);
    return HandleOf(index);
}

Sequence TweenManager::CreateSequence() {
    const uint32_t index = Allocate();
    // A linear ease hands sequence time to SeekSequence unbent. The duration starts at 0 and grows
    // with each tween added.
    _records[index].ease = Ease::Linear;
    ExtrasOf(index).sequence = std::make_unique<SequenceData>();
    return Sequence(this, _token, index, _records[index].generation);
}

// The refusals come before any change, so a false return leaves both records as they were. Once
// accepted, the child is driven by the sequence alone, since Update and the bulk calls skip
// records that have a parent.
bool TweenManager::AddToSequence(uint32_t seq, uint32_t index, uint32_t generation, double at,
                                 bool join) {
    Record& s = _records[seq];
    if (s.started) {
        Debug::LogWarning("[Tween] a sequence cannot change once it has begun");
        return false;
    }
    if (!Alive(index, generation) || index == seq) {
        Debug::LogWarning("[Tween] only a live tween can join a sequence");
        return false;
    }
    Record& c = _records[index];
    if (c.parent >= 0 || c.started) {
        Debug::LogWarning("[Tween] a tween that has begun or sits in a sequence cannot be added");
        return false;
    }
    // An endless child would have infinite length and stretch the sequence's duration to infinity.
    if (c.loops < 0) {
        Debug::LogWarning("[Tween] an endless tween in a sequence runs one lap");
        c.loops = 1;
    }
    if (c.speedBased) {
        Debug::LogWarning("[Tween] a speed-based tween in a sequence takes its speed as seconds");
        c.speedBased = false;
    }
    SequenceData& sd = *s.extras->sequence;
    // A joining tween shares the placing time of the one before it, without that one's delay,
    // because lastStart stores the time before the delay is added.
    if (join) at = sd.lastStart;
    c.parent = static_cast<int32_t>(seq);
    // The delay moves into the entry's start time, so it is marked as spent here.
    c.delayElapsed = c.delay;
    const double start = at + c.delay;
    const double length = FullDuration(c);
    // Start and length are fixed from now on. Placed at 2 with a delay of 0.5, a 1 second tween
    // with 2 loops starts at 2.5, has length 2 and stretches the sequence to at least 4.5.
    sd.entries.push_back({index, generation, start, length});
    sd.lastStart = at;
    s.duration = static_cast<float>(std::max<double>(s.duration, start + length));
    return true;
}

// ---------------------------------------------------------------- stepping

bool TweenManager::Fire(uint32_t index, Callback which) {
    Record& r = _records[index];
    if (!r.extras || !r.extras->callbacks[which]) return true;
    const uint32_t generation = r.generation;
    const uint32_t version = r.extras->versions[which];
    // Held here while it runs: the callback may replace itself or end its tween.
    std::function<void()> fn = std::move(r.extras->callbacks[which]);
    r.extras->callbacks[which] = nullptr;
    const Object* context = Context(r);
    ++_depth;
    Guarded(context, kCallbackNames[which], fn);
    --_depth;
    Record& after = _records[index];
    // The callback goes back only if the same tween still holds the slot and nobody set a new one
    // meanwhile. A kill advances the generation and SetCallback advances the version, so either
    // one blocks it.
    if (after.extras && after.generation == generation && after.extras->versions[which] == version)
        after.extras->callbacks[which] = std::move(fn);
    return Alive(index, generation);
}

bool TweenManager::StartRecord(uint32_t index, bool fire) {
    const uint32_t generation = _records[index].generation;
    // Set before Startup runs, so that a nested RenderTo does not start the tween a second time.
    _records[index].started = true;
    if (TweenDriver* driver = _records[index].driver.get()) {
        bool ok = false;
        Guarded(Context(_records[index]), "tween start value", [&] {
            driver->Startup();
            ok = true;
        });
        if (!Alive(index, generation)) return false;
        // The flag stays false when Startup throws. Such a tween has no start value to work from,
        // so it is killed without completing.
        if (!ok) {
            KillRecord(index, false);
            return false;
        }
        Record& r = _records[index];
        // Until now the duration held units per second, and the distance is known only after
        // Startup. A distance of 10 at speed 5 becomes 2 seconds; a speed of zero or less becomes
        // an instant tween.
        if (r.speedBased) {
            const float speed = r.duration;
            r.duration = speed > 0 ? driver->Distance() / speed : 0.0f;
        }
    }
    return fire ? Fire(index, kStart) : true;
}

bool TweenManager::ApplyLap(uint32_t index, int lap, double lapTime, bool fire) {
    Record& r = _records[index];
    const double d = r.duration;
    // Odd yoyo laps are mirrored: with a duration of 2, lap 1 at 0.5 reads local time 1.5, a
    // progress of 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && lap % 2 == 1;
    const double local = backwards ? d - lapTime : lapTime;
    // A zero duration cannot be divided by, so it jumps straight to the lap's end, which is 0 for
    // a backward lap and 1 otherwise.
    const float progress =
        d > 0 ? static_cast<float>(std::clamp(local / d, 0.0, 1.0)) : (backwards ? 0.0f : 1.0f);
    const float eased = Evaluate(r.ease, progress);
    // For a sequence the eased progress is turned back into seconds and used as the time to seek
    // to.
    if (r.extras && r.extras->sequence) return SeekSequence(index, eased * d, fire);
    TweenDriver* driver = r.driver.get();
    if (!driver) return true;
    const uint32_t generation = r.generation;
    // Only incremental loops tell the driver how many laps have passed; the others pass 0.
    const int laps = r.loopType == LoopType::Incremental ? lap : 0;
    // The guard's work by hand: this runs for every tween every frame, and the context it
    // names is only worth finding when something went wrong.
    try {
        driver->Apply(eased, laps);
    } catch (...) {
        ReportCallbackError(Alive(index, generation) ? Context(_records[index]) : nullptr,
                            "tween setter", std::current_exception());
        // A setter that throws would throw every frame.
        if (Alive(index, generation)) KillRecord(index, false);
        return false;
    }
    return Alive(index, generation);
}

// Moves the members from the cursor to the given time. Returns false as soon as the sequence
// itself has died, while a dead member or one whose target is gone is merely passed over.
bool TweenManager::SeekSequence(uint32_t index, double time, bool fire) {
    const uint32_t generation = _records[index].generation;
    // Owned by the record's extras, which outlive every callback run from here.
    SequenceData* sd = _records[index].extras->sequence.get();
    const double cursor = sd->cursor;
    if (time >= cursor) {
        // Forwards, in placing order, so a later tween on the same value writes last.
        for (size_t k = 0; k < sd->entries.size(); ++k) {
            const SequenceEntry e = sd->entries[k];
            if (!Alive(e.index, e.generation)) continue;
            // A member with length is first shown strictly after its start, but one of zero length
            // has to count at the start itself or it could be missed.
            const bool reached = time > e.start || (e.length <= 0 && time >= e.start);
            if (e.at < 0 && !reached) continue;
            const double local = std::clamp(time - e.start, 0.0, e.length);
            // A member already shown at this time, such as one resting at its end, is not written
            // again and so leaves later writers of the same value alone.
            if (local == e.at) continue;
            // Noted before rendering, since the render can run callbacks.
            sd->entries[k].at = local;
            if (TargetGone(_records[e.index])) continue;
            RenderTo(e.index, local, fire);
            if (!Alive(index, generation)) return false;
        }
        for (size_t k = 0; fire && k < sd->callbacks.size(); ++k) {
            const double t = sd->callbacks[k].time;
            // Open at the cursor and closed at the new time, so no callback runs twice in a lap.
            // Moving from 1 to 2 runs one at 2 but not one at 1; a fresh cursor of -1 lets one at
            // 0 run.
            if (!(cursor < t && t <= time)) continue;
            // Runs on a copy, so the stored function remains for later laps.
            std::function<void()> fn = sd->callbacks[k].fn;
            ++_depth;
            Guarded(Context(_records[index]), "sequence callback", fn);
            --_depth;
            if (!Alive(index, generation)) return false;
        }
    } else {
        // Backwards, in reverse order, so the earliest tween on a value writes last.
        for (size_t k = sd->entries.size(); k-- > 0;) {
            const SequenceEntry e = sd->entries[k];
            // Members not yet reached have written nothing, so there is nothing to take back.
            if (e.at < 0 || !Alive(e.index, e.generation)) continue;
            const double local = std::clamp(time - e.start, 0.0, e.length);
            if (local == e.at) continue;
            sd->entries[k].at = local;
            if (TargetGone(_records[e.index])) continue;
            RenderTo(e.index, local, false);
            if (!Alive(index, generation)) return false;
        }
    }
    sd->cursor = time;
    return true;
}

// Brings a sequence back to the start of a lap. The seek to 0 first restores the members' values;
// then the marks are cleared so the next pass treats each member as not yet reached.
bool TweenManager::RewindSequence(uint32_t index) {
    if (!SeekSequence(index, 0, false)) return false;
    SequenceData* sd = _records[index].extras->sequence.get();
    sd->cursor = -1;
    for (SequenceEntry& e : sd->entries) {
        e.at = -1;
        if (!Alive(e.index, e.generation)) continue;
        // A nested sequence has to clear its own cursor and members as well, or its inner tweens
        // and callbacks would still count as shown.
        if (_records[e.index].extras && _records[e.index].extras->sequence &&
            !RewindSequence(e.index))
            continue;
        Record& m = _records[e.index];
        // Without this a member would not complete again on the next lap, and its old position
        // would make the first render look like a rewind.
        m.reachedEnd = false;
        m.completedLoops = 0;
        m.position = 0;
    }
    return true;
}

// Shows a tween at a time counted over all laps, delay excluded. Returns false when the caller
// must stop, which includes a top-level tween that has just completed. Callers keep _depth above
// zero, so a kill inside cannot free the record under this code.
bool TweenManager::RenderTo(uint32_t index, double elapsed, bool fire) {
    const uint32_t generation = _records[index].generation;
    if (!_records[index].started && !StartRecord(index, fire)) return false;
    Record& r = _records[index];
    const double d = r.duration;
    const bool endless = r.loops < 0 && d > 0;
    const int loops = std::max(1, r.loops);
    const double total = endless ? std::numeric_limits<double>::infinity() : d * loops;
    elapsed = std::max(0.0, elapsed);
    const bool done = !endless && elapsed >= total - kEndTolerance;
    int lap;
    double lapTime;
    // The end belongs to the last lap at full time, not to the start of another one: 3 loops of 2
    // seconds at 6 give lap 2 with lap time 2.
    if (done) {
        lap = loops - 1;
        lapTime = d;
        elapsed = total;
    } else {
        // Most steps stay inside the lap already shown: no division needed.
        const double lapStart = r.completedLoops * d;
        if (elapsed >= lapStart && elapsed < lapStart + d) {
            lap = r.completedLoops;
        } else {
            // With a duration of 2, an elapsed time of 5 gives lap 2 and a lap time of 1. The cap
            // keeps the cast within int on endless tweens.
            lap = static_cast<int>(
                std::min(std::floor(elapsed / d), static_cast<double>(INT_MAX - 1)));
        }
        lapTime = elapsed - lap * d;
    }

    if (elapsed < r.position) {
        // Rewinding (a sequence turning back, a restart, a goto): no callbacks.
        r.completedLoops = lap;
        r.reachedEnd = false;
        r.position = elapsed;
        return ApplyLap(index, lap, lapTime, false);
    }

    const bool isSequence = r.extras && r.extras->sequence;
    const bool wantsSteps = fire && r.extras && r.extras->callbacks[kStepComplete];
    // Nothing happens at the lap boundaries in this case, so a long frame may skip over several at
    // once.
    if (!isSequence && !wantsSteps) r.completedLoops = std::max(r.completedLoops, lap);
    // Otherwise each lap crossed is closed in turn, so a frame that spans three laps still reports
    // three steps.
    while (_records[index].completedLoops < lap) {
        if (isSequence) {
            // Finish the lap in full so every member reaches its end.
            if (!ApplyLap(index, _records[index].completedLoops, d, fire)) return false;
            Record& q = _records[index];
            ++q.completedLoops;
            // A yoyo sequence plays its next lap back from where it stands, so only the other loop
            // types return the members to the start.
            if (q.loopType != LoopType::Yoyo && !RewindSequence(index)) return false;
        } else {
            ++_records[index].completedLoops;
        }
        if (fire && !Fire(index, kStepComplete)) return false;
    }
    if (!ApplyLap(index, lap, lapTime, fire)) return false;
    _records[index].position = elapsed;
    if (fire && _records[index].extras && !Fire(index, kUpdate)) return false;

    Record& e = _records[index];
    // Silent renders stop here, so a jump to the end does not complete the tween; a later step
    // that fires callbacks does.
    if (!done || !fire || e.reachedEnd) return true;
    e.completedLoops = loops;
    e.reachedEnd = true;
    if (!Fire(index, kStepComplete)) return false;
    if (_records[index].parent < 0) {
        // As reachedEnd is already set, KillRecord does not render the end again and goes on to
        // the finishing callbacks.
        KillRecord(index, true);
        return false;
    }
    // A sequence member completes each time the sequence carries it to its end.
    if (TweenDriver* driver = _records[index].driver.get())
        Guarded(Context(_records[index]), "tween finish", [&] { driver->Finished(); });
    if (!Alive(index, generation)) return false;
    return Fire(index, kComplete);
}

// Ends a tween, first showing its final state when asked to complete. Callbacks are taken out of
// the record before it is marked dead, and the slot is freed only once the outermost call unwinds.
void TweenManager::KillRecord(uint32_t index, bool complete) {
    if (_records[index].state != State::Active) return;
    const uint32_t generation = _records[index].generation;
    ++_depth;
    if (complete && !_records[index].reachedEnd && !TargetGone(_records[index])) {
        Record& r = _records[index];
        // An endless tween has no end to jump to, so it finishes the lap it is in: with 4 laps
        // done it becomes a tween of 5 loops.
        if (r.loops < 0) r.loops = r.completedLoops + 1;
        r.delayElapsed = r.delay;
        if (!r.started) StartRecord(index, false);
        if (Alive(index, generation)) RenderTo(index, FullDuration(_records[index]), false);
        // Starting or rendering may already have killed the tween, and that nested call has then
        // done the rest of this work.
        if (!Alive(index, generation)) {
            --_depth;
            if (_depth == 0) Reclaim();
            return;
        }
    }
    Record& r = _records[index];
    std::function<void()> onComplete;
    std::function<void()> onKill;
    std::vector<SequenceEntry> members;
    if (r.extras) {
        if (complete) onComplete = std::move(r.extras->callbacks[kComplete]);
        onKill = std::move(r.extras->callbacks[kKill]);
        // Members get no completion from here, only their kill: a completing sequence has already
        // been rendered to its end above.
        if (r.extras->sequence) members = r.extras->sequence->entries;
    }
    const Object* context = Context(r);
    TweenDriver* driver = complete ? r.driver.get() : nullptr;
    // Dead before any callback runs: handles go inert and a second kill finds nothing.
    r.state = State::Dead;
    ++r.generation;
    --_activeCount;
    if (r.extras) Uncount(r.extras->id);
    _graveyard.push_back(index);
    if (driver) Guarded(context, "tween finish", [&] { driver->Finished(); });
    if (onComplete) Guarded(context, kCallbackNames[kComplete], onComplete);
    if (onKill) Guarded(context, kCallbackNames[kKill], onKill);
    for (const SequenceEntry& m : members)
        if (Alive(m.index, m.generation)) KillRecord(m.index, false);
    --_depth;
    if (_depth == 0) Reclaim();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++_depth;
    // Tweens made during this pass get this serial or a higher one. The slot count alone would not
    // hold them back, since a new tween may reuse a slot further along.
    const uint64_t serialLimit = _nextSerial;
    const size_t count = _records.size();
    for (size_t i = 0; i < count; ++i) {
        const auto index = static_cast<uint32_t>(i);
        {
            const Record& r = _records[index];
            if (r.state != State::Active || r.parent >= 0 || r.paused || r.serial >= serialLimit)
                continue;
            if (TargetGone(r)) {
                KillRecord(index, false);
                continue;
            }
        }
        // The play callback runs before the delay is counted, and it may kill or pause the tween,
        // in which case this step is dropped.
        if (!_records[index].played) {
            _records[index].played = true;
            if (!Fire(index, kPlay) || _records[index].paused) continue;
        }
        Record& r = _records[index];
        double step =
            static_cast<double>(r.ignoreTimeScale ? unscaledDeltaTime : deltaTime) * r.timeScale;
        if (r.delayElapsed < r.delay) {
            r.delayElapsed += step;
            if (r.delayElapsed < r.delay - kEndTolerance) continue;
            // Time beyond the delay is carried into the tween: a delay of 0.5 with 0.48 waited and
            // a step of 0.05 leaves about 0.03.
            step = std::max(0.0, r.delayElapsed - r.delay);
            r.delayElapsed = r.delay;
        }
        // A frame of no time is skipped once the tween has started, but one that has not started
        // is still rendered, so it takes its start value.
        if (step <= 0 && r.started) continue;
        r.elapsed += step;
        RenderTo(index, r.elapsed, true);
    }
    --_depth;
    if (_depth == 0) Reclaim();
}

// ---------------------------------------------------------------- control

void TweenManager::PlayRecord(uint32_t index) {
    Record& r = _records[index];
    if (!r.paused) return;
    r.paused = false;
    // The played flag stays false until the first step, so firing here as well would run the
    // callback twice.
    if (!r.played) return;  // its first step runs the play callback
    ++_depth;
    Fire(index, kPlay);
    --_depth;
    if (_depth == 0) Reclaim();
}

// Replays from the start, delay included, without firing callbacks. The started flag is kept, so
// the start value is not read again; a sequence member is left alone because its parent sets its
// time.
void TweenManager::Restart(uint32_t index) {
    Record& r = _records[index];
    if (r.parent >= 0) return;
    r.paused = false;
    r.delayElapsed = 0;
    r.elapsed = 0;
    // A tween that never started has shown nothing, so resetting the clocks is enough.
    if (!r.started) return;
    ++_depth;
    const uint32_t generation = r.generation;
    // Seeking to 0 leaves the sequence cursor at 0; the rewind puts it below zero, so callbacks
    // placed at 0 run again.
    if (RenderTo(index, 0, false) && Alive(index, generation) && _records[index].extras &&
        _records[index].extras->sequence)
        RewindSequence(index);
    --_depth;
    if (_depth == 0) Reclaim();
}

// Jumps to a time counted over all laps, skips the delay and runs no tween callbacks. Times
// outside the tween are clamped: on one of 2 seconds with 3 loops, 10 becomes 6.
void TweenManager::Goto(uint32_t index, double seconds) {
    if (_records[index].parent >= 0) return;
    const uint32_t generation = _records[index].generation;
    ++_depth;
    _records[index].delayElapsed = _records[index].delay;
    if (_records[index].started || StartRecord(index, false)) {
        Record& r = _records[index];
        const double t = std::clamp(seconds, 0.0, FullDuration(r));
        r.elapsed = t;
        if (Alive(index, generation)) RenderTo(index, t, false);
    }
    --_depth;
    if (_depth == 0) Reclaim();
}

template <class Match, class Action>
int TweenManager::ForEachTopLevel(Match match, Action action) {
    // Matches are collected first, because an action can run callbacks that make tweens and move
    // the records, or kill others on the list. Each hit is checked again before its turn, and only
    // those still alive are counted.
    std::vector<std::pair<uint32_t, uint32_t>> hits;
    for (size_t i = 0; i < _records.size(); ++i) {
        const Record& r = _records[i];
        if (r.state == State::Active && r.parent < 0 && match(r))
            hits.emplace_back(static_cast<uint32_t>(i), r.generation);
    }
    ++_depth;
    int touched = 0;
    for (auto [index, generation] : hits) {
        if (!Alive(index, generation)) continue;
        action(index);
        ++touched;
    }
    --_depth;
    if (_depth == 0) Reclaim();
    return touched;
}

namespace {
auto MatchTarget(const Object* target) {
    // A null target yields id 0, which matches nothing, so a bulk call on null does not sweep up
    // every tween without a target.
    const uint64_t id = target ? target->GetInstanceID() : 0;
    return [id](const auto& r) { return id != 0 && (r.targetId == id || r.ownerId == id); };
}
}  // namespace

int TweenManager::Kill(const Object* target, bool complete) {
    return ForEachTopLevel(MatchTarget(target), [&](uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // Spares the walk when no live tween carries the id, which also covers the empty id as it is
    // never counted.
    if (!_idCounts.contains(id)) return 0;
    return ForEachTopLevel([&](const Record& r) { return r.extras && r.extras->id == id; },
                           [&](uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachTopLevel([](const Record&) { return true; },
                           [&](uint32_t i) { KillRecord(i, complete); });
}

int TweenManager::Pause(const Object* target) {
    return ForEachTopLevel(MatchTarget(target), [&](uint32_t i) { _records[i].paused = true; });
}

int TweenManager::Play(const Object* target) {
    return ForEachTopLevel(MatchTarget(target), [&](uint32_t i) { PlayRecord(i); });
}

int TweenManager::PauseAll() {
    return ForEachTopLevel([](const Record&) { return true; },
                           [&](uint32_t i) { _records[i].paused = true; });
}

int TweenManager::PlayAll() {
    return ForEachTopLevel([](const Record&) { return true; }, [&](uint32_t i) { PlayRecord(i); });
}

bool TweenManager::IsTweening(const Object* target) const {
    auto match = MatchTarget(target);
    for (const Record& r : _records)
        if (r.state == State::Active && match(r)) return true;
    return false;
}

std::vector<Tween> TweenManager::TweensById(const TweenId& id) const {
    std::vector<Tween> found;
    if (!_idCounts.contains(id)) return found;
    for (size_t i = 0; i < _records.size(); ++i) {
        const Record& r = _records[i];
        if (r.state == State::Active && r.extras && r.extras->id == id)
            found.push_back(HandleOf(static_cast<uint32_t>(i)));
    }
    // Slots are recycled, so slot order is not the order of making.
    std::sort(found.begin(), found.end(), [this](const Tween& a, const Tween& b) {
        return _records[a._index].serial < _records[b._index].serial;
    });
    return found;
}

bool TweenManager::IsTweeningById(const TweenId& id) const { return _idCounts.contains(id); }

}  // namespace engine
