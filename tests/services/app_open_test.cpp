// App-open ads: the first open over the loading scene, the tiers, the returns from the
// background and the guards around them.

#include "services/AdsFixture.h"

#include "engine/core/World.h"
#include "engine/sdk/Platform.h"

namespace ads_test {

namespace {
// Builds a setup in which each app-open load takes the next answer from `fills`. With {false,
// true} the first tier fails and the second brings an ad. `latency` is the time of each load,
// `seconds` the time an ad stays up.
AdsSetup AppOpen(std::vector<bool> fills, double latency = 1, double seconds = 8,
                 bool throughLoading = true) {
    AdsSetup s;
    s.appOpen = true;
    s.throughLoading = throughLoading;
    s.ads = [latency, seconds](SimulatedAdsConfig& c) {
        // A zero rate leaves the queued answers as the source of ads, so a test knows exactly
        // which load succeeds.
        c.appOpen.fillRate = 0;
        c.appOpen.loadLatency = latency;
        c.appOpen.showSeconds = seconds;
    };
    // Run before the start, because the first load begins with the game and must already find the
    // queue. `fills` is captured by value, as the hook outlives this function.
    s.beforeStart = [fills] {
        if (auto* a =
                static_cast<engine::sdk::SimulatedAppOpen*>(engine::sdk::Platform().appOpen.get()))
            a->QueueFills(fills);
    };
    return s;
}
}  // namespace

class AppOpenTest : public AdsTest {
protected:
    // 0 is the loading scene, 1 the play scene.
    int Scene() { return g().world().GetActiveScene().buildIndex; }
    AppOpenAdManager& aoa() { return AppOpenAdManager::Instance(); }
    // The app goes to the background and comes back, as the phone reports it.
    void BackgroundAndReturn() {
        // The frame between the two calls lets the game run once as paused, so the return is
        // handled as a separate event.
        g().world().SendApplicationPause(true);
        g().Frames(1);
        g().world().SendApplicationPause(false);
    }
    // Counts ads that came on screen, not show requests, which may fail.
    int Shows() {
        const std::vector<std::string> s = Steps("app_open");
        return static_cast<int>(std::count(s.begin(), s.end(), "app_open:displayed"));
    }
};

TEST_F(AppOpenTest, ASecondTierAdHoldsTheLoadingSceneUntilItIsDismissed) {
    // Tier 1 fails at 1 s and tier 2 loads at 2 s, so the 8 s ad is up until about 10 s. The check
    // at 6 s falls after the 5 s bar and the one at 12 s after the dismissal.
    Start(AppOpen({false, true}));
    g().Wait(6);
    EXPECT_EQ(Scene(), 0) << "the bar has run out but the ad is on screen";
    EXPECT_TRUE(aoa().WaitOpenAppClose());
    EXPECT_NE(engine::GameObject::Find("SimulatedAd"), nullptr);
    g().Wait(6);
    EXPECT_EQ(Scene(), 1);
    const std::vector<std::string> steps = Steps("app_open");
    // Must stop the test when the list is too short, since the next line builds an iterator eight
    // steps in.
    ASSERT_GE(steps.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 8),
              (std::vector<std::string>{"app_open:load", "app_open:load_failed", "app_open:load",
                                        "app_open:loaded", "app_open:show", "app_open:displayed",
                                        "app_open:hidden", "app_open:load"}))
        << "a new load starts after the dismissal";
    EXPECT_TRUE(g().Logged("Start request Open App Ads Tier 2"));
    EXPECT_EQ(user().TotalAoaView(), 1);
}

TEST_F(AppOpenTest, AllTiersFailingReleasesTheLoadingSceneAtOnce) {
    // Three loads of 1 s each are over at 3 s; the check at 3.5 s still lies before the bar's end,
    // so the failures and not the bar must have released the scene.
    Start(AppOpen({false, false, false}));
    g().Wait(3.5);
    EXPECT_EQ(Scene(), 1) << "before the 5 s bar";
    // Back at the first tier, so the next round of loads begins from the top.
    EXPECT_EQ(aoa().tierIndex, 1);
    EXPECT_TRUE(aoa().onLoadFirstDone());
}

TEST_F(AppOpenTest, AllTiersFailingAfterTheLoadingSceneWentLoadsNothingAgain) {
    Start(AppOpen({false, false, false}, 1, 8, /*throughLoading=*/false));
    g().Wait(4);
    EXPECT_EQ(Scene(), 1);
    int playLoads = 0;
    // Adds 1 for each change to scene 1. One is the start's own; a second would mean that the late
    // failure reloaded the scene under the player.
    for (auto& e : g().events()) playLoads += e.name == "scene" && e.fields["index"] == 1;
    EXPECT_EQ(playLoads, 1) << "no second load of the play scene";
}

