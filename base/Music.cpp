/*
 * Plays background tracks on one audio source, picking the clip by the track's enum value. Each
 * Play call ends in Play(Type), which starts the SwitchTrack coroutine; that lowers the volume,
 * swaps the clip and starts it if the stored switch is on. Turning the switch off stops the source
 * but keeps currentType, so turning it on can start the same track again.
 */
#include "base/Music.h"

#include "base/CPlayerPrefs.h"
#include "engine/core/Log.h"

namespace {
constexpr const char* kSwitchKey = "music_enabled";
constexpr float kStep = 0.2f;
}  // namespace

void Music::Awake() { instance = this; }

void Music::Play(Type type) {
    if (type == Type::None || !audioSource) return;
    if (type == currentType && audioSource->isPlaying()) return;
    StartCoroutine(SwitchTrack(type));
}

engine::Routine Music::SwitchTrack(Type type) {
    // With the volume at 0.2, where a switch leaves it, this takes one step to 0 and one wait of
    // 0.1 seconds.
    while (audioSource->volume() >= kStep) {
        audioSource->SetVolume(audioSource->volume() - kStep);
        co_await engine::WaitForSeconds(0.1f);
    }
    audioSource->Stop();
    // Set even when the switch is off, so UpdateSetting knows which track to start later.
    currentType = type;
    const int index = static_cast<int>(type);
    if (index < static_cast<int>(musicClips.size()))
        audioSource->clip = musicClips[static_cast<size_t>(index)];
    else
        engine::Debug::LogError("Music", "no clip for track " + std::to_string(index));
    if (IsEnabled()) audioSource->Play();
    // Every track plays at this level; there is no fade-in.
    audioSource->SetVolume(kStep);
}

void Music::Play() { Play(currentType); }

void Music::Stop() {
    if (audioSource) audioSource->Stop();
}

void Music::SetMute(bool isMute) {
    if (audioSource) audioSource->SetMute(isMute);
}

bool Music::IsEnabled() const { return CPlayerPrefs::GetBool(kSwitchKey, true); }

bool Music::IsMuted() const { return !IsEnabled(); }

void Music::SetEnabled(bool enabled, bool updateMusic) {
    CPlayerPrefs::SetBool(kSwitchKey, enabled);
    if (updateMusic) UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource) return;
    if (IsEnabled())
        Play(currentType);
    else
        audioSource->Stop();
}

void Music::Pause(bool isPause) {
    // A repeated pause is ignored, since it would overwrite the play state remembered from the
    // first one.
    if (isPause == _isPause || !audioSource) return;
    _isPause = isPause;
    if (isPause) {
        _audioSourceIsPlay = audioSource->isPlaying();
        if (_audioSourceIsPlay) audioSource->Pause();
    } else if (_audioSourceIsPlay) {
        audioSource->UnPause();
    }
}

void Music::Register(engine::TypeRegistry& r) {
    // These numbers are also the indexes into musicClips, so the clips must be listed in this
    // order.
    r.Enum<Type>("Music::Type",
                 {{"None", 0}, {"Menu", 1}, {"Main_0", 2}, {"Main_1", 3}, {"Main_2", 4}});
    r.Add<Music>("Music")
        .Field("audioSource", &Music::audioSource)
        .Field("musicClips", &Music::musicClips)
        .Field("currentType", &Music::currentType)
        .Method("Play", static_cast<void (Music::*)()>(&Music::Play))
        .Method("Stop", &Music::Stop)
        .Method("SetMute", &Music::SetMute)
        .Method("UpdateSetting", &Music::UpdateSetting)
        .Method("Pause", &Music::Pause);
}
