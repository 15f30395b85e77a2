#pragma once
// Sound effects on two sources, muted together when effects are switched off. One-shots play
// whatever the switch: a switched-off player is silent because its sources are muted.

#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/data/TypeRegistry.h"

class Sound : public engine::Script {
public:
    enum class Others { Match, Win, MatchFail, CoinMove, Hint, SrceenShot, ClaimExtraWord };
    enum class Button { Default };

    // The latest one to wake.
    static inline engine::Ref<Sound> instance;

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioSource> loopAudioSource;
    std::vector<engine::Ref<engine::AudioClip>> buttonClips;
    std::vector<engine::Ref<engine::AudioClip>> otherClips;
    engine::Ref<engine::AudioClip> ui_slider_show;
    engine::Ref<engine::AudioClip> ui_slider_hide;
    engine::Ref<engine::AudioClip> targetEnd;
    engine::Ref<engine::AudioClip> score_count;
    std::vector<engine::Ref<engine::AudioClip>> letterSelects;

    void Play(engine::AudioClip* clip);
    // The volume stays set for later one-shots.
    void Play(Others type, float volume);
    void PlayButton(Button type);
    void Play(engine::AudioSource* source);
    void PlayLooping(Others type, float volume);
    void PlaySoundLooping(engine::AudioClip* audio, float volume);
    void StopSound();
    void StopLooping();
    // The stored effects switch; this hides the component's own enabled switch, which stays
    // reachable as Behaviour::SetEnabled.
    bool IsEnabled() const;
    bool IsMuted() const;
    void SetEnabled(bool enabled);
    void UpdateSetting();
    // Saves the effects source's mute on true and puts it back on both sources on false.
    void SetMute(bool isMute);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::AudioClip* ClipAt(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                     int index);

    bool _tempMute = false;
};
