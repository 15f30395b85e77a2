#pragma once
// What plays the sound: voices started from clips and addressed by id. The engine keeps the
// clocks (play position, end of clip); a backend only makes the noise.

#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint64_t;  // 0 is never a voice

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts the clip `startTime` seconds in; returns the new voice, or 0 when it cannot play.
    virtual VoiceId Play(const AudioClip& clip, float volume, float pitch, bool loop,
                         float startTime) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // Scales every voice (the listener's volume).
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
