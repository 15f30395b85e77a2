// The play-scene controller and the scene flow: the win sequence and its faults, Next with and
// without an interstitial, reload, rewarded-video grants, passes, the guide of store level 67,
// the special level, play-more, the loading scene's single load and the event mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "base/Prefs.h"
#include "engine/app/GameEvents.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "services/AppOpenAdManager.h"
#include "services/ConfigController.h"
#include "services/FirebaseAnalyticsController.h"
#include "services/UserDetectController.h"
#include "shell/GameManager.h"
#include "shell/HintController.h"
#include "shell/LevelStateData.h"
#include "shell/SceneControllers.h"
#include "shell/ShellCoreFixture.h"
#include "shell/StockDialogs.h"

namespace shellcore_test {
namespace {

// The tests share these helpers to begin at a chosen level and to play a win through to its end;
// several call StartAt again for each case of a table.
class MainFlowTest : public ShellCoreTest {
protected:
    // Leaving out unlocked, or passing 0, puts the frontier at the current level, so that a win
    // moves both.
    void StartAt(int current, int unlocked = 0) {
        Start([current, unlocked] {
            Prefs::SetCurrentLevel(current);
            Prefs::SetUnlockedLevel(unlocked ? unlocked : current);
        });
        // A logged load failure also counts as started, because some store levels, such as 219,
        // have no level object here. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(g().WaitFor("level") || g().Logged("Cann't load level"));
    }
    // A win and its 2.5 s to the Next button.
    void WinAndWait() {
        GameManager::Instance->Win();
        g().Wait(2.6);
    }
    // Counts lines that contain the text, so "level = 4" would also match a line about level 40.
    int CountLog(const std::string& text) const {
        int n = 0;
        for (auto& l : game->log().lines())
            if (l.text.find(text) != std::string::npos) ++n;
        return n;
    }
};

// The second call comes before any frame has run. Level 5, and not 6, shows that it moved nothing,
// and the single report names level 4, the one that was won.
TEST_F(MainFlowTest, ASecondWinOfOneLevelObjectMovesNothing) {
    StartAt(4);
    GameManager::Instance->Win();
    GameManager::Instance->Win();
    g().Wait(2.6);
    EXPECT_EQ(Prefs::currentLevel(), 5);
    EXPECT_EQ(Prefs::unlockedLevel(), 5);
    EXPECT_EQ(CountLog("SendLevelWin level = 4"), 1);
    EXPECT_TRUE(Shown("name:BtnNext"));
}

// The three cases are a win at the frontier, a replay below it and a win on the last level, where
// only the unlocked value can still rise.
TEST_F(MainFlowTest, TheProgressIsKeptBeforeTheWinIsToldAndAReloadKeepsIt) {
    struct Case {
        int current, unlocked, nextCurrent, nextUnlocked;
    } cases[] = {{4, 4, 5, 5}, {3, 9, 4, 9}, {219, 219, 219, 220}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        StartAt(c.current, c.unlocked);
        int currentAtWin = 0, unlockedAtWin = 0, reloaded = 0;
        // Records the progress at the very moment the win event is raised. A progress write that
        // came after the event would show up here as the old level.
        const int listener = engine::GameEvents::AddListener([&](const engine::GameEventRecord& e) {
            if (e.name == "reload") reloaded = e.fields.value("store", 0);
            if (e.name != "win") return;
            currentAtWin = Prefs::currentLevel();
            unlockedAtWin = Prefs::unlockedLevel();
        });
        GameManager::Instance->Win();
        // Checked without a frame in between, so the event and the progress must both be done when
        // Win returns.
        EXPECT_EQ(currentAtWin, c.nextCurrent);
        EXPECT_EQ(unlockedAtWin, c.nextUnlocked);
        // The player reloads before the win screen: the fresh level is the one the win earned,
        // and the dropped win screen moves nothing more.
        g().Wait(0.5);
        main().ReloadLevel();
        g().Wait(3);
        // The listener holds references to variables of this pass, so it has to go before they do.
        engine::GameEvents::RemoveListener(listener);
        EXPECT_EQ(Prefs::currentLevel(), c.nextCurrent);
        EXPECT_EQ(Prefs::unlockedLevel(), c.nextUnlocked);
        EXPECT_EQ(reloaded, c.nextCurrent);
        // The confetti is due about 2 s after the win. By now 3.5 s have gone by, so the reload
        // really dropped the sequence and did not just come before it.
        EXPECT_FALSE(Shown("name:Confetti"));
    }
}

// A reload must take a pending ending with it. If it survived, it would count as a win for the
// fresh load and move the progress without the player's doing.
TEST_F(MainFlowTest, AnEndingPendingAtAReloadActsOnNothingInTheFreshLoad) {
    StartAt(4);
    ASSERT_TRUE(g().Tap("Star"));  // the tick grows and shrinks, then the win
    g().Wait(0.3);
    main().ReloadLevel();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(Prefs::currentLevel(), 4);
    // The tick's copy has to be gone too, or it would hang over the new level.
    EXPECT_EQ(engine::GameObject::Find("Tick(Clone)"), nullptr);
    ASSERT_TRUE(g().Tap("Star"));
    EXPECT_TRUE(g().WaitFor("win", 5)) << "the fresh load wins by its own input";
}

// A missing confetti object must not break off the sequence, as the Next button comes after it and
// the player would be stuck.
TEST_F(MainFlowTest, WithoutConfettiTheWinStepStillMovesProgressAndShowsNext) {
    StartAt(4);
    main().objConfeties = nullptr;
    WinAndWait();
    EXPECT_EQ(Prefs::currentLevel(), 5);
    EXPECT_TRUE(Shown("name:BtnNext"));
}

TEST_F(MainFlowTest, WinStepTimingsAndTheButtonsItHides) {
    StartAt(4);
    const double t0 = engine::Time::timeAsDouble();
    GameManager::Instance->Win();
    EXPECT_FALSE(Shown("name:BtnHint"));
    EXPECT_FALSE(Shown("name:BtnPass"));
    EXPECT_FALSE(Shown("name:BtnSetting"));
    g().Wait(1.95);
    EXPECT_FALSE(Shown("name:Confetti"));
    g().Wait(0.1);
    EXPECT_TRUE(Shown("name:Confetti"));
    EXPECT_EQ(Prefs::currentLevel(), 5) << "the win step moves no progress of its own";
    EXPECT_FALSE(Shown("name:BtnNext"));
    g().Wait(0.5);
    EXPECT_TRUE(Shown("name:BtnNext"));
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 2.55, 0.05);
}

// Winning level 2 or higher asks for an ad, and the remote flag brings level 1 in as well. Once an
// ad is showing, the next level waits for its close event.
TEST_F(MainFlowTest, NextAsksForAnInterstitialFromTheThresholdAndWaitsForItsClose) {
    struct Case {
        int won;
        bool remoteFlag;
        bool asks;
    } cases[] = {{1, false, false}, {2, false, true}, {1, true, true}, {3, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("won " + std::to_string(c.won) + (c.remoteFlag ? " with the flag" : ""));
        StartAt(c.won);
        int asked = 0;
        testing_support::FakeAds ads;
        // The comma expression counts the request and then answers true, which says that the ad is
        // showing.
        ads.show = [&](const std::string&) { return ++asked, true; };
        CUtils::ads.Set(&ads);
        FirebaseAnalyticsController::Instance->IsStartInterLevel1 = c.remoteFlag;
        WinAndWait();
        // Taken after the win, so the differences below count only the loads that Next causes.
        const int loadsBefore = g().Count("level");
        main().NextLevel();
        g().Wait(0.1);
        EXPECT_EQ(asked, c.asks ? 1 : 0);
        // Exactly one of the two happens at once: the ad or the load.
        EXPECT_EQ(g().Count("level") - loadsBefore, c.asks ? 0 : 1);
        if (c.asks) {
            EXPECT_TRUE(main()._hasInterstital);
            AdsController::InterstitialAdsClosed.Invoke();
            g().Wait(0.1);
            EXPECT_EQ(g().Count("level") - loadsBefore, 1);
        }
        // With or without an ad the player lands on the level after the one won.
        EXPECT_EQ(LastLoadedStore(), c.won + 1);
    }
}

// No show function is set, so no ad comes up. Next must then load by itself, as no close event
// would ever arrive to set it off.
TEST_F(MainFlowTest, NextLoadsAtOnceWhenTheInterstitialDoesNotShow) {
    StartAt(3);
    WinAndWait();
    testing_support::FakeAds ads;
    CUtils::ads.Set(&ads);
    main().NextLevel();
    g().Wait(0.1);
    EXPECT_EQ(LastLoadedStore(), 4);
}

// Reloading level 3 asks for an ad and level 2 does not, although Next does ask after level 2 is
// won. Unlike Next, the reload does not wait for the ad to close.
TEST_F(MainFlowTest, ReloadAsksForAnInterstitialButLoadsAtOnce) {
    for (int store : {3, 2}) {
        SCOPED_TRACE(store);
        StartAt(store);
        int asked = 0;
        testing_support::FakeAds ads;
        ads.show = [&](const std::string&) { return ++asked, true; };
        CUtils::ads.Set(&ads);
        levels().isShowHint = true;
        main().ReloadLevel();
        g().Wait(0.05);
        EXPECT_TRUE(g().Saw("reload"));
        // The first load and the reload make two, both done within 0.05 s.
        EXPECT_EQ(g().Count("level"), 2);
        // The request may come later than the load, so it is counted only after a further wait.
        g().Wait(0.3);
        EXPECT_EQ(asked, store == 3 ? 1 : 0);
        EXPECT_TRUE(levels().isShowHint) << "an unlocked hint stays open for the retry";
    }
}

// A grant needs a reward and a close, and uses both up: rewarded, closed, closed pays once. The
// backup event counts as a reward. Opening a new video throws away a reward still waiting for its
// close.
TEST_F(MainFlowTest, ARewardedVideoPaysOnceWhenBothHalvesHaveComeInEitherOrder) {
    using Step = void (*)();
    Step rewarded = [] { AdsController::RewardedVideoAdsRewardedUser.Invoke(); };
    Step closed = [] { AdsController::RewardedVideoAdsClosed.Invoke(); };
    Step opened = [] { AdsController::RewardedVideoAdsOpened.Invoke(); };
    Step backup = [] { AdsController::RewardedVideoAdsRewardedUserByInterBackUp.Invoke(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int grants;
    } cases[] = {
        {"rewarded then closed", {rewarded, closed}, 1},
        {"closed then rewarded", {closed, rewarded}, 1},
        {"backup then closed", {backup, closed}, 1},
        {"closed alone", {closed}, 0},
        {"a repeated close", {rewarded, closed, closed}, 1},
        {"a repeated reward", {rewarded, closed, rewarded}, 1},
        {"opened clears a reward", {rewarded, opened, closed}, 0},
    };
    StartAt(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops a half left by the case before. "closed alone" leaves a close behind that could
        // otherwise pair with the next case's reward.
        main().ResetReward();
        ConfigController::instance->SetVideoRewardType(VideoRewardType::IN_GAME_REWARD_EXTRA);
        HintController::Instance->SetCurrentHint(0);
        const int views = UserDetectController::Instance->TotalViewReward();
        for (Step s : c.steps) s();
        // Each grant of this type pays 2 hints and counts as one view.
        EXPECT_EQ(HintController::Instance->CurrentHint(), 2 * c.grants);
        EXPECT_EQ(UserDetectController::Instance->TotalViewReward() - views, c.grants);
    }
    // A type that pays nothing still counts the view.
    main().ResetReward();
    ConfigController::instance->SetVideoRewardType(VideoRewardType::SPIN);
    const int views = UserDetectController::Instance->TotalViewReward();
    rewarded();
    closed();
    EXPECT_EQ(UserDetectController::Instance->TotalViewReward(), views + 1);
    // The last table case left the hints at 0, so this shows that SPIN added none.
    EXPECT_EQ(HintController::Instance->CurrentHint(), 0);
}

// A token is used first and the coins are touched only without one: 1 token and 100 coins leaves 0
// and 100. At 29 coins nothing is taken and nothing moves. A count of -1 is treated as no token
// and stays -1 even when coins pay.
TEST_F(MainFlowTest, PassDialogPaysOneTokenOrThirtyCoinsOnlyWhenThePassGoesThrough) {
    struct Case {
        int tokens, coins;
        int wantTokens, wantCoins;
        bool passes;
    } cases[] = {
        {1, 100, 0, 100, true},  {0, 30, 0, 0, true},   {0, 29, 0, 29, false},
        {-1, 29, -1, 29, false}, {-1, 30, -1, 0, true}, {3, 0, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tokens) + " tokens, " + std::to_string(c.coins) + " coins");
        StartAt(3);
        PassController::Instance->SetCurrentPass(c.tokens);
        CurrencyController::SetBalance(c.coins);
        auto* dialog = engine::GameObject::Create("PassDialog", main().collectionContainer.get())
                           ->AddComponent<PassDialog>();
        g().Frames(1);
        // The dialog is built bare, without its text field, so the click has to cope with a null
        // there.
        EXPECT_EQ(dialog->numText.get(), nullptr);
        dialog->PassLevelClick();
        // Payment and progress are settled within the click; only the loading of the level takes
        // time.
        EXPECT_EQ(PassController::Instance->CurrentPass(), c.wantTokens);
        EXPECT_EQ(CurrencyController::GetBalance(), c.wantCoins);
        EXPECT_EQ(Prefs::currentLevel(), c.passes ? 4 : 3);
        g().Wait(0.2);
        EXPECT_EQ(LastLoadedStore(), c.passes ? 4 : 3);
    }
}

// A pass here still costs its token, and the unlocked level goes to 220 while the current one has
// nowhere to go. Scene 2, the level select, opens because there is no next level to load.
TEST_F(MainFlowTest, PassOnTheLastStoreLevelFinishesTheGameAndGoesToTheLevelSelect) {
    StartAt(219);
    PassController::Instance->SetCurrentPass(1);
    auto* dialog = engine::GameObject::Create("PassDialog")->AddComponent<PassDialog>();
    dialog->PassLevelClick();
    EXPECT_EQ(PassController::Instance->CurrentPass(), 0);
    EXPECT_EQ(Prefs::currentLevel(), 219);
    EXPECT_EQ(Prefs::unlockedLevel(), 220);
    g().Wait(1.5);
    EXPECT_EQ(g().world().GetActiveScene().buildIndex, 2);
}

// Fifteen coins are half the price of a pass, so a new player can't buy one straight away.
TEST_F(MainFlowTest, AFreshInstallHoldsFifteenCoinsAndNoTokens) {
    StartAt(1);
    EXPECT_EQ(CurrencyController::GetBalance(), 15);
    EXPECT_EQ(HintController::Instance->CurrentHint(), 0);
    EXPECT_EQ(PassController::Instance->CurrentPass(), 0);
    EXPECT_FALSE(PassController::Instance->CheckHaveAnyPass());
}

TEST_F(MainFlowTest, TheHintButtonCarriesTheAnimatorThatBeatsItsIcon) {
    StartAt(2);
    ASSERT_NE(main().animatorHintBtn.get(), nullptr);
    EXPECT_EQ(main().animatorHintBtn->gameObject(), Find("Canvas/UI/BtnHint"));
    ASSERT_TRUE(Shown("Canvas/UI/BtnHint"));
    // The beat comes only now and then, so the largest scale over 150 frames is kept; a single
    // reading could easily fall between two beats.
    float biggest = 0;
    for (int i = 0; i < 150; ++i) {
        g().Frames(1);
        biggest = std::max(biggest, Find("Canvas/UI/BtnHint/Icon")->transform()->localScale().x);
    }
    EXPECT_GT(biggest, 1.05f) << "its animator beats the icon now and then";
}

// The flag is stored as soon as the guide appears, not when it is closed, so leaving the game
// midway does not bring it back.
TEST_F(MainFlowTest, TheGuideOfStoreLevel67ComesOncePerInstallation) {
    StartAt(67);
    EXPECT_TRUE(Shown("name:GuideHowToPlay"));
    EXPECT_EQ(Prefs::IsWatchedGuideDialog(), 1);
    EXPECT_FALSE(Shown("name:BtnHint"));
    // Hidden by hand, so if it is seen again below, a load must have opened it.
    main().guideHowToPlay->SetActive(false);
    levels().LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_FALSE(Shown("name:GuideHowToPlay"));
    levels().LoadCurrentLevel(false);
    ASSERT_TRUE(g().WaitFor("level"));
    EXPECT_FALSE(Shown("name:GuideHowToPlay"));
}

// A pass video moves the progress without a win, so the start of level 5 has to be reported on
// this path as well.
TEST_F(MainFlowTest, ALevelReachedThroughAPassVideoReportsItsStart) {
    StartAt(4);
    EXPECT_TRUE(g().Logged("SendLevelStart level = 4"));
    main().VideoRewardPassLevelDone();
    g().Wait(0.1);
    EXPECT_EQ(Prefs::currentLevel(), 5);
    EXPECT_EQ(Prefs::unlockedLevel(), 5);
    EXPECT_TRUE(g().Logged("SendLevelStart level = 5"));
}

// The unlocked level stays at 219 here, whereas the pass dialog on the same level raises it to
// 220.
TEST_F(MainFlowTest, APassVideoAtTheLastLevelShowsItAgain) {
    StartAt(219);
    main().VideoRewardPassLevelDone();
    g().Wait(0.1);
    EXPECT_EQ(Prefs::currentLevel(), 219);
    EXPECT_EQ(Prefs::unlockedLevel(), 219);
    // Its level object is not in the fixtures: both loads report the same store level.
    EXPECT_EQ(CountLog("Cann't load level: 219 in resource file"), 2);
}

// The store level stays at 4 while the special level is played, so a normal win report would
// credit level 4 with a win it never had. The special level logs its own ending instead.
TEST_F(MainFlowTest, TheSpecialLevelNeverMovesProgressNorReportsTheFrontiersWin) {
    StartAt(4);
    main().VideoRewardEventSpecialDone();
    ASSERT_TRUE(g().WaitFor("level"));
    // Reads the latest event, so this must follow the wait directly, before anything else is
    // raised.
    EXPECT_EQ(g().events().back().fields["path"], "LevelDataSpecial/Level1");
    EXPECT_TRUE(LevelManager::isPlayLevelSPecial);
    EXPECT_TRUE(Prefs::IsPlaySpecialLevel());
    EXPECT_EQ(Prefs::currentLevel(), 4);
    WinAndWait();
    EXPECT_EQ(Prefs::currentLevel(), 4);
    EXPECT_EQ(Prefs::unlockedLevel(), 4);
    EXPECT_FALSE(g().Logged("SendLevelWin"));
    EXPECT_TRUE(g().Logged("special_end_lv1 play"));
    main().NextLevel();
    ASSERT_TRUE(g().WaitFor("level"));
    // Next goes back to level 4, not on to 5, and the special flag is dropped.
    EXPECT_EQ(LastLoadedStore(), 4);
    EXPECT_FALSE(LevelManager::isPlayLevelSPecial);
}

// The first win takes 71 to 72, the win after PlayContinue leaves 72, and after a reload the next
// win gives 73. If the reload kept isPlayContinue, every later win would be lost to the player.
TEST_F(MainFlowTest, PlayMoreEndsWithAReloadSoTheNextWinMovesProgress) {
    StartAt(71);
    EXPECT_EQ(LevelManager::currentLevelDev, 7);
    EXPECT_TRUE(levels().isCanPlayContinue);
    WinAndWait();
    EXPECT_EQ(Prefs::currentLevel(), 72);
    ASSERT_TRUE(Shown("name:BtnPlayContinue"));
    EXPECT_TRUE(Shown("name:PlayMore0"));
    main().PlayContinue();
    EXPECT_TRUE(main().isPlayContinue);
    EXPECT_FALSE(Shown("name:BtnNext"));
    // The replayed level's win runs the sequence without moving progress.
    WinAndWait();
    EXPECT_EQ(Prefs::currentLevel(), 72);
    EXPECT_TRUE(Shown("name:BtnNext"));
    main().ReloadLevel();
    g().Wait(0.1);
    EXPECT_FALSE(main().isPlayContinue);
    WinAndWait();
    EXPECT_EQ(Prefs::currentLevel(), 73);
}

// Two LoadMain calls and a CheckLoadMain compete with the loading scene's own timer, yet the play
// scene, index 1, may load only once.
TEST_F(MainFlowTest, TheLoadingSceneLoadsThePlaySceneOnce) {
    Start(nullptr, /*skipLoading=*/false);
    g().Frames(2);
    HomeController::Instance->LoadMain();
    HomeController::Instance->LoadMain();
    HomeController::Instance->CheckLoadMain();
    g().Wait(6);
    int playLoads = 0;
    for (auto& e : g().events())
        if (e.name == "scene" && e.fields["index"] == 1) ++playLoads;
    EXPECT_EQ(playLoads, 1);
}

// The wait flag holds the loading scene, index 0, for as long as the first ad is up. The close
// callback releases it, and the play scene follows within 0.2 s.
TEST_F(MainFlowTest, TheFirstAppOpenAdHoldsThePlaySceneUntilItGoes) {
    Start(nullptr, /*skipLoading=*/false);
    g().Frames(1);
    AppOpenAdManager::Instance().SetWaitOpenAppClose(true);
    g().Wait(5.5);
    EXPECT_EQ(g().world().GetActiveScene().buildIndex, 0);
    AppOpenAdManager::Instance().OnFirstAdClosed();
    g().Wait(0.2);
    EXPECT_EQ(g().world().GetActiveScene().buildIndex, 1);
}

// Each mode keeps its own level: 10 in MAIN and 2 in HALOWEEN survive switching back and forth.
// The event opens scene 3 as its level select, where the main game uses scene 2.
TEST_F(MainFlowTest, TheEventModeKeepsItsOwnProgressAndLevelSelect) {
    StartAt(10);
    EventController::SetEventController(EventController::HALOWEEN);
    EXPECT_EQ(Prefs::currentLevel(), 1);
    Prefs::SetCurrentLevel(2);
    main().OnSelectLevelClick();
    g().Wait(0.2);
    EXPECT_EQ(g().world().GetActiveScene().buildIndex, 3);
    EventController::SetEventController(EventController::MAIN);
    EXPECT_EQ(Prefs::currentLevel(), 10);
    EventController::SetEventController(EventController::HALOWEEN);
    EXPECT_EQ(Prefs::currentLevel(), 2);
}

// Empty text gives a new record at 1 and 1. A field missing from valid JSON reads as 0, so a
// record with only CurrentLevel has UnlockLevel 0. Text that is not JSON gives 0 and 0 and is the
// only case that logs the error.
TEST_F(MainFlowTest, EventLevelRecordsReadTheirOwnKeys) {
    StartAt(1);
    struct Case {
        const char* stored;
        int current, unlock;
        bool error;
    } cases[] = {{"", 1, 1, false},
                 {R"({"CurrentLevel":7})", 7, 0, false},
                 {R"({"CurrentLevel":3,"UnlockLevel":9})", 3, 9, false},
                 {"not json", 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CPlayerPrefs::SetString("DEFAULT_EVENT", c.stored);
        CPlayerPrefs::SetString("HALLOWEEN", "");
        // Made anew for each case, so an error logged in one cannot count in the next.
        engine::LogCapture log;
        auto main = LevelStateDataFactory::GetEventLevelData(LevelStateData::NORMAL);
        EXPECT_EQ(main->CurrentLevel, c.current);
        EXPECT_EQ(main->UnlockLevel, c.unlock);
        EXPECT_EQ(log.Contains("Failed to convert jsoindata to event level data"), c.error);
        // Its own key holds empty text, so it stays at 1 whatever DEFAULT_EVENT contains, even
        // when that is broken.
        auto halloween = LevelStateDataFactory::GetEventLevelData(LevelStateData::HALLOWEEN);
        EXPECT_EQ(halloween->GetSaveKey(), "HALLOWEEN");
        EXPECT_EQ(halloween->CurrentLevel, 1);
    }
}

}  // namespace
}  // namespace shellcore_test
