/*
 * Runs a clock for each track's current animation and reports when it completes. SetAnimation and
 * AddAnimation build entries through Make, which needs the lookup given to Attach; Update moves
 * the clocks, calls listeners and brings up the next queued entry. Listeners may change the tracks
 * from inside Update, so it looks the track up again after each callback.
 */
#include "engine/anim/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {
// Limits the callbacks when a tiny loop meets a long step: 0.001 s loops in a 2 s step pass about
// 2000 ends, and 1000 are reported. The clock still takes the full step, so the others are not
// reported later.
constexpr int kMaxCompletionsPerStep = 1000;
}

void SkeletonAnimationState::Attach(const Object* owner, DurationLookup lookup) {
    _owner = owner;
    _lookup = std::move(lookup);
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::Make(const std::string& name,
                                                                 bool loop) {
    float duration = 0;
    // Fails before any track is touched, so an unknown name leaves the current animation and its
    // queue as they were.
    if (!_lookup || !_lookup(name, duration)) {
        Debug::LogError("Animation", "skeleton animation '" + name + "' not found" +
                                         (_owner ? " (on '" + _owner->DisplayName() + "')" : ""));
        return nullptr;
    }
    auto e = std::make_shared<SkeletonTrackEntry>();
    e->_name = name;
    e->_duration = duration;
    e->Loop = loop;
    return e;
}

// Creates tracks up to the index asked for and treats a negative one as 0. The reference holds
// only until the list next grows or is cleared.
SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int track) {
    size_t i = static_cast<size_t>(std::max(0, track));
    if (_tracks.size() <= i) _tracks.resize(i + 1);
    return _tracks[i];
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::SetAnimation(int track,
                                                                         const std::string& name,
                                                                         bool loop) {
    auto e = Make(name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    // Entries waiting behind the replaced animation are dropped too.
    t.queue.clear();
    t.current = e;
    return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::AddAnimation(int track,
                                                                         const std::string& name,
                                                                         bool loop) {
    auto e = Make(name, loop);
    if (!e) return nullptr;
    Track& t = TrackAt(track);
    if (!t.current)
        t.current = e;
    else
        t.queue.push_back(e);
    return e;
}

std::shared_ptr<SkeletonTrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[track].current;
}

void SkeletonAnimationState::ClearTrack(int track) {
    if (track >= 0 && static_cast<size_t>(track) < _tracks.size()) _tracks[track] = {};
}

void SkeletonAnimationState::ClearTracks() { _tracks.clear(); }

void SkeletonAnimationState::Completed(const std::shared_ptr<SkeletonTrackEntry>& entry) {
    // Counted first, so listeners already see IsComplete() as true.
    ++entry->_completions;
    entry->Complete.Invoke(_owner, "Complete", entry.get());
    Complete.Invoke(_owner, "Complete", entry.get());
}

void SkeletonAnimationState::Update(float deltaTime) {
    for (size_t i = 0; i < _tracks.size(); ++i) {
        // Holds the entry: a listener may replace it or clear the track.
        std::shared_ptr<SkeletonTrackEntry> e = _tracks[i].current;
        if (!e) continue;
        float before = e->_time;
        // A negative step counts as 0: clocks never run backwards.
        e->_time += std::max(0.0f, deltaTime * TimeScale * e->TimeScale);
        if (!e->Loop && e->_duration > 0) e->_time = std::min(e->_time, e->_duration);
        bool completed = false;
        if (e->_duration <= 0) {
            // Nothing to play: completes every step when looping, once otherwise.
            if (e->Loop || e->_completions == 0) {
                Completed(e);
                completed = true;
            }
        } else if (e->Loop) {
            // Counts the loop ends crossed in this step: with a duration of 0.5, going from 0.4 to
            // 1.6 gives 3 - 0 = 3 completions.
            int passed = static_cast<int>(std::floor(e->_time / e->_duration)) -
                         static_cast<int>(std::floor(before / e->_duration));
            for (int k = 0; k < std::min(passed, kMaxCompletionsPerStep); ++k) {
                Completed(e);
                completed = true;
                // A listener replaced or cleared this entry, so its remaining completions are
                // dropped.
                if (i >= _tracks.size() || _tracks[i].current != e) break;
            }
        } else if (e->_completions == 0 && e->_time >= e->_duration) {
            Completed(e);
            completed = true;
        }
        // Moves on only if the entry is still current, so a listener's own choice stands. A
        // looping entry gives way at the next loop end once something is queued. The new entry
        // starts at 0, without the time left over from this step.
        if (completed && i < _tracks.size() && _tracks[i].current == e &&
            !_tracks[i].queue.empty()) {
            _tracks[i].current = _tracks[i].queue.front();
            _tracks[i].queue.pop_front();
        }
    }
}

}  // namespace engine
