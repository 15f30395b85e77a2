// Audio sources against the recording backend: play, stop, pause, loop, one-shots, volume.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// One silent speaker in a world, wired to a backend that records calls instead of making sound. A
// test acts on `source`, moves time with Frames and then reads what reached `backend`.
struct Fixture {
    World world;
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    AudioClip ding{"ding"};
    AudioClip pop{"pop"};
    GameObject* go = nullptr;
    AudioSource* source = nullptr;

    Fixture() {
        // With steps of 0.125 s, ding lasts 8 frames and pop lasts 2. These numbers are exact in
        // binary, so the sums do not drift at a clip's end.
        ding.length = 1;
        pop.length = 0.25f;
        world.Service<AudioService>().SetBackend(backend);
        go = world.CreateGameObject("Speaker");
        // The object is inactive while it is set up, so the source already has its clip and
        // playOnAwake off when it first becomes active.
        go->SetActive(false);
        source = go->AddComponent<AudioSource>();
        source->clip = &ding;
        source->playOnAwake = false;
        go->SetActive(true);
        // Forgets the calls made during the setup, so that Ops lists just those the test causes.
        backend->ClearCalls();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.125);
    }
    std::vector<std::string> Ops() const {
        std::vector<std::string> out;
        for (const auto& c : backend->calls()) out.push_back(c.op);
        return out;
    }
};

}  // namespace

TEST(AudioSource, PlaysToTheClipsEndOnUnscaledTime) {
    Fixture f;
    f.source->SetVolume(0.5f);
    f.source->Play();
    ASSERT_EQ(f.backend->CallsOf("Play").size(), 1u);
    EXPECT_EQ(f.backend->CallsOf("Play")[0].clip, "ding");
    // For a Play call the recorded value is the volume, here the one set before playing.
    EXPECT_FLOAT_EQ(f.backend->CallsOf("Play")[0].value, 0.5f);
    Time::SetTimeScale(0);  // a paused game still finishes its sounds
    // Four frames make 0.5 s, half of the clip; the next four reach its end.
    f.Frames(4);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.source->time(), 0.5f);
    f.Frames(4);
    EXPECT_FALSE(f.source->isPlaying());
    EXPECT_TRUE(f.backend->liveVoices().empty()) << "the voice is let go at the end";
    // The time scale is static and would otherwise stay at 0 for later tests.
    Time::SetTimeScale(1);
}

TEST(AudioSource, ControlCallsReachTheBackend) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> act;
        std::vector<std::string> ops;
        bool playing;
    };
    // Expected are the exact calls in order. Playing again stops the old voice first, a second
    // Pause sends nothing, and a source without a clip does not reach the backend at all. A muted
    // source still counts as playing, a paused one does not.
    std::vector<Case> cases = {
        {"play again restarts",
         [](Fixture& f) {
             f.source->Play();
             f.source->Play();
         },
         {"Play", "Stop", "Play"},
         true},
        {"stop",
         [](Fixture& f) {
             f.source->Play();
             f.source->Stop();
         },
         {"Play", "Stop"},
         false},
        {"pause and resume",
         [](Fixture& f) {
             f.source->Play();
             f.source->Pause();
             f.source->Pause();
             f.source->UnPause();
         },
         {"Play", "Pause", "Resume"},
         true},
        {"paused is not playing",
         [](Fixture& f) {
             f.source->Play();
             f.source->Pause();
         },
         {"Play", "Pause"},
         false},
        {"mute silences the voice",
         [](Fixture& f) {
             f.source->Play();
             f.source->SetMute(true);
         },
         {"Play", "SetVolume"},
         true},
        {"disabling stops",
         [](Fixture& f) {
             f.source->Play();
             f.source->SetEnabled(false);
         },
         {"Play", "Stop"},
         false},
        {"no clip plays nothing",
         [](Fixture& f) {
             f.source->clip = nullptr;
             f.source->Play();
         },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so the recorded calls start out empty.
        Fixture f;
        c.act(f);
        EXPECT_EQ(f.Ops(), c.ops);
        EXPECT_EQ(f.source->isPlaying(), c.playing);
    }
}

