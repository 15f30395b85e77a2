// Rewarded videos: the request, the wait for a load, the interstitial backup, the events the
// shell grants on, and the rewarded buttons in front of them.

#include "services/AdsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "services/ConfigController.h"
#include "services/RewardedButton.h"

namespace ads_test {

namespace {
void RewardedOnly(SimulatedAdsConfig& c) { c.rewarded.fillRate = 1; }
void InterstitialOnly(SimulatedAdsConfig& c) { c.interstitial.fillRate = 1; }

// Hooks four events to `e`, which writes their words down in the order they are raised. Callers
// read `e.got`; the returned vector is always empty. Call it before the show, since "opened" may
// come during that call.
std::vector<std::string> RewardedEventsOf(EventCounter& e) {
    e.Listen(AdsController::RewardedVideoAdsOpened, "opened");
    e.Listen(AdsController::RewardedVideoAdsRewardedUser, "rewarded");
    e.Listen(AdsController::RewardedVideoAdsRewardedUserByInterBackUp, "backup");
    e.Listen(AdsController::RewardedVideoAdsClosed, "closed");
    return {};
}
}  // namespace

// What the shell sees of one hint video, and whether it grants it, by the player's action.
struct RewardCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters and
    // digits, as GoogleTest demands.
    const char* name;
    engine::sdk::AdUserAction action;
    // Compared as a whole list, so order and repeats count, not just which events came.
    std::vector<std::string> events;
    // 1 or 0. The test checks it twice: against the stored view counter and against the number of
    // grant lines in the log.
    int granted;
};

class RewardedVideo : public AdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardedVideo, RaisesTheEventsOfTheAdAndIsGrantedOnceAtMost) {
    const RewardCase& c = GetParam();
    Start({[&c](SimulatedAdsConfig& cfg) {
        cfg.rewarded.fillRate = 1;
        cfg.rewarded.action = c.action;
    }});
    // Gives the first load time to finish; a show without a loaded video would take the waiting
    // path instead.
    g().Wait(2);
    EventCounter events;
    RewardedEventsOf(events);
    // The purpose has to be set before the show: the grant acts on the type held here, and the log
    // line checked below names it.
    ConfigController::instance->SetVideoRewardType(VideoRewardType::HINT_GAME);
    MainController::Instance()->ResetReward();
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    // Checked before any frame runs: the show call itself must set the flag, because the app may
    // be paused as soon as the ad covers it, and the return must not bring an app-open ad on top.
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    g().Wait(8);
    EXPECT_EQ(events.got, c.events);
    EXPECT_EQ(user().TotalViewReward(), c.granted);
    EXPECT_EQ(LogCount("[ADS] ExcuteReward: HINT_GAME"), c.granted);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    EXPECT_EQ(user().TotalInterView(), 0) << "a rewarded view is no interstitial view";
}

