// The ad facade and its mediation layer over the stand-in network: start-up, the banner, the
// interstitial, the reload back-off and what a hidden interstitial counts and sends.

#include "services/AdsFixture.h"

#include "base/CUtils.h"
#include "base/Const.h"
#include "engine/core/GameObject.h"

namespace ads_test {

// Drives the ad facade and its mediation layer over a simulated network, then checks the recorded
// network calls, ad events, log lines and stored counters. Some tests let game time run, so that
// loads, retries and shows happen by themselves. Others call the layer's On... callbacks directly,
// as the network would, to reach one outcome without waiting for it. Start with AllFill makes
// loads succeed, and a plain Start leaves them failing. Initialisation takes 0.1 s and a load
// about 1 s, which is why tests wait before they count.
TEST_F(AdsTest, TheBannerIsMadeOnceLoadedAndShownAtTheBottom) {
    Start({AllFill});
    g().Wait(3);
    EXPECT_TRUE(ads().IsBannerShowing);
    EXPECT_NE(engine::GameObject::Find("SimulatedBanner"), nullptr);
    const std::vector<std::string> banner = Steps("banner");
    ASSERT_GE(banner.size(), 3u);
    // Only the first three steps are compared, because more banner events may follow within the 3
    // s.
    EXPECT_EQ(std::vector<std::string>(banner.begin(), banner.begin() + 3),
              (std::vector<std::string>{"banner:load", "banner:loaded", "banner:show"}));
    EXPECT_EQ(net().CountCalls("CreateBanner"), 1);
}

TEST_F(AdsTest, ASecondInitAdsInTheFirstFrameRegistersTheCallbacksOnce) {
    Start({AllFill});
    ads().InitAds();  // as the back office's start-up does, in the same frame
    g().Wait(3);
    // Both InitAds calls add a handler, but the set-up behind it must run once. A second set of
    // callbacks or a second run would show as a repeated log line or another CreateBanner.
    EXPECT_EQ(net().CountCalls("AddInitializedHandler"), 2);
    EXPECT_EQ(net().CountCalls("SetBannerCallbacks"), 1);
    EXPECT_EQ(net().CountCalls("SetInterstitialCallbacks"), 1);
    EXPECT_EQ(net().CountCalls("CreateBanner"), 1);
    EXPECT_EQ(LogCount("MAx Init done"), 1);
    EXPECT_EQ(LogCount("[MAX] Banner Loaded"), 1);
}

TEST_F(AdsTest, AFailingBannerIsReloadedNeverMadeAgain) {
    Start();  // nothing fills
    // Retries come 5, 10 and 15 s after each failure, and each answer takes about 1 s, so the
    // third retry falls at about 33 s.
    g().Wait(40);
    EXPECT_EQ(net().CountCalls("CreateBanner"), 1);
    EXPECT_GE(net().CountCalls("LoadBanner"), 3);
    EXPECT_FALSE(ads().IsBannerShowing);
}

TEST_F(AdsTest, ABannerLoadedBelowLevelZeroIsHidden) {
    Start();
    g().Wait(1);
    // The level is lowered before the callback runs, because the callback decides between showing
    // and hiding from the level stored at that moment.
    Prefs::SetCurrentLevel(-1);
    max().OnBannerLoaded();
    EXPECT_FALSE(ads().IsBannerShowing);
    EXPECT_GE(net().CountCalls("HideBanner"), 1);
    EXPECT_TRUE(g().Logged("[ADS]  BANNER _ SHOW GET CALLED _ LEVEL < 0"));
}

// Failures (F) and successes (S) of one unit, and the reload delay after each failure.
struct BackOffCase {
    // Selects the unit: "banner", "interstitial", and anything else is run as rewarded. It also
    // becomes part of the test's name.
    const char* name;
    const char* sequence;
    // In seconds, with one entry for each F in the sequence and none for an S.
    std::vector<float> delays;
};

class BackOff : public AdsTest, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOff, GrowsToItsCapAndResetsAsTheUnitSays) {
    Start();
    g().Wait(3);  // the start-up's own loads have failed once: start from a fresh layer
    max().Init(&ads());
    const engine::sdk::AdError error{"NO_FILL", "none"};
    const std::string kind = GetParam().name;
    std::vector<float> seen;
    // No game time passes inside this loop, so a scheduled retry cannot fire and add a failure of
    // its own to the sequence.
    for (const char* c = GetParam().sequence; *c; ++c) {
        const bool fail = *c == 'F';
        if (kind == "banner") {
            fail ? max().OnBannerLoadFailed(error) : max().OnBannerLoaded();
            if (fail) seen.push_back(max().bannerReloadTimeOut());
        } else if (kind == "interstitial") {
            fail ? max().OnInterstitialLoadFailed(error) : max().OnInterstitialLoaded();
            if (fail) seen.push_back(max().intertitialsReloadTimeOut());
        } else {
            fail ? max().OnRewardedLoadFailed(error) : max().OnRewardedLoaded();
            if (fail) seen.push_back(max().rewardReloadTimeout());
        }
    }
    EXPECT_EQ(seen, GetParam().delays);
}

