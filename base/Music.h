#pragma once
// Background music: one track at a time, switched with a short fade-down.

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"
#include "engine/time/Routine.h"

class Music : public engine::Script {
public:
    enum class Type { None, Menu, Main_0, Main_1, Main_2 };

    // The latest one to wake.
    static inline engine::Ref<Music> instance;

    engine::Ref<engine::AudioSource> audioSource;
    std::vector<engine::Ref<engine::AudioClip>> musicClips;
    Type currentType = Type::None;

    // Ignored for None and for the track already playing.
    void Play(Type type);
    void Play();
    void Stop();
    void SetMute(bool isMute);
    // The stored music switch.
    bool IsEnabled() const;
    bool IsMuted() const;
    void SetEnabled(bool enabled, bool updateMusic);
    void UpdateSetting();
    void Pause(bool isPause);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;

private:
    engine::Routine SwitchTrack(Type type);

    bool _isPause = false;
    bool _audioSourceIsPlay = false;
};
