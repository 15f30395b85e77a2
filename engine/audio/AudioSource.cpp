/*
 * Pairs a play clock kept in _run with voice ids from the current world's backend. Play and
 * PlayOneShot start voices, the setters forward changes to them, and Update advances the clock and
 * ends what has run out; the backend is not asked whether a voice has finished. Disabling and
 * destroying both go through StopAll, which leaves _run ready for a new Play.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Null without a current world; callers then skip the sound calls.
AudioBackend* Backend() { return World::HasCurrent() ? &AudioService::Current() : nullptr; }
}  // namespace

void AudioSource::SetVolume(float v) {
    _volume = Mathf::Clamp01(v);
    AudioBackend* b = Backend();
    if (!b) return;
    if (_run->voice) b->SetVolume(_run->voice, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
    _pitch = p;
    if (AudioBackend* b = Backend(); b && _run->voice) b->SetPitch(_run->voice, _pitch);
}

void AudioSource::SetMute(bool on) {
    _mute = on;
    AudioBackend* b = Backend();
    if (!b) return;
    if (_run->voice) b->SetVolume(_run->voice, EffectiveVolume());
    for (const OneShot& s : _run->oneShots) b->SetVolume(s.voice, EffectiveVolume());
}

void AudioSource::Play() {
    AudioClip* c = clip.get();
    if (!c) {
        Debug::LogWarning("Audio", "AudioSource on '" + DisplayName() + "' has no clip to play");
        return;
    }
    AudioBackend* b = Backend();
    if (!b) return;
    // The old voice must stop before its id is overwritten, or nothing here could stop it later.
    if (_run->voice) b->Stop(_run->voice);
    _run->time = 0;
    _run->paused = false;
    _run->playing = true;
    // The id is 0 when the backend cannot play; the clock still runs, so the source ends at the
    // clip's length all the same.
    _run->voice = b->Play(*c, EffectiveVolume(), _pitch, loop, 0);
}

void AudioSource::Stop() { StopAll(); }

void AudioSource::StopAll() {
    AudioBackend* b = Backend();
    if (b && _run->voice) b->Stop(_run->voice);
    if (b)
        for (const OneShot& s : _run->oneShots) b->Stop(s.voice);
    // Reset even without a backend. A repeated call finds no voices left to stop, as when
    // destruction follows disabling.
    _run->voice = 0;
    _run->oneShots.clear();
    _run->playing = false;
    _run->paused = false;
    _run->time = 0;
}

// Only the clip's voice and clock pause; one-shots run on.
void AudioSource::Pause() {
    if (!_run->playing || _run->paused) return;
    _run->paused = true;
    if (AudioBackend* b = Backend(); b && _run->voice) b->Pause(_run->voice);
}

void AudioSource::UnPause() {
    if (!_run->paused) return;
    _run->paused = false;
    if (AudioBackend* b = Backend(); b && _run->voice) b->Resume(_run->voice);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!engine::IsAlive(oneShot)) {
        Debug::LogWarning("Audio", "PlayOneShot on '" + DisplayName() + "' was given no clip");
        return;
    }
    AudioBackend* b = Backend();
    if (!b) return;
    VoiceId v = b->Play(*oneShot, EffectiveVolume() * volumeScale, _pitch, false, 0);
    if (v) _run->oneShots.push_back({v, oneShot->length});
}

bool AudioSource::isPlaying() const {
    return (_run->playing && !_run->paused) || !_run->oneShots.empty();
}

void AudioSource::SetTime(float seconds) {
    AudioClip* c = clip.get();
    float length = c ? c->length : 0;
    // Without a clip the time becomes 0. A time equal to the length is allowed: while playing, the
    // next Update ends or wraps the clip.
    _run->time = std::clamp(seconds, 0.0f, length);
    // Backends seek by restarting the voice at the new position.
    AudioBackend* b = Backend();
    if (b && c && _run->voice) {
        b->Stop(_run->voice);
        _run->voice = b->Play(*c, EffectiveVolume(), _pitch, loop, _run->time);
        // The restarted voice is a new one that knows nothing of the pause.
        if (_run->paused) b->Pause(_run->voice);
    }
}

void AudioSource::OnEnable() {
    // Runs on each enable, so switching the source off and on starts the clip from the beginning.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopAll(); }

void AudioSource::OnDestroy() { StopAll(); }

void AudioSource::Update() {
    // Measured in clip seconds: at pitch 2 a frame of 0.1 s uses up 0.2 s of clip. The absolute
    // value keeps the clock moving forward at a negative pitch.
    float dt = Time::unscaledDeltaTime() * std::fabs(_pitch);
    AudioBackend* b = Backend();
    for (OneShot& s : _run->oneShots) s.left -= dt;
    std::erase_if(_run->oneShots, [b](const OneShot& s) {
        if (s.left > 0) return false;
        if (b) b->Stop(s.voice);
        return true;
    });
    if (!_run->playing || _run->paused) return;
    AudioClip* c = clip.get();
    float length = c ? c->length : 0;
    _run->time += dt;
    if (_run->time < length) return;
    // A missing or zero-length clip cannot wrap, as fmod by 0 gives NaN; it ends below even with
    // loop set.
    if (loop && length > 0) {
        // Keeps the overshoot: 2.15 s into a 2 s clip becomes 0.15 s.
        _run->time = std::fmod(_run->time, length);
        return;
    }
    if (b && _run->voice) b->Stop(_run->voice);
    _run->voice = 0;
    _run->playing = false;
    _run->time = 0;
}

void AudioSource::Register(TypeRegistry& r) {
    r.Add<AudioSource>("AudioSource")
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method("SetVolume", &AudioSource::SetVolume)
        .Method("SetMute", &AudioSource::SetMute)
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::_volume)
        .Field("pitch", &AudioSource::_pitch)
        .Field("mute", &AudioSource::_mute);
}

}  // namespace engine
