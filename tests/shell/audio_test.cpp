/*
 * Drives the effect player, the music player and a controller with two stored switches, judging
 * them by the state of their sources and by the Play calls a null backend records. A Make helper
 * builds a component on a fresh object, wires its sources and clips, then steps one frame so that
 * start-up code runs on finished wiring. Time moves only when a test steps frames, at 60 a second,
 * so a fade is caught midway by stepping to a point inside it. Switches go through the settings
 * store of the test, which lets a second component show what the first one saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "base/AudioController.h"
#include "base/CPlayerPrefs.h"
#include "base/Music.h"
#include "base/Sound.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace shell_test {
namespace {

// Sources refer to clips by plain pointer while this fixture owns them. TearDown drops the world
// before the fixture's own members are destroyed, so the clips outlive the sources that use them.
class AudioTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        for (const char* name :
             {"click", "match", "win", "fail", "menu", "main0", "main1", "main2"}) {
            auto clip = std::make_unique<engine::AudioClip>(name);
            // Thirty seconds is longer than any test here steps, so a track does not reach its end
            // in the middle of a check.
            clip->length = 30;
            clips.push_back(std::move(clip));
        }
    }

    // An unknown name gives null, which would fill a slot with no clip instead of failing the
    // test, so names must match the list in SetUp.
    engine::AudioClip* Clip(const std::string& name) {
        for (auto& c : clips)
            if (c->name == name) return c.get();
        return nullptr;
    }
    engine::NullAudioBackend& Backend() {
        // The cast is unchecked: it holds only while the world's audio service runs on the null
        // backend.
        return static_cast<engine::NullAudioBackend&>(
            world->Service<engine::AudioService>().backend());
    }
    // Volume of the last clip started, by name.
    float LastPlayVolume(const std::string& clip) {
        // -1 means the clip was not started at all, which keeps it apart from 0, the volume of a
        // muted play. Later calls overwrite earlier ones, so the latest play wins.
        float v = -1;
        for (auto& call : Backend().CallsOf("Play"))
            if (call.clip == clip) v = call.value;
        return v;
    }

    Sound* MakeSound() {
        auto* go = engine::GameObject::Create("Sound");
        auto* sound = go->AddComponent<Sound>();
        sound->audioSource = go->AddComponent<engine::AudioSource>();
        sound->loopAudioSource = go->AddComponent<engine::AudioSource>();
        sound->buttonClips = {Clip("click")};
        // Order matters, as Sound::Others picks the slot: Win must find "win" in slot 1. Values
        // past these three slots have no clip here.
        sound->otherClips = {Clip("match"), Clip("win"), Clip("fail")};
        StepFrames(1);
        return sound;
    }

    Music* MakeMusic() {
        auto* go = engine::GameObject::Create("Music");
        auto* music = go->AddComponent<Music>();
        music->audioSource = go->AddComponent<engine::AudioSource>();
        // Music::Type picks the slot, so the empty first entry is needed to put Menu at 1 and
        // Main_1 at 3.
        music->musicClips = {nullptr, Clip("menu"), Clip("main0"), Clip("main1"), Clip("main2")};
        StepFrames(1);
        return music;
    }

    std::vector<std::unique_ptr<engine::AudioClip>> clips;
};

TEST_F(AudioTest, FreshInstallHasEverySwitchOn) {
    Sound* sound = MakeSound();
    Music* music = MakeMusic();
    EXPECT_EQ(Sound::instance.get(), sound);
    EXPECT_EQ(Music::instance.get(), music);
    EXPECT_TRUE(sound->IsEnabled());
    EXPECT_FALSE(sound->audioSource->mute());
    EXPECT_TRUE(music->IsEnabled());
    music->Play(Music::Type::Menu);
    // Play does not start the track at once. 0.6 s is 36 frames, past the moment of the switch,
    // which comes after 0.4 s in the fade test.
    StepSeconds(0.6);
    EXPECT_TRUE(music->audioSource->isPlaying());
}

TEST_F(AudioTest, EffectsSwitchMutesBothSourcesAndIsKeptEnciphered) {
    Sound* sound = MakeSound();
    sound->SetEnabled(false);
    EXPECT_TRUE(sound->audioSource->mute());
    EXPECT_TRUE(sound->loopAudioSource->mute());
    sound->Play(Sound::Others::Win, 1);
    EXPECT_EQ(LastPlayVolume("win"), 0);  // played, silently
    EXPECT_TRUE(CPlayerPrefs::HasKey("sound_enabled"));
    // CPlayerPrefs finds the key while a plain integer read falls back to its default of -1, so
    // the switch must be read through CPlayerPrefs.
    EXPECT_EQ(engine::KeyValueStore::Shared().GetInt("sound_enabled", -1), -1);

    // A later player, as in the next scene, starts muted from the stored switch.
    Sound* next = MakeSound();
    // The newest player takes over the static instance even though the first one still exists.
    EXPECT_EQ(Sound::instance.get(), next);
    EXPECT_TRUE(next->audioSource->mute());

    next->SetEnabled(true);
    EXPECT_FALSE(next->audioSource->mute());
    EXPECT_FALSE(next->loopAudioSource->mute());
    next->PlayButton(Sound::Button::Default);
    EXPECT_EQ(LastPlayVolume("click"), 1);
}

TEST_F(AudioTest, EffectVolumeStaysForLaterOneShots) {
    Sound* sound = MakeSound();
    // The volume given to an effect stays on the source: Win sets it to 1, so the clip played next
    // without a volume is heard at 1 and not at 0.3.
    sound->audioSource->SetVolume(0.3f);
    sound->Play(Sound::Others::Win, 1);
    sound->Play(Clip("match"));
    EXPECT_EQ(LastPlayVolume("win"), 1);
    EXPECT_EQ(LastPlayVolume("match"), 1);

    engine::LogCapture log;
    sound->Play(Sound::Others::ClaimExtraWord, 1);  // no clip in that slot
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// SetMute(true) saves the state it finds and SetMute(false) restores it. The first pair saves
// unmuted and returns to it. In the second round the repeated mute saves "muted" over "unmuted",
// so a single unmute leaves both sources muted.
TEST_F(AudioTest, SecondMuteSavesTheMutedState) {
    Sound* sound = MakeSound();
    sound->SetMute(true);
    sound->SetMute(false);
    EXPECT_FALSE(sound->audioSource->mute());
    sound->SetMute(true);
    sound->SetMute(true);
    sound->SetMute(false);
    EXPECT_TRUE(sound->audioSource->mute());
    EXPECT_TRUE(sound->loopAudioSource->mute());
}

TEST_F(AudioTest, TrackSwitchFadesDownThenStartsQuietly) {
    Music* music = MakeMusic();
    // Source and type are set by hand to look like a track already running at full volume, so no
    // earlier fade mixes into the timings below.
    music->audioSource->clip = Clip("main2");
    music->audioSource->Play();
    music->currentType = Music::Type::Main_2;

    // Asking for the type that is already current starts no fade, so the volume is still 1 a
    // second later.
    music->Play(Music::Type::Main_2);
    StepSeconds(1);
    EXPECT_EQ(music->audioSource->volume(), 1);

    music->Play(Music::Type::Menu);
    // After 24 frames the old clip is still on the source, already below half volume. Twelve
    // frames more and the new clip has replaced it, starting at 0.2.
    StepSeconds(0.4);
    EXPECT_EQ(music->audioSource->clip.get(), Clip("main2"));
    EXPECT_LT(music->audioSource->volume(), 0.5f);
    StepSeconds(0.2);
    EXPECT_EQ(music->currentType, Music::Type::Menu);
    EXPECT_EQ(music->audioSource->clip.get(), Clip("menu"));
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.2f);
}

TEST_F(AudioTest, SwitchWithMusicOffChangesTrackSilentlyUntilTurnedOn) {
    Music* music = MakeMusic();
    music->SetEnabled(false, true);
    music->Play(Music::Type::Main_1);
    StepSeconds(1);
    // The type and the clip change although nothing plays, so turning the music on later starts
    // the track asked for last.
    EXPECT_EQ(music->currentType, Music::Type::Main_1);
    EXPECT_EQ(music->audioSource->clip.get(), Clip("main1"));
    EXPECT_FALSE(music->audioSource->isPlaying());

    music->SetEnabled(true, true);
    StepSeconds(0.5);
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_EQ(music->audioSource->clip.get(), Clip("main1"));
}

// Pause(true) notes whether the source was playing and Pause(false) resumes only in that case.
// After Stop there is nothing to note, so the second pair leaves the music silent.
TEST_F(AudioTest, PauseResumesOnlyWhatWasPlaying) {
    Music* music = MakeMusic();
    music->Play(Music::Type::Menu);
    StepSeconds(0.6);
    ASSERT_TRUE(music->audioSource->isPlaying());
    music->Pause(true);
    EXPECT_FALSE(music->audioSource->isPlaying());
    music->Pause(false);
    EXPECT_TRUE(music->audioSource->isPlaying());

    music->Stop();
    music->Pause(true);
    music->Pause(false);
    EXPECT_FALSE(music->audioSource->isPlaying());
}

class AudioControllerTest : public AudioTest {
protected:
    AudioController* MakeController() {
        auto* go = engine::GameObject::Create("AudioController");
        auto* controller = go->AddComponent<AudioController>();
        controller->musicAudioSource = go->AddComponent<engine::AudioSource>();
        controller->sfxAudioSource = go->AddComponent<engine::AudioSource>();
        // Both clips have to be in place before the frame is stepped, because the controller
        // starts its sources during start-up when their switches are on.
        controller->musicAudioSource->clip = Clip("main0");
        controller->sfxAudioSource->clip = Clip("match");
        controller->wrongAnswerClip = Clip("fail");
        StepFrames(1);
        return controller;
    }
};

TEST_F(AudioControllerTest, SwitchesAreStoredOnFirstReadAndFlipped) {
    AudioController* controller = MakeController();
    auto& store = engine::KeyValueStore::Shared();
    EXPECT_EQ(AudioController::Instance(), controller);
    // The default of -1 would show a missing key, so reading 1 means the controller itself wrote
    // the switch, here as a plain integer.
    EXPECT_EQ(store.GetInt("music_state", -1), 1);
    EXPECT_EQ(store.GetInt("sfx_state", -1), 1);
    EXPECT_TRUE(controller->sfxAudioSource->isPlaying());

    controller->ChangeSFXState();
    EXPECT_EQ(store.GetInt("sfx_state", -1), 0);
    EXPECT_FALSE(controller->sfxAudioSource->isPlaying());
    // Plays recorded during start-up are dropped, so that the empty list below speaks only for the
    // wrong-answer call.
    Backend().ClearCalls();
    controller->PlayWrongAnswerSound();
    EXPECT_TRUE(Backend().CallsOf("Play").empty());
}

TEST_F(AudioControllerTest, StoredOffSwitchHoldsTheMusicAtStart) {
    // The switch is stored before the controller exists because it is read at start-up. The
    // effects switch has its own key and stays on.
    engine::KeyValueStore::Shared().SetInt("music_state", 0);
    AudioController* controller = MakeController();
    EXPECT_FALSE(controller->MusicState());
    EXPECT_FALSE(controller->musicAudioSource->isPlaying());
    EXPECT_TRUE(controller->SFXState());
}

}  // namespace
}  // namespace shell_test