// Banner and interstitial delays grow by 5 s and fall back after a success, so FFFSF gives 5, 10,
// 15, 5; the interstitial stops at 30. The rewarded delay grows by 20 s up to 60 and is not reset
// by a success, so the failure after the S still gives 60. The index in the name keeps the two
// interstitial rows apart, since test names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Units, BackOff,
    ::testing::Values(BackOffCase{"banner", "FFFSF", {5, 10, 15, 5}},
                      BackOffCase{"interstitial", "FFFSF", {5, 10, 15, 5}},
                      BackOffCase{"interstitial", "FFFFFFFF", {5, 10, 15, 20, 25, 30, 30, 30}},
                      BackOffCase{"rewarded", "FFFFSF", {20, 40, 60, 60, 60}}),
    [](const auto& info) { return std::string(info.param.name) + std::to_string(info.index); });

TEST_F(AdsTest, AFailedLoadIsRetriedAfterItsDelay) {
    Start();
    g().Wait(1.2);  // the first interstitial load has failed: retry in 5 s
    const int loads = net().CountCalls("LoadInterstitial");
    // The load failed at about 1.1 s, so its retry is due at about 6.1 s. This wait ends at 5.7 s,
    // just before it, and the next at 6.7 s, just after it and before the retry's own answer.
    g().Wait(4.5);
    EXPECT_EQ(net().CountCalls("LoadInterstitial"), loads);
    g().Wait(1);
    EXPECT_EQ(net().CountCalls("LoadInterstitial"), loads + 1);
}

