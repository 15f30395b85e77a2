/*
 * Plays sound effects through two audio sources, one for short effects and one for the looping
 * calls. Enum values serve as indexes into the clip lists, with ClipAt checking the range. The
 * stored switch works by muting both sources, not by skipping calls: Start and SetEnabled apply it
 * through UpdateSetting. SetMute is a passing mute on top that leaves the stored switch alone.
 */
#include "base/Sound.h"

#include "base/CPlayerPrefs.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kSwitchKey = "sound_enabled";
}

void Sound::Awake() { instance = this; }

void Sound::Start() { UpdateSetting(); }

// Logs an index outside the list and returns null, which the callers test for before playing.
engine::AudioClip* Sound::ClipAt(const std::vector<engine::Ref<engine::AudioClip>>& clips,
                                 int index) {
    if (index < 0 || index >= static_cast<int>(clips.size())) {
        engine::Debug::LogError("Sound", "no clip in slot " + std::to_string(index));
        return nullptr;
    }
    return clips[static_cast<size_t>(index)].get();
}

void Sound::Play(engine::AudioClip* clip) {
    if (audioSource) audioSource->PlayOneShot(clip);
}

// The volume stays set on the shared source, and PlayButton and Play(clip) do not set their own.
void Sound::Play(Others type, float volume) {
    if (!audioSource) return;
    audioSource->SetVolume(volume);
    if (engine::AudioClip* clip = ClipAt(otherClips, static_cast<int>(type)))
        audioSource->PlayOneShot(clip);
}

void Sound::PlayButton(Button type) {
    if (!audioSource) return;
    if (engine::AudioClip* clip = ClipAt(buttonClips, static_cast<int>(type)))
        audioSource->PlayOneShot(clip);
}

// This source belongs to the caller, so UpdateSetting does not mute it; the switch is therefore
// checked here, at the moment of starting.
void Sound::Play(engine::AudioSource* source) {
    if (engine::IsAlive(source) && IsEnabled()) source->Play();
}

void Sound::PlayLooping(Others type, float volume) {
    if (!loopAudioSource) return;
    loopAudioSource->SetVolume(volume);
    if (engine::AudioClip* clip = ClipAt(otherClips, static_cast<int>(type)))
        loopAudioSource->PlayOneShot(clip);
}

void Sound::PlaySoundLooping(engine::AudioClip* audio, float volume) {
    if (!loopAudioSource) return;
    loopAudioSource->SetVolume(volume);
    loopAudioSource->clip = audio;
    loopAudioSource->PlayOneShot(audio);
}

void Sound::StopSound() {
    if (audioSource) audioSource->Stop();
}

// Stops the second source only; StopSound does the same for the first.
void Sound::StopLooping() {
    if (loopAudioSource) loopAudioSource->Stop();
}

bool Sound::IsEnabled() const { return CPlayerPrefs::GetBool(kSwitchKey, true); }

bool Sound::IsMuted() const { return !IsEnabled(); }

void Sound::SetEnabled(bool enabled) {
    CPlayerPrefs::SetBool(kSwitchKey, enabled);
    UpdateSetting();
}

// Works on running sounds too, because it changes the sources and not the clips.
void Sound::UpdateSetting() {
    bool mute = !IsEnabled();
    if (audioSource) audioSource->SetMute(mute);
    if (loopAudioSource) loopAudioSource->SetMute(mute);
}

void Sound::SetMute(bool isMute) {
    if (isMute) {
        // Saved before muting, as reading it afterwards would give true. If the switch had already
        // muted the source, true is saved and SetMute(false) leaves both sources muted.
        if (audioSource) _tempMute = audioSource->mute();
        if (audioSource) audioSource->SetMute(true);
        if (loopAudioSource) loopAudioSource->SetMute(true);
    } else {
        if (audioSource) audioSource->SetMute(_tempMute);
        if (loopAudioSource) loopAudioSource->SetMute(_tempMute);
    }
}

void Sound::Register(engine::TypeRegistry& r) {
    // Each number is the clip's slot in otherClips, so Hint plays slot 4; the list must keep this
    // order.
    r.Enum<Others>("Sound::Others", {{"Match", 0},
                                     {"Win", 1},
                                     {"MatchFail", 2},
                                     {"CoinMove", 3},
                                     {"Hint", 4},
                                     {"SrceenShot", 5},
                                     {"ClaimExtraWord", 6}});
    r.Enum<Button>("Sound::Button", {{"Default", 0}});
    r.Add<Sound>("Sound")
        .Field("audioSource", &Sound::audioSource)
        .Field("loopAudioSource", &Sound::loopAudioSource)
        .Field("buttonClips", &Sound::buttonClips)
        .Field("otherClips", &Sound::otherClips)
        .Field("ui_slider_show", &Sound::ui_slider_show)
        .Field("ui_slider_hide", &Sound::ui_slider_hide)
        .Field("targetEnd", &Sound::targetEnd)
        .Field("score_count", &Sound::score_count)
        .Field("letterSelects", &Sound::letterSelects)
        .Method("UpdateSetting", &Sound::UpdateSetting)
        .Method("StopSound", &Sound::StopSound)
        .Method("StopLooping", &Sound::StopLooping);
}
