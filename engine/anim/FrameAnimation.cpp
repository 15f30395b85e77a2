/*
 * Turns elapsed time into an index in a list of sprites and hands that sprite to a component on
 * the same object. Play and SetFrame set the clock and show a frame at once; Update advances the
 * clock and calls Show when the index changes. Clock and frame live in the run state and have to
 * agree, or the next Update jumps.
 */
#include "engine/anim/FrameAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ComponentAccess.h"
#include "engine/time/Time.h"

namespace engine {

void FrameAnimation::Play() {
    _run->playing = true;
    _run->time = 0;
    Show(0);
}

void FrameAnimation::Stop() { _run->playing = false; }

void FrameAnimation::SetFrame(int index) {
    if (frames.empty()) return;
    _run->frame = std::clamp(index, 0, static_cast<int>(frames.size()) - 1);
    // Moves the clock to the frame's start so playback goes on from there: frame 6 at 12 a second
    // is 0.5 s. The lower bound avoids dividing by a rate of 0.
    _run->time = _run->frame / std::max(frameRate, 1e-3f);
    Show(_run->frame);
}

void FrameAnimation::Show(int index) {
    _run->frame = index;
    if (frames.empty()) return;
    Sprite* sprite = frames[std::clamp<size_t>(index, 0, frames.size() - 1)].get();
    // The first component with sprite access gets the picture; later ones are left alone.
    for (Component* c : gameObject()->Components())
        if (const auto* set = FindSpriteAccess(*c)) {
            (*set)(*c, sprite);
            return;
        }
    if (_run->warned) return;
    _run->warned = true;
    Debug::LogWarning(
        "Animation", "FrameAnimation on '" + DisplayName() + "' found nothing that shows a sprite");
}

void FrameAnimation::OnEnable() {
    if (playOnAwake) Play();
}

void FrameAnimation::Update() {
    if (!_run->playing || frames.empty() || frameRate <= 0) return;
    _run->time += useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    int count = static_cast<int>(frames.size());
    // The small addition keeps rounding from landing one frame short, as when 5 / 12 * 12 comes
    // out just under 5.
    int frame = static_cast<int>(std::floor(_run->time * frameRate + 1e-4f));
    if (loop) {
        // Clock and index wrap together: with 4 frames at 12 a second, 0.35 s gives index 4, which
        // becomes 0, and the clock keeps about 0.017 s.
        _run->time = std::fmod(_run->time, count / frameRate);
        frame %= count;
    } else if (frame >= count) {
        // The last frame shows for a whole frame time before the clip counts as done.
        _run->playing = false;
        Show(count - 1);
        // Called last, with playing already cleared, so a listener can call Play again without
        // being overridden.
        onFinished.Invoke();
        return;
    }
    if (frame != _run->frame) Show(frame);
}

void FrameAnimation::Register(TypeRegistry& r) {
    r.Add<FrameAnimation>("FrameAnimation")
        .Method("Play", &FrameAnimation::Play)
        .Method("Stop", &FrameAnimation::Stop)
        .Method("SetFrame", &FrameAnimation::SetFrame)
        .Field("frames", &FrameAnimation::frames)
        .Field("frameRate", &FrameAnimation::frameRate)
        .Field("loop", &FrameAnimation::loop)
        .Field("playOnAwake", &FrameAnimation::playOnAwake)
        .Field("useUnscaledTime", &FrameAnimation::useUnscaledTime)
        .Field("onFinished", &FrameAnimation::onFinished);
}

}  // namespace engine
