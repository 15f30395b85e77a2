#pragma once
// The playing side of a skeleton: tracks of named animations with their clocks. Only the
// durations are known (from the skeleton data), so an animation is a clock that completes at
// the end of each loop; the object is drawn as a plain sprite.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/CallbackList.h"

namespace engine {

class Object;

class SkeletonTrackEntry {
public:
    float TimeScale = 1;
    bool Loop = false;
    // At the end of each loop (once for an animation that does not loop).
    CallbackList<SkeletonTrackEntry*> Complete;

    const std::string& AnimationName() const { return _name; }
    float Duration() const { return _duration; }
    // Seconds since the entry started, loops included.
    float TrackTime() const { return _time; }
    bool IsComplete() const { return _completions > 0; }

private:
    friend class SkeletonAnimationState;
    std::string _name;
    float _duration = 0;
    float _time = 0;
    int _completions = 0;
};

class SkeletonAnimationState {
public:
    // Looks up an animation's duration; false when the skeleton has no such animation.
    using DurationLookup = std::function<bool(const std::string& name, float& duration)>;

    float TimeScale = 1;
    // Every entry's completion, after the entry's own listeners.
    CallbackList<SkeletonTrackEntry*> Complete;

    void Attach(const Object* owner, DurationLookup lookup);

    // Replaces what the track plays; null (with an error) for an unknown animation.
    std::shared_ptr<SkeletonTrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    // Plays after the track's current entry completes (at once on an empty track).
    std::shared_ptr<SkeletonTrackEntry> AddAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<SkeletonTrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    // Advances every track by `deltaTime` (before this state's and the entries' time scales).
    void Update(float deltaTime);

private:
    struct Track {
        std::shared_ptr<SkeletonTrackEntry> current;
        std::deque<std::shared_ptr<SkeletonTrackEntry>> queue;
    };
    std::shared_ptr<SkeletonTrackEntry> Make(const std::string& name, bool loop);
    Track& TrackAt(int track);
    void Completed(const std::shared_ptr<SkeletonTrackEntry>& entry);

    const Object* _owner = nullptr;
    DurationLookup _lookup;
    std::vector<Track> _tracks;
};

}  // namespace engine