TEST_F(AppOpenTest, AnAdLoadedAfterTheLoadingSceneIsKeptForTheNextReturn) {
    // The load ends at 7 s, after the 5 s bar has let the play scene in. The ad must not break
    // into play, yet must not be lost either.
    Start(AppOpen({true}, /*latency=*/7));
    g().Wait(8);
    EXPECT_EQ(Scene(), 1);
    EXPECT_EQ(Shows(), 0);
    EXPECT_TRUE(aoa().IsAdAvailable());
    BackgroundAndReturn();
    g().Wait(1);
    EXPECT_EQ(Shows(), 1);
}

// A return with no usable ad waits 2.2 s for a load.
class ResumeWait : public AppOpenTest,
                   public ::testing::WithParamInterface<std::pair<double, int>> {};

// The three tiers of the first open use up 3 latencies, and the fourth answer goes to the load
// begun by the return. At 1.0 s it beats the 2.2 s wait and is shown; at 2.5 s it comes too late,
// is kept, and the second return shows it at once.
TEST_P(ResumeWait, ShowsALoadThatComesInTimeAndKeepsOneThatComesLate) {
    Start(AppOpen({false, false, false, true}, GetParam().first, 3, /*throughLoading=*/false));
    g().Wait(3 * GetParam().first + 0.6);  // the first open found nothing
    BackgroundAndReturn();
    g().Wait(3);
    EXPECT_EQ(Shows(), GetParam().second);
    if (GetParam().second == 0) {
        EXPECT_TRUE(aoa().IsAdAvailable()) << "kept, not shown late";
        EXPECT_FALSE(aoa().OnProgressOpenAds());
        BackgroundAndReturn();
        g().Wait(1);
        EXPECT_EQ(Shows(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, ResumeWait,
                         ::testing::Values(std::make_pair(1.0, 1), std::make_pair(2.5, 0)));

TEST_F(AppOpenTest, TheResumeGuardStaysWhileAnAdIsOnScreen) {
    // The load comes 1.5 s into the wait; the ad is up past the wait's 2.2 s.
    Start(AppOpen({false, false, false, true, true}, 1.5, 5, /*throughLoading=*/false));
    g().Wait(5);
    BackgroundAndReturn();
    g().Wait(3);
    ASSERT_EQ(Shows(), 1);
    EXPECT_TRUE(aoa().OnProgressOpenAds()) << "the 2.2 s task leaves it while the ad shows";
    g().Wait(6);  // dismissed; the phone's resume at its close brings no second ad
    EXPECT_EQ(Shows(), 1);
    EXPECT_FALSE(aoa().OnProgressOpenAds());
}

TEST_F(AppOpenTest, NoAppOpenAdComesBackFromAMediationAd) {
    Start(AppOpen({false, false, false, true}, 1, 3, /*throughLoading=*/false));
    g().Wait(5);
    // Set by hand in place of a mediation ad being on screen. The timings are those of the case
    // above where a return does show its ad, so the flag alone explains the zero.
    AppOpenAdManager::ResumeFromAds = true;
    BackgroundAndReturn();
    g().Wait(3);
    EXPECT_EQ(Shows(), 0);
}

TEST_F(AppOpenTest, AnAdOlderThanFourHoursIsNotShown) {
    Start(AppOpen({true}, /*latency=*/7));
    g().Wait(8);
    ASSERT_TRUE(aoa().IsAdAvailable());
    // Moves the load time back just past the limit instead of running four hours of frames. The
    // first check, before this line, proves that nothing but the age makes the ad unusable.
    aoa().loadTime = engine::DateTime::UtcNow() - engine::TimeSpan::FromHours(4.01);
    EXPECT_FALSE(aoa().IsAdAvailable());
    EXPECT_FALSE(aoa().ShowAdIfAvailable(true));
    EXPECT_TRUE(aoa().WaitShowOpenAppFromPause()) << "a new wait starts";
}

TEST_F(AppOpenTest, AFirstOpenAdThatNeverClosesHoldsTheLoadingSceneOnlySoLong) {
    // An hour on screen stands for an ad whose close never arrives within the test.
    AdsSetup s = AppOpen({true}, 1, 3600);
    Start(s);
    g().Wait(30);
    EXPECT_EQ(Scene(), 0);
    // Waiting the full limit on top of the 30 s already passed puts the check beyond it whatever
    // its value, while the check before needs the limit to be longer than the ad's first half
    // minute.
    g().Wait(AppOpenAdManager::kFirstOpenHoldLimit);
    EXPECT_EQ(Scene(), 1);
    EXPECT_FALSE(aoa().WaitOpenAppClose());
}

}  // namespace ads_test
