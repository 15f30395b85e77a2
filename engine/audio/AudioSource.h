#pragma once
// Plays clips through the world's audio backend. Its clock runs on unscaled time (a paused
// game still plays its sounds), faster or slower with the pitch; a clip that does not loop stops
// at its length.

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RuntimeState.h"

namespace engine {

class TypeRegistry;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    AudioSource& operator=(const AudioSource&) = default;

    Ref<AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;

    float volume() const { return _volume; }
    void SetVolume(float v);
    float pitch() const { return _pitch; }
    void SetPitch(float p);
    bool mute() const { return _mute; }
    void SetMute(bool on);

    // Starts the clip from the beginning (again, when it was playing).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip on its own voice at volume × scale, beside whatever the source plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

    // True while the clip or a one-shot sounds (a paused source is not playing).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const { return _run->time; }
    void SetTime(float seconds);

    static void Register(TypeRegistry& r);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct OneShot {
        VoiceId voice = 0;
        float left = 0;
    };
    struct Runtime {
        VoiceId voice = 0;
        bool playing = false;
        bool paused = false;
        float time = 0;
        std::vector<OneShot> oneShots;
    };

    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }
    void StopAll();

    float _volume = 1;
    float _pitch = 1;
    bool _mute = false;
    RuntimeState<Runtime> _run;
};

}  // namespace engine
