/*
 * Keeps the music and effects switches in the shared store and applies them to two audio sources.
 * Reads go through ReadState, which copies the stored int into a member; the setters write both.
 * Setting a switch does not touch playback: UpdateMusic and UpdateSFX start or stop the sources.
 */
#include "base/AudioController.h"

#include "base/PrefKeys.h"
#include "base/Prefs.h"
#include "engine/store/KeyValueStore.h"

void AudioController::Awake() { _instance = this; }

void AudioController::Start() {
    UpdateMusic();
    UpdateSFX();
}

bool AudioController::ReadState(const char* key, bool& state) {
    auto& store = engine::KeyValueStore::Shared();
    // Only a stored 1 means on; a 2 reads as off. With no entry, the member's present value is
    // written, so later reads find one.
    if (store.HasKey(key))
        state = Prefs::GetPlainInt(key, state ? 1 : 0) == 1;
    else
        store.SetInt(key, state ? 1 : 0);
    return state;
}

bool AudioController::MusicState() { return ReadState(GameKey::MUSIC_STATE, musicState); }

void AudioController::SetMusicState(bool value) {
    musicState = value;
    engine::KeyValueStore::Shared().SetInt(GameKey::MUSIC_STATE, value ? 1 : 0);
}

bool AudioController::SFXState() { return ReadState(GameKey::SFX_STATE, sfxState); }

void AudioController::SetSFXState(bool value) {
    sfxState = value;
    engine::KeyValueStore::Shared().SetInt(GameKey::SFX_STATE, value ? 1 : 0);
}

void AudioController::UpdateMusic() {
    // Without a source the switch is not even read, so no first value gets stored.
    if (!musicAudioSource) return;
    if (MusicState())
        musicAudioSource->Play();
    else
        musicAudioSource->Stop();
}

void AudioController::UpdateSFX() {
    if (!sfxAudioSource) return;
    if (SFXState())
        sfxAudioSource->Play();
    else
        sfxAudioSource->Stop();
}

void AudioController::ChangeSFXState() {
    // The first press on a new component stores 1 while reading, then 0.
    SetSFXState(!SFXState());
    UpdateSFX();
}

void AudioController::PlayWrongAnswerSound() {
    if (SFXState() && sfxAudioSource) sfxAudioSource->PlayOneShot(wrongAnswerClip.get());
}

void AudioController::Register(engine::TypeRegistry& r) {
    r.Add<AudioController>("AudioController")
        .Field("correctAnswerClip", &AudioController::correctAnswerClip)
        .Field("wrongAnswerClip", &AudioController::wrongAnswerClip)
        .Field("musicAudioSource", &AudioController::musicAudioSource)
        .Field("sfxAudioSource", &AudioController::sfxAudioSource)
        .Method("UpdateMusic", &AudioController::UpdateMusic)
        .Method("UpdateSFX", &AudioController::UpdateSFX)
        .Method("ChangeSFXState", &AudioController::ChangeSFXState)
        .Method("PlayWrongAnswerSound", &AudioController::PlayWrongAnswerSound);
}
