#pragma once
// The settings screen's simpler pair of switches, kept as plain stored ints (1 = on).

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

class AudioController : public engine::Script {
public:
    // The latest one to wake.
    static AudioController* Instance() { return _instance.get(); }

    engine::Ref<engine::AudioClip> correctAnswerClip;
    engine::Ref<engine::AudioClip> wrongAnswerClip;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;

    // A switch never stored is stored as it stands now, which is on for a new component.
    bool MusicState();
    void SetMusicState(bool value);
    bool SFXState();
    void SetSFXState(bool value);
    void UpdateMusic();
    void UpdateSFX();
    void ChangeSFXState();
    void PlayWrongAnswerSound();

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    static bool ReadState(const char* key, bool& state);

    static inline engine::Ref<AudioController> _instance;
    bool musicState = true;
    bool sfxState = true;
};