TEST(AudioSource, LoopWrapsAndOneShotsPlayBeside) {
    Fixture f;
    f.source->loop = true;
    f.source->SetVolume(0.8f);
    f.source->Play();
    f.source->PlayOneShot(&f.pop, 0.5f);
    auto plays = f.backend->CallsOf("Play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[1].clip, "pop");
    EXPECT_FALSE(plays[1].loop);
    // The one-shot's scale is multiplied by the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(plays[1].value, 0.4f);
    EXPECT_NE(plays[0].voice, plays[1].voice);

    // Two frames are 0.25 s, exactly the length of pop. The eight after that bring the total to
    // 1.25 s.
    f.Frames(2);
    EXPECT_FALSE(f.backend->liveVoices().count(plays[1].voice)) << "the one-shot ended";
    f.Frames(8);
    EXPECT_TRUE(f.source->isPlaying());
    EXPECT_FLOAT_EQ(f.source->time(), 0.25f) << "1.25 s into a looping 1 s clip";
    // One Stop in all, although by now the loop has wrapped once and the one-shot has ended.
    EXPECT_EQ(f.backend->CallsOf("Stop").size(), 1u);

    f.source->loop = false;
    // Ends the looping clip first, so that isPlaying below can be true through the one-shot alone.
    f.source->Stop();
    f.source->PlayOneShot(&f.pop);
    EXPECT_TRUE(f.source->isPlaying()) << "a one-shot counts as playing";
}

TEST(AudioSource, PlayOnAwakeListenerVolumeAndCopies) {
    Fixture f;
    AudioListener::SetVolume(0.3f);
    EXPECT_FLOAT_EQ(f.backend->masterVolume(), 0.3f);
    // The listener's volume is static, so it goes back to full for the rest of the test and for
    // later ones.
    AudioListener::SetVolume(1);

    f.source->playOnAwake = true;
    // The original became active with playOnAwake off, so it has to be started by hand. The copy
    // takes over the flag as true and starts itself, which makes the two Play calls counted below.
    f.source->Play();
    GameObject* copy = Instantiate(f.go);
    auto* other = copy->GetComponent<AudioSource>();
    // The copy refers to the same clip object, not to a duplicate of it.
    EXPECT_EQ(other->clip.get(), &f.ding);
    EXPECT_TRUE(other->isPlaying()) << "plays on awake, on a voice of its own";
    auto plays = f.backend->CallsOf("Play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_NE(plays[0].voice, plays[1].voice);
    f.source->Stop();
    EXPECT_TRUE(other->isPlaying());
}

TEST(NullAudioBackendTest, AnHoursLongRunKeepsOnlyTheRecentCalls) {
    NullAudioBackend backend;
    const size_t total = NullAudioBackend::kKeptCalls * 3 + 7;
    // The voice id serves as a running number, so a dropped or reordered call shows up in the ids.
    for (size_t i = 0; i < total; ++i) backend.SetVolume(static_cast<VoiceId>(i), 0.5f);
    ASSERT_LE(backend.calls().size(), NullAudioBackend::kKeptCalls);
    // The history may be cut in larger pieces, but at least half of the limit has to remain after
    // a cut.
    EXPECT_GE(backend.calls().size(), NullAudioBackend::kKeptCalls / 2);
    // Oldest first, and nothing recent lost.
    EXPECT_EQ(backend.calls().back().voice, static_cast<VoiceId>(total - 1));
    // Where the kept part begins is left open; from there on the ids must rise by one without a
    // gap.
    const VoiceId first = backend.calls().front().voice;
    for (size_t k = 0; k < backend.calls().size(); ++k)
        ASSERT_EQ(backend.calls()[k].voice, first + static_cast<VoiceId>(k));
}