// With HideFirst the close comes before the reward and the grant must still be made; with
// CloseEarly the close comes alone and nothing may be granted. So "closed" by itself says nothing
// about the reward, and a shell that settled the matter at the close would fail the second case.
INSTANTIATE_TEST_SUITE_P(
    Actions, RewardedVideo,
    ::testing::Values(
        RewardCase{
            "watched", engine::sdk::AdUserAction::Watch, {"opened", "rewarded", "closed"}, 1},
        RewardCase{"hiddenFirst",
                   engine::sdk::AdUserAction::HideFirst,
                   {"opened", "closed", "rewarded"},
                   1},
        RewardCase{"closedEarly", engine::sdk::AdUserAction::CloseEarly, {"opened", "closed"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, AReadyInterstitialStandsInForAMissingRewardedVideo) {
    Start({InterstitialOnly});
    g().Wait(2);
    EventCounter events;
    RewardedEventsOf(events);
    ConfigController::instance->SetVideoRewardType(VideoRewardType::HINT_GAME);
    MainController::Instance()->ResetReward();
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    EXPECT_TRUE(max().rewardBackup());
    EXPECT_TRUE(g().Logged("[MAX] ShowIntertitial: placementName=zuq_is_rwbackup"));
    g().Wait(8);
    // "backup" takes the place of both "opened" and "rewarded": the listeners get a single event
    // for the grant, then the close.
    EXPECT_EQ(events.got, (std::vector<std::string>{"backup", "closed"}));
    EXPECT_EQ(user().TotalInterView(), 1);
    EXPECT_EQ(user().TotalViewReward(), 1) << "granted once, by the shell";
    EXPECT_FALSE(max().rewardBackup());
}

TEST_F(AdsTest, ARewardedVideoThatLoadsDuringTheWaitShowsAtOnce) {
    // Started without any fill, so the show below finds neither a video nor an interstitial and
    // has to wait.
    Start();
    g().Wait(2);
    EventCounter events;
    RewardedEventsOf(events);
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    EXPECT_TRUE(ads().OnWaitVideoReward);
    // The latency and the queued fill must be in place before the request, which picks them up.
    // The load then ends 3 s later, well inside the seven-second wait.
    net().knobs(Format::Rewarded).loadLatency = 3;
    net().QueueFills(Format::Rewarded, {true});
    max().RequestRewardedVideo();
    // 0.2 s past the load: the video must open by itself, without a second call to show it.
    g().Wait(3.2);
    EXPECT_FALSE(ads().OnWaitVideoReward);
    EXPECT_EQ(events.got, (std::vector<std::string>{"opened"}));
    // Brings the time since the show to 9.2 s, past the 7 s at which the wait's task runs. Since
    // the wait was already over, that task must not show the toast.
    g().Wait(6);
    EXPECT_FALSE(g().Logged("[Toast] Ad unavailable"));
    EXPECT_EQ(g().Find("text:Ad unavailable"), nullptr) << "the wait's task does nothing";
}

// With the first request at 0 s and the second at 4 s, their tasks fall due at 7 s and 11 s. The
// checks at 7.2 s and 11.2 s lie just after each, so a task that ended whichever wait was running
// would fail the first check.
TEST_F(AdsTest, EachWaitForALoadEndsSevenSecondsAfterItsOwnRequest) {
    Start();
    g().Wait(2);
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    g().Wait(4);
    ads().ShowRewardBasedVideo("zuq_rw_shop");
    // The later request replaces the placement, so a video that loads now would be shown for the
    // shop.
    EXPECT_EQ(max().curPlacementNameReward(), "zuq_rw_shop");
    g().Wait(3.2);
    EXPECT_TRUE(ads().OnWaitVideoReward) << "the first request's task leaves the second wait";
    g().Wait(4);
    EXPECT_FALSE(ads().OnWaitVideoReward);
    engine::GameObject* toast = g().Find("text:Ad unavailable");
    EXPECT_TRUE(toast && toast->activeInHierarchy());
}

// Here the video loads and then fails on display, a different path from the missing video above.
// The listeners must not notice: they get the same two events, and no "opened" from the ad that
// failed.
TEST_F(AdsTest, ARewardedDisplayFailureFallsBackToAReadyInterstitial) {
    Start({[](SimulatedAdsConfig& c) {
        c.rewarded.fillRate = 1;
        c.rewarded.displayFailureRate = 1;
        c.interstitial.fillRate = 1;
    }});
    g().Wait(2);
    EventCounter events;
    RewardedEventsOf(events);
    ads().ShowRewardBasedVideo("zuq_rw_ingame");
    g().Wait(8);
    EXPECT_EQ(events.got, (std::vector<std::string>{"backup", "closed"}));
    EXPECT_TRUE(g().Logged("[MAX] OnRewardedAdFailedToDisplayEvent codeError= AD_DISPLAY_FAILED"));
}

// The placement of each purpose; the bonus-reward and pop-up purposes ask for nothing here.
class ButtonPlacement
    : public AdsTest,
      public ::testing::WithParamInterface<std::pair<VideoRewardType, std::string>> {};

TEST_P(ButtonPlacement, AClickAsksForThePurposesPlacement) {
    Start({RewardedOnly});
    g().Wait(2);
    // A bare button with no content object; the click has to work without one.
    auto* button = engine::GameObject::Create("Btn")->AddComponent<RewardedButton>();
    button->videoRewardType = GetParam().first;
    button->OnClick();
    // Holds for each purpose, also for the two without a placement: the click records the type
    // before it matters whether a video is asked for.
    EXPECT_EQ(ConfigController::instance->VideoRewardType(), GetParam().first);
    const std::string placement = GetParam().second;
    EXPECT_EQ(RewardedButton::PlacementOf(GetParam().first), placement);
    if (placement.empty())
        EXPECT_FALSE(g().Logged("[ADS] Reward Show:"));
    else
        EXPECT_TRUE(g().Logged("[ADS] Reward Show: placementName= " + placement));
}

// IN_GAME and HINT_GAME share a placement, so the placement can't tell what to grant; the type
// recorded by the click does. An empty string means that the click must not reach the show call at
// all.
INSTANTIATE_TEST_SUITE_P(
    Purposes, ButtonPlacement,
    ::testing::Values(std::make_pair(VideoRewardType::IN_GAME, "zuq_rw_ingame"),
                      std::make_pair(VideoRewardType::HINT_GAME, "zuq_rw_ingame"),
                      std::make_pair(VideoRewardType::SPIN, "zuq_rw_spin"),
                      std::make_pair(VideoRewardType::DAILY_REWARD, "zuq_rw_daily"),
                      std::make_pair(VideoRewardType::COME_BACK, "zuq_rw_comeback"),
                      std::make_pair(VideoRewardType::END_LEVEL, "zuq_rw_endlevel"),
                      std::make_pair(VideoRewardType::WATCH_VIDEO, "zuq_rw_shop"),
                      std::make_pair(VideoRewardType::IN_GAME_REWARD_EXTRA, "zuq_rw_popupreward"),
                      std::make_pair(VideoRewardType::END_GAME_BONUS_REWARD, ""),
                      std::make_pair(VideoRewardType::POP_UP, ""),
                      std::make_pair(VideoRewardType::REWARDED_PICTURE, "zuq_rw_picture"),
                      std::make_pair(VideoRewardType::PASS_LEVEL, "zuq_rw_passlevel"),
                      std::make_pair(VideoRewardType::PLAY_MORE, "zuq_rw_playmore"),
                      std::make_pair(VideoRewardType::SPECIAL_LEVEL, "zuq_rw_speciallevel")));

TEST_F(AdsTest, AButtonWithoutInternetShowsTheToastAndAsksNothing) {
    Start({RewardedOnly});
    g().Wait(2);
    auto* button = engine::GameObject::Create("Btn")->AddComponent<RewardedButton>();
    button->videoRewardType = VideoRewardType::SPIN;
    // Set just around the click and put back at once, because the input state is shared and would
    // otherwise stay offline for whatever runs next.
    engine::Input::state().SetInternetReachability(engine::NetworkReachability::NotReachable);
    button->OnClick();
    engine::Input::state().SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    g().Frames(1);
    // The purpose is recorded even though no video follows, so a stored type is no proof that an
    // ad was asked for.
    EXPECT_EQ(ConfigController::instance->VideoRewardType(), VideoRewardType::SPIN);
    EXPECT_FALSE(g().Logged("[ADS] Reward Show:"));
    EXPECT_NE(g().Find("text:Check your internet connection and try again"), nullptr);
}

TEST_F(AdsTest, AButtonsContentHidesDuringItsVideoAndComesBackOnlyWhileEnabled) {
    Start({RewardedOnly});
    g().Wait(2);
    engine::GameObject* go = engine::GameObject::Create("Btn");
    engine::GameObject* content = engine::GameObject::Create("Content", go->transform());
    auto* button = go->AddComponent<RewardedButton>();
    button->content = content;
    // Sets the starting state: an enabled button with its purpose's video available shows its
    // content.
    button->UpdateButton();
    EXPECT_TRUE(content->activeSelf());
    button->OnClick();
    EXPECT_FALSE(content->activeSelf());
    g().Wait(8);
    EXPECT_TRUE(content->activeSelf()) << "back when the video ends";

    g().Wait(1.5);  // the next rewarded ad has loaded
    button->OnClick();
    // Disabled while the video is still running, so the refresh at its end meets a disabled button
    // and must leave the content hidden.
    button->SetEnabled(false);
    g().Wait(8);
    EXPECT_FALSE(content->activeSelf()) << "a disabled button refreshes nothing";
}

}  // namespace ads_test
