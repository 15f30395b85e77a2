/*
 * Carries out the calls made on tween and sequence handles. Every call first resolves the handle
 * through Live, directly or by way of With, and a handle whose tween has ended or whose manager is
 * gone falls through to a no-op or a zero. Simple settings are written straight into the manager's
 * record, while ids, targets, callbacks and playback changes are passed to the manager. Several
 * settings are refused once the tween has started or sits in a sequence, because its timing must
 * not shift by then. Sequence calls build the timeline by growing the record's duration, which
 * doubles as the place where the next item is appended.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager* Tween::Live() const {
    // The token must be tested before _manager is touched, as the pointer may dangle once the
    // manager is destroyed. The generation then tells this tween from a later one that took over
    // the same slot.
    if (!_manager || _token.expired()) return nullptr;
    return _manager->Alive(_index, _generation) ? _manager : nullptr;
}

// Runs fn(manager, record) when the tween is live.
template <class F>
void Tween::With(F&& fn) const {
    if (TweenManager* m = Live()) fn(m, m->_records[_index]);
}

Tween& Tween::SetEase(Ease ease) {
    With([&](TweenManager*, auto& r) { r.ease = ease; });
    return *this;
}

Tween& Tween::SetEase(std::string_view easeName) { return SetEase(EaseFromName(easeName)); }

Tween& Tween::SetDelay(float seconds) {
    With([&](TweenManager*, auto& r) {
        // A sequence member gets no delay of its own; its start within the sequence sets when it
        // runs.
        if (!r.started && r.parent < 0) r.delay = std::max(0.0f, seconds);
    });
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    // A member's length is fixed once it sits in a sequence.
    With([&](TweenManager*, auto& r) {
        if (r.parent >= 0) return;
        // Any negative count is stored as -1, the mark for endless. Unlike the delay, this can
        // still change after the tween has started.
        r.loops = loops < 0 ? -1 : std::max(1, loops);
        r.loopType = type;
    });
    return *this;
}

Tween& Tween::SetRelative(bool on) {
    With([&](TweenManager*, auto& r) {
        // The driver reads this flag in Startup, so it must be set before then. A tween already
        // given a from value skips that read, and the flag has no effect on it.
        if (!r.started && r.driver) r.driver->SetRelative(on);
    });
    return *this;
}

Tween& Tween::SetSpeedBased(bool on) {
    With([&](TweenManager*, auto& r) {
        if (!r.started && r.parent < 0) r.speedBased = on;
    });
    return *this;
}

// For a value now at 2 with an end of 10, the tween runs from 10 back to 2, or from 12 to 2 when
// relative. The start is written during this call, so snapping has to be set earlier to round that
// first write.
Tween& Tween::From(bool relative) {
    if (TweenManager* m = Live()) {
        auto& r = m->_records[_index];
        if (r.started || !r.driver) return *this;
        // The driver pointer is taken out first, so the guarded call, which may run game getters
        // and setters, does not go through the record.
        TweenDriver* driver = r.driver.get();
        bool ok = false;
        Guarded(m->Context(r), "tween from value", [&] { ok = driver->MakeFrom(relative); });
        // Drivers that keep the default MakeFrom, such as jumps, shakes and punches, end up here
        // and run forwards as before.
        if (!ok) Debug::LogWarning("[Tween] this tween has no from mode");
    }
    return *this;
}

Tween& Tween::SetSnapping(bool on) {
    With([&](TweenManager*, auto& r) {
        // No check for a started tween: the flag is read at each write, so it takes effect from
        // the next one.
        if (r.driver) r.driver->SetSnapping(on);
    });
    return *this;
}

Tween& Tween::SetId(int id) {
    With([&](TweenManager* m, auto&) { m->SetId(_index, TweenId(id)); });
    return *this;
}

Tween& Tween::SetId(std::string id) {
    With([&](TweenManager* m, auto&) { m->SetId(_index, TweenId(std::move(id))); });
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    With([&](TweenManager* m, auto&) { m->SetTarget(_index, target); });
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    With([&](TweenManager*, auto& r) { r.ignoreTimeScale = ignoreTimeScale; });
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    With([&](TweenManager*, auto& r) { r.timeScale = std::max(0.0f, scale); });
    return *this;
}

// As in the other callback setters, fn is moved only inside the lambda; on an ended tween it is
// dropped without being called.
Tween& Tween::OnStart(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kStart, std::move(fn));
    });
    return *this;
}

Tween& Tween::OnPlay(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kPlay, std::move(fn));
    });
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kUpdate, std::move(fn));
    });
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kStepComplete, std::move(fn));
    });
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kComplete, std::move(fn));
    });
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    With([&](TweenManager* m, auto&) {
        m->SetCallback(_index, TweenManager::kKill, std::move(fn));
    });
    return *this;
}

void Tween::Kill(bool complete) {
    With([&](TweenManager* m, auto&) { m->KillRecord(_index, complete); });
}

void Tween::Pause() {
    With([&](TweenManager*, auto& r) {
        // Members are left alone, since their sequence drives them; pause the sequence instead.
        // Play has the same rule.
        if (r.parent < 0) r.paused = true;
    });
}

void Tween::Play() {
    With([&](TweenManager* m, auto& r) {
        if (r.parent < 0) m->PlayRecord(_index);
    });
}

void Tween::Restart() {
    With([&](TweenManager* m, auto&) { m->Restart(_index); });
}

void Tween::Goto(float seconds) {
    With([&](TweenManager* m, auto&) { m->Goto(_index, seconds); });
}

bool Tween::IsActive() const { return Live() != nullptr; }

bool Tween::IsPlaying() const {
    TweenManager* m = Live();
    // Reads just the pause flag, so a tween still waiting out its delay counts as playing.
    return m && !m->_records[_index].paused;
}

float Tween::Elapsed(bool includeLoops) const {
    TweenManager* m = Live();
    if (!m) return 0;
    const auto& r = m->_records[_index];
    // The position runs on across laps, so it already includes the finished ones.
    if (includeLoops) return static_cast<float>(r.position);
    if (r.duration <= 0) return 0;
    // At the very end the remainder below would be 0, as in 6 mod 2, so the full lap length is
    // returned instead. Midway, position 5 with duration 2 gives 1.
    if (r.reachedEnd) return r.duration;
    return static_cast<float>(std::fmod(r.position, static_cast<double>(r.duration)));
}

float Tween::Duration(bool includeLoops) const {
    TweenManager* m = Live();
    if (!m) return 0;
    const auto& r = m->_records[_index];
    if (r.speedBased && !r.started) return 0;  // known once it reads its start value
    return includeLoops ? static_cast<float>(m->FullDuration(r)) : r.duration;
}

// Returns a fraction from 0 to 1, not a figure out of 100. Endless tweens have no total, so with
// laps included they read 0.
float Tween::ElapsedPercentage(bool includeLoops) const {
    const float d = Duration(includeLoops);
    if (!IsActive() || std::isinf(d)) return 0;
    // Avoids dividing by zero. A zero-length tween jumps from 0 to 1 once a lap is done; a
    // speed-based tween that has not started also has length 0 here and reads 0.
    if (d <= 0) return CompletedLoops() > 0 ? 1.0f : 0.0f;
    return Elapsed(includeLoops) / d;
}

int Tween::CompletedLoops() const {
    TweenManager* m = Live();
    return m ? m->_records[_index].completedLoops : 0;
}

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(const Tween& tween) {
    TweenManager* m = Live();
    // Both handles must belong to the same manager, because the slot index means nothing in
    // another one. This also turns away a default-made handle.
    if (m && tween._manager == m)
        m->AddToSequence(_index, tween._index, tween._generation, m->_records[_index].duration,
                         false);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    TweenManager* m = Live();
    if (m && tween._manager == m)
        m->AddToSequence(_index, tween._index, tween._generation, 0, true);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    TweenManager* m = Live();
    if (m && tween._manager == m)
        m->AddToSequence(_index, tween._index, tween._generation, std::max(0.0f, atSeconds), false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    With([&](TweenManager*, auto& r) {
        // An interval is no entry of its own, just extra length: after 2 seconds of content, an
        // interval of 0.5 makes the next append start at 2.5.
        if (!r.started) r.duration += std::max(0.0f, seconds);
    });
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenManager* m = Live();
    if (!m || m->_records[_index].started || seconds <= 0) return *this;
    auto& r = m->_records[_index];
    auto& sd = *r.extras->sequence;
    for (auto& e : sd.entries) e.start += seconds;
    for (auto& c : sd.callbacks) c.time += seconds;
    // Moved along with the entries, or a later Join would start too early by the length of the
    // interval.
    sd.lastStart += seconds;
    r.duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    // Checked here because the duration is read from the record; InsertCallback handles started
    // sequences and empty functions.
    TweenManager* m = Live();
    if (!m) return *this;
    return InsertCallback(m->_records[_index].duration, std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    TweenManager* m = Live();
    if (!m || m->_records[_index].started || !fn) return *this;
    auto& r = m->_records[_index];
    const double at = std::max(0.0f, atSeconds);
    r.extras->sequence->callbacks.push_back({at, std::move(fn)});
    // A callback past the end lengthens the sequence so that it can be reached. One at 3 in a
    // 2-second sequence makes it 3 long, and the next append starts there.
    r.duration = static_cast<float>(std::max<double>(r.duration, at));
    return *this;
}

}  // namespace engine
