#pragma once
// Handles to running tweens and sequences. A handle is a small value that names one tween by slot
// and generation: it stays safe to use after the tween ends (every call then does nothing) and a
// default-made handle is inert.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;

enum class LoopType {
    Restart,      // each lap starts again from the start value
    Yoyo,         // every other lap runs backwards
    Incremental,  // each lap starts where the last one ended
};

// A tween's id: none, a number or a name.
using TweenId = std::variant<std::monostate, int, std::string>;

class Tween {
public:
    Tween() = default;

    // Settings. Delay, relative, speed-based and from only count before the tween begins.
    Tween& SetEase(Ease ease);
    Tween& SetEase(std::string_view easeName);
    Tween& SetDelay(float seconds);
    // -1 loops forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end is taken as an offset from the start value.
    Tween& SetRelative(bool on = true);
    // The duration is taken as units per second.
    Tween& SetSpeedBased(bool on = true);
    // Runs from the given value to the current one, writing the given value at once.
    Tween& From(bool relative = false);
    // Written values are rounded to whole numbers.
    Tween& SetSnapping(bool on = true);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // Killing or pausing by this object finds the tween; so does its game object when the
    // target is a component. A destroyed target kills the tween at its next step.
    Tween& SetTarget(const Object* target);
    // Real time instead of scaled time.
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTimeScale(float scale);

    // Callbacks; setting one again replaces it, even while the tween runs.
    Tween& OnStart(std::function<void()> fn);         // first begin, after the delay
    Tween& OnPlay(std::function<void()> fn);          // first update, and each resume from pause
    Tween& OnUpdate(std::function<void()> fn);        // each step, after the value is written
    Tween& OnStepComplete(std::function<void()> fn);  // each finished lap
    Tween& OnComplete(std::function<void()> fn);      // all laps done
    Tween& OnKill(std::function<void()> fn);          // the tween ends, however it ends

    // Control. A kill without completion leaves the value where it is and runs only the kill
    // callback; with completion it writes the end value, then runs complete and kill.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start value, delay included; callbacks already run are not repeated.
    void Restart();
    // Shows the state at `seconds` (laps included) without running callbacks.
    void Goto(float seconds);

    // State; an ended tween reads as inactive with zero times.
    bool IsActive() const;
    bool IsPlaying() const;
    float Elapsed(bool includeLoops = true) const;
    // Infinity for endless loops when laps are included.
    float Duration(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;

    friend bool operator==(const Tween& a, const Tween& b) {
        return a._manager == b._manager && a._index == b._index && a._generation == b._generation;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, std::weak_ptr<const int> token, uint32_t index,
          uint32_t generation)
        : _manager(manager), _token(std::move(token)), _index(index), _generation(generation) {}
    // The manager while it and this tween exist, else null.
    TweenManager* Live() const;
    template <class F>
    void With(F&& fn) const;

    TweenManager* _manager = nullptr;
    std::weak_ptr<const int> _token;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

// A timeline of tweens, intervals and callbacks with its own loops and callbacks. A tween placed
// in a sequence is driven by the sequence only. Build it before its first frame; its own ease
// defaults to linear so its members keep their timing.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Alongside the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Shifts everything already placed later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenManager;
    using Tween::Tween;
};

}  // namespace engine
