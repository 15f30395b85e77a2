// Ads as a player meets them, played from scripts through the runner's own steps.

#include "services/AdsFixture.h"

#include <sstream>

#include "engine/input/Input.h"

namespace ads_test {

class AdScripts : public AdsTest {
protected:
    // Runs the script to its end or its first failing step. The failure is reported here with the
    // runner's own message, so callers may ignore the result; the checks after the call then still
    // run.
    bool Play(const std::string& script) {
        std::istringstream in(script);
        bool ok = g().Play(in);
        EXPECT_TRUE(ok) << g().failure();
        return ok;
    }
    // Counts the ad steps equal to `step` in full; "rewarded:show" doesn't match a longer name. It
    // is not the harness's `g().Count`, which counts the game's own events.
    int Count(const std::string& step) const {
        const std::vector<std::string> s = Steps();
        return static_cast<int>(std::count(s.begin(), s.end(), step));
    }
};

TEST_F(AdScripts, AHintBoughtWithARewardedVideoIsGrantedOnce) {
    Start({AllFill});
    Play(R"({"wait": 2}
{"tap": "name:BtnHint"}
{"wait": 9}
)");
    EXPECT_EQ(Count("rewarded:show"), 1);
    EXPECT_EQ(Count("rewarded:reward"), 1);
    EXPECT_EQ(Count("rewarded:hidden"), 1);
    EXPECT_EQ(LogCount("[ADS] ExcuteReward: HINT_GAME"), 1);
    EXPECT_EQ(user().TotalViewReward(), 1);
    EXPECT_TRUE(LevelManager::Instance->isShowHint);
}

TEST_F(AdScripts, AReloadBringsItsInterstitialAndThePlayGoesOn) {
    Start({AllFill});
    // The "expect" step waits up to 2 s for the reload before the script goes on. The second hint
    // tap comes after the interstitial has gone, so its grant shows that no ad layer is left over
    // the level.
    Play(R"({"wait": 2}
{"tap": "name:BtnReload"}
{"expect": "reload", "timeout": 2}
{"wait": 8}
{"tap": "name:BtnHint"}
{"wait": 8}
)");
    EXPECT_EQ(Count("interstitial:displayed"), 1);
    EXPECT_EQ(Count("interstitial:hidden"), 1);
    EXPECT_EQ(user().TotalInterView(), 1);
    EXPECT_EQ(LogCount("[ADS] ExcuteReward: HINT_GAME"), 1) << "the level still takes touches";
}

TEST_F(AdScripts, TheAdViewTakesEveryTouchAndItsCloseButtonEndsIt) {
    Start({[](SimulatedAdsConfig& c) {
        AllFill(c);
        // Overrides the common setup after it has run. With 30 s the video can't end by itself
        // within this script of a few seconds, so the "hidden" counted below must come from the
        // tap on the close button.
        c.rewarded.showSeconds = 30;
    }});
    Play(R"({"wait": 2}
{"tap": "name:BtnHint"}
{"wait": 1}
{"tap": "name:BtnReload"}
{"wait": 1}
{"tap": "name:AdClose"}
{"wait": 1}
)");
    EXPECT_EQ(g().Count("reload"), 0) << "the ad covered the reload button";
    EXPECT_EQ(Count("rewarded:hidden"), 1);
    EXPECT_EQ(Count("rewarded:reward"), 0) << "closed early: no reward";
    // Searches for the line without a purpose, so a grant of any type would be caught, not just a
    // hint.
    EXPECT_EQ(LogCount("[ADS] ExcuteReward"), 0);
}

TEST_F(AdScripts, OfflineTheHintButtonAsksForNoVideo) {
    Start({AllFill});
    // The script goes back online at its end, both to leave the shared state as it was and to let
    // the last check see that the step took effect.
    Play(R"({"wait": 2}
{"network": "offline"}
{"tap": "name:BtnHint"}
{"wait": 1}
{"network": "online"}
)");
    EXPECT_EQ(Count("rewarded:show"), 0);
    EXPECT_EQ(g().Count("toast"), 1);
    EXPECT_EQ(engine::Input::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(AdScripts, AReturnFromTheBackgroundBringsAnAppOpenAd) {
    // Filled in by hand, since the app-open flag is needed besides the fill rates; `Start` must
    // get both.
    AdsSetup s;
    s.appOpen = true;
    s.ads = AllFill;
    Start(s);
    Play(R"({"wait": 3}
{"background": 2}
{"wait": 1}
)");
    EXPECT_EQ(Count("app_open:displayed"), 1);
}

}  // namespace ads_test
