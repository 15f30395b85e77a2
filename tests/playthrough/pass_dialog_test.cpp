// The play scene's pass and hint dialogs and the game's sounds, played through real taps on the
// shipped scene, templates and clips: what a player sees and hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Music.h"
#include "base/Prefs.h"
#include "base/Sound.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Text.h"
#include "shell/HintController.h"
#include "shell/ShellCoreFixture.h"

namespace shellcore_test {
namespace {

// Plays the pass dialog, the hint dialog and a win on the running game, then checks what is on
// screen, what is stored as tokens, coins and level, and which clips the audio backend was told to
// play. A test begins with StartAt, which stores the level before the game reads it and waits
// until that level is up. Sound checks read the backend's record of calls, so a test that counts
// the clips of one action clears the record just before it.
class PassDialogTest : public ShellCoreTest {
protected:
    // Makes the level both the current and the highest unlocked one. The 8 s limit leaves room for
    // the loading scene, whose bar alone takes 5 s when skipLoading is false.
    void StartAt(int level, bool skipLoading = true) {
        Start(
            [level] {
                Prefs::SetCurrentLevel(level);
                Prefs::SetUnlockedLevel(level);
            },
            skipLoading);
        ASSERT_TRUE(g().WaitFor("level", 8));
    }
    // The cast is unchecked, so it holds only while the game under test runs on the null backend.
    engine::NullAudioBackend& Backend() {
        return static_cast<engine::NullAudioBackend&>(
            g().world().Service<engine::AudioService>().backend());
    }
    // Starts of the clip that were not silenced by a mute.
    int AudiblePlays(const std::string& clip) {
        // A muted start stays in the record, so matching the clip name alone would count it too.
        auto calls = Backend().CallsOf("Play");
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [&](auto& c) { return c.clip == clip && c.value > 0; }));
    }
    // A missing object or label gives a marker instead of a null access, and stays distinct from a
    // label that is there but empty.
    std::string TextOf(const std::string& selector) {
        engine::GameObject* go = Find(selector);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
};

TEST_F(PassDialogTest, ThePassButtonOpensTheDialogWhichPaysATokenOrThirtyCoins) {
    // A token is spent before coins: 1 token and 45 coins end as 0 and 45. Exactly 30 coins is
    // enough and leaves 0, while 29 is refused and changes nothing.
    struct Case {
        int tokens, coins;
        int wantTokens, wantCoins;
        bool passes;
    } cases[] = {
        {0, 45, 0, 15, true},
        {0, 30, 0, 0, true},
        {1, 45, 0, 45, true},
        {0, 29, 0, 29, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tokens) + " tokens, " + std::to_string(c.coins) + " coins");
        StartAt(3);
        PassController::Instance->SetCurrentPass(c.tokens);
        CurrencyController::SetBalance(c.coins);
        // Drops the start-up sounds, so the counts below belong to the two taps.
        Backend().ClearCalls();

        ASSERT_TRUE(g().Tap("name:BtnPass")) << g().failure();
        g().Frames(2);
        ASSERT_TRUE(Shown("name:PassLevel(Clone)")) << "the pass button opens the pass dialog";
        EXPECT_FALSE(g().Logged("ShowDialog null"));
        EXPECT_EQ(TextOf("name:Cost"), "x30");
        EXPECT_GE(AudiblePlays("button_click"), 1) << "the pass button clicks";

        ASSERT_TRUE(g().Tap("name:BtnPay")) << g().failure();
        // Stocks and level number are read straight after the tap, so the payment must be complete
        // by then. Only the level load and the closing dialog get the half second.
        EXPECT_EQ(PassController::Instance->CurrentPass(), c.wantTokens);
        EXPECT_EQ(CurrencyController::GetBalance(), c.wantCoins);
        EXPECT_EQ(Prefs::currentLevel(), c.passes ? 4 : 3);
        g().Wait(0.5);
        EXPECT_EQ(LastLoadedStore(), c.passes ? 4 : 3);
        EXPECT_FALSE(Find("name:PassLevel(Clone)")) << "the dialog closes either way";
        // The counter follows only a payment in coins; the balance above was set behind its back.
        if (c.wantCoins != c.coins) {
            EXPECT_EQ(TextOf("name:CoinText"), std::to_string(c.wantCoins));
        }
        EXPECT_GE(AudiblePlays("button_click"), 2) << "the pay button clicks too";
        EXPECT_GE(AudiblePlays("slider_hide"), 1) << "the dialog slides away with its sound";
    }
}

TEST_F(PassDialogTest, TheDialogsCloseButtonLeavesTheStocksAndTheLevelAlone) {
    StartAt(3);
    CurrencyController::SetBalance(100);
    ASSERT_TRUE(g().Tap("name:BtnPass")) << g().failure();
    g().Frames(2);
    ASSERT_TRUE(Shown("name:PassLevel(Clone)"));
    // The path picks the button inside this dialog, so another BtnClose in the scene cannot be
    // tapped instead.
    ASSERT_TRUE(g().Tap("PassLevel(Clone)/Panel/BtnClose")) << g().failure();
    g().Wait(0.5);
    EXPECT_FALSE(Find("name:PassLevel(Clone)"));
    EXPECT_EQ(CurrencyController::GetBalance(), 100);
    EXPECT_EQ(Prefs::currentLevel(), 3);
    EXPECT_EQ(LastLoadedStore(), 3);
}

TEST_F(PassDialogTest, TheHintDialogShowsTheLevelsHintText) {
    StartAt(3);
    g().Frames(2);
    // Called directly, because the hint button asks for a video first while the hint is still
    // locked.
    main().ShowHint();
    g().Frames(2);
    ASSERT_TRUE(Shown("name:GlassSuggest(Clone)"));
    EXPECT_FALSE(g().Logged("ShowDialog null"));
    EXPECT_EQ(TextOf("name:HintText"), "Star again");
    ASSERT_TRUE(g().Tap("name:BtnOk")) << g().failure();
    g().Wait(0.5);
    EXPECT_FALSE(Find("name:GlassSuggest(Clone)"));
}

TEST_F(PassDialogTest, AWinSoundsAndTheMainTrackLoopsQuietlyFromTheLoadingScene) {
    StartAt(3, /*skipLoading=*/false);
    auto plays = Backend().CallsOf("Play");
    auto track =
        std::find_if(plays.begin(), plays.end(), [](auto& c) { return c.clip == "music_main_2"; });
    ASSERT_NE(track, plays.end()) << "the loading scene starts the main track";
    EXPECT_TRUE(track->loop);
    // Looking up the voice of that first Play call shows the same playback is still running, not a
    // second start of the clip.
    EXPECT_TRUE(Backend().liveVoices().count(track->voice)) << "it carries on in the play scene";
    ASSERT_TRUE(Music::instance);
    EXPECT_FLOAT_EQ(Music::instance->audioSource->volume(), 0.2f);

    ASSERT_TRUE(g().Tap("name:Star")) << g().failure();
    ASSERT_TRUE(g().WaitFor("win"));
    EXPECT_EQ(AudiblePlays("win"), 1);
}

TEST_F(PassDialogTest, SwitchedOffEffectsStillPlayButSilently) {
    StartAt(3);
    Sound::instance->SetEnabled(false);
    Backend().ClearCalls();
    ASSERT_TRUE(g().Tap("name:BtnPass")) << g().failure();
    g().Frames(2);
    EXPECT_EQ(AudiblePlays("button_click"), 0);
    // Shows that the silence comes from the mute and not from a click that never started.
    EXPECT_FALSE(Backend().CallsOf("Play").empty());
}

}  // namespace
}  // namespace shellcore_test