TEST_F(AdsTest, AnInterstitialCoversThenShowsThenCountsAndRaisesOpenedAndClosed) {
    Start({AllFill});
    g().Wait(3);
    EventCounter events;
    events.Listen(AdsController::InterstitialAdsOpened, "opened");
    events.Listen(AdsController::InterstitialAdsClosed, "closed");
    g().Wait(1.1);  // past the start-up's pacing stamp
    ASSERT_TRUE(CUtils::ShowInterstitialAd(""));
    EXPECT_FALSE(CUtils::ShowInterstitialAd("")) << "less than 1 s since the stamp";
    g().Wait(0.4);
    EXPECT_EQ(net().CountCalls("ShowInterstitial"), 0) << "the cover waits 0.5 s first";
    g().Wait(0.3);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(events.got, (std::vector<std::string>{"opened"})) << "raised at display";
    // The ad appears about 0.5 s after the request and stays for 5 s, so it is gone by about 5.5
    // s; the three waits add up to 6.7 s.
    g().Wait(6);
    EXPECT_EQ(events.got, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(user().TotalInterView(), 1);
    EXPECT_TRUE(g().Logged("[MAX] OnInterstitialHiddenEvent: isRewardBackup = False"));
    // Analytics is not initialised in this run, so the attempt to send shows only as this log
    // line.
    EXPECT_TRUE(g().Logged("[FIREBASE] Send event Monetize_interstitial_success error: not init"));
}

TEST_F(AdsTest, TheThirdHiddenInterstitialSendsInter3OnceForANewUser) {
    Start();
    Prefs::SetIsSendEventInter_3(false);
    // Starting from 1, the three closes bring the total to 2, 3 and 4. The event belongs to the
    // total of 3, which is the second close here, and the last close must not send it again. The
    // A/B push is logged on each close.
    user().SetTotalInterView(1);
    for (int i = 0; i < 3; ++i) max().OnInterstitialHidden();
    EXPECT_EQ(user().TotalInterView(), 4);
    EXPECT_EQ(LogCount("[FIREBASE] inter_3 = false -> error: not init"), 1);
    EXPECT_EQ(LogCount("[AB Test] PushABTest"), 3);
    EXPECT_TRUE(Prefs::IsSendEventInter_3());
}

TEST_F(AdsTest, ACloseWithoutSubscribersLeavesThePacingStampAlone) {
    Start();
    AdsController::InterstitialAdsClosed.Clear();
    // 1000 is a marker value: if the close wrote a new stamp with nobody subscribed, it would be
    // replaced.
    CUtils::SetActionTime(Const::ACTION_ADS_INTER, 1000);
    max().OnInterstitialHidden();
    EXPECT_EQ(CUtils::GetActionTime(Const::ACTION_ADS_INTER), 1000);
}

TEST_F(AdsTest, ADisplayFailureBetweenLevelsLoadsTheNextLevel) {
    Start();
    ASSERT_TRUE(g().WaitFor("level", 5));
    // Puts the game in the state of having an interstitial up between two levels. A failed display
    // is not followed by a close, so the failure callback itself has to move the game on.
    MainController::Instance()->_hasInterstital = true;
    const int levels = g().Count("level");
    max().OnInterstitialDisplayFailed({"AD_DISPLAY_FAILED", "broken"});
    g().Frames(3);
    EXPECT_EQ(g().Count("level"), levels + 1);
    EXPECT_TRUE(g().Logged(
        "[MAX] OnInterstitialAdFailedToDisplayEvent codeError=AD_DISPLAY_FAILED error: broken"));
}

TEST_F(AdsTest, ClicksAreCounted) {
    Start({AllFill});
    g().Wait(3);
    // One interstitial click against two rewarded ones, so that counters mixed up with each other
    // would give wrong totals.
    max().OnInterstitialClicked();
    max().OnRewardedClicked();
    max().OnRewardedClicked();
    EXPECT_EQ(user().TotalInterClick(), 1);
    EXPECT_EQ(user().TotalClickAdsReward(), 2);
}

TEST_F(AdsTest, NoKeyOrUnitIdReachesALogLineOrAnEvent) {
    const std::string key(86, 'K');
    const nlohmann::json settings = {
        {"ads_sdk_key", key},
        {"ads_unit_banner", "b0b0b0b0b0b0b0b0"},
        {"ads_unit_interstitial", "1111aaaa1111aaaa"},
        {"ads_unit_rewarded", "2222bbbb2222bbbb"},
        {"app_open_unit_tier1", "tier-one-unit-id-of-38-characters-xxxx"},
        {"app_open_unit_tier2", "tier-two-unit-id-of-38-characters-xxxx"},
        {"app_open_unit_tier3", "tier-3rd-unit-id-of-38-characters-xxxx"}};
    // App-open ads and the loading scene are switched on as well, so that all four formats get
    // their turn during the waits below.
    Start({AllFill, /*appOpen=*/true, /*throughLoading=*/true, 3, settings, nullptr});
    g().Wait(8);
    g().Wait(1.1);
    CUtils::ShowInterstitialAd("");
    // Covers the 0.5 s delay and the 5 s show, so the interstitial is closed before the rewarded
    // video is asked for.
    g().Wait(7);
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    g().Wait(7);
    EXPECT_EQ(net().calls().front().name, "AddInitializedHandler");
    // Guards against an empty pass: if the key had never been handed over, or no app-open ad had
    // run, finding no trace of their values would prove nothing.
    bool keyUsed = false;
    for (auto& c : net().calls()) keyUsed |= c.name == "SetSdkKey" && c.unit == key;
    EXPECT_TRUE(keyUsed) << "the key does reach the network";
    ASSERT_FALSE(Steps("app_open").empty());
    for (const auto& [name, value] : settings.items()) {
        const std::string secret = value.get<std::string>();
        for (auto& l : g().log().lines())
            EXPECT_EQ(l.text.find(secret), std::string::npos) << name << " in: " << l.text;
        // The whole event is searched as JSON text, so a value is found under whatever field it
        // was put.
        for (auto& e : g().events())
            EXPECT_EQ(e.fields.dump().find(secret), std::string::npos) << name << " in an event";
    }
}

}  // namespace ads_test
