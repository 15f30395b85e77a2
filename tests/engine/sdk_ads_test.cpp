// The ad stand-ins answer as the real networks do: later, in due order, through weak handles,
// from a random stream of their own.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/sdk/SimulatedAds.h"

using namespace engine;
using namespace engine::sdk;
using Format = SimulatedMediation::Format;

namespace {

// Writes every callback it gets as one word.
struct Recorder : BannerCallbacks, InterstitialCallbacks, RewardedCallbacks {
    // All three formats write here in the order the callbacks arrive. Interstitial and rewarded
    // ads use the same words, so a test that mixed them could not tell them apart; banner words
    // have a prefix.
    std::vector<std::string> got;
    void OnBannerLoaded() override { got.push_back("banner_loaded"); }
    void OnBannerLoadFailed(const AdError& e) override {
        got.push_back("banner_failed:" + e.codeName);
    }
    void OnBannerClicked() override { got.push_back("banner_clicked"); }
    void OnBannerExpanded() override {}
    void OnBannerCollapsed() override {}
    void OnBannerRevenuePaid() override {}
    void OnInterstitialLoaded() override { got.push_back("loaded"); }
    void OnInterstitialLoadFailed(const AdError& e) override {
        got.push_back("failed:" + e.codeName);
    }
    void OnInterstitialDisplayed() override { got.push_back("displayed"); }
    void OnInterstitialClicked() override { got.push_back("clicked"); }
    void OnInterstitialHidden() override { got.push_back("hidden"); }
    void OnInterstitialDisplayFailed(const AdError& e) override {
        got.push_back("display_failed:" + e.codeName);
    }
    void OnRewardedLoaded() override { got.push_back("loaded"); }
    void OnRewardedLoadFailed(const AdError& e) override { got.push_back("failed:" + e.codeName); }
    void OnRewardedDisplayed() override { got.push_back("displayed"); }
    void OnRewardedClicked() override { got.push_back("clicked"); }
    void OnRewardedRevenuePaid() override {}
    void OnRewardedHidden() override { got.push_back("hidden"); }
    void OnRewardedDisplayFailed(const AdError& e) override {
        got.push_back("display_failed:" + e.codeName);
    }
    void OnRewardedReceivedReward(const std::string&, int) override { got.push_back("reward"); }
};

// Notes the app's pauses in the same list, so their order against the callbacks shows.
struct PauseProbe : Script {
    // Stays null until the test sets it, and a pause that comes earlier is not noted.
    std::vector<std::string>* into = nullptr;
    void OnApplicationPause(bool paused) override {
        if (into) into->push_back(paused ? "pause" : "resume");
    }
};

// A simulated network with its owner object and recorder, run on a clock that the test moves by
// hand. The order of the members matters: the world must exist before the owner is created in it,
// and on destruction Net lets go of the ads before the recorder they call.
struct Net {
    World world;
    GameObject* owner;
    Recorder rec;
    std::shared_ptr<SimulatedMediation> ads;
    double now = 0;

    explicit Net(SimulatedAdsConfig c = {}) {
        owner = GameObject::Create("AdOwner");
        // The start delay and the load latency of all three formats are overwritten here, so a
        // test that sets other values in its config has no effect on them.
        c.initSeconds = 0;
        for (AdFormatKnobs* k : {&c.banner, &c.interstitial, &c.rewarded}) k->loadLatency = 1;
        ads = std::make_shared<SimulatedMediation>(c);
        ads->SetBannerCallbacks(owner, &rec);
        ads->SetInterstitialCallbacks(owner, &rec);
        ads->SetRewardedCallbacks(owner, &rec);
    }
    // Pumps every quarter second up to and including t. Until(1) on a new Net pumps 0, 0.25, 0.5,
    // 0.75 and 1 and leaves now at 1.25, one step past the last pump, so a second Until(1) does
    // nothing. The small tolerance keeps the last step from being lost to rounding.
    void Until(double t) {
        for (; now <= t + 1e-9; now += 0.25) ads->Pump(now);
    }
};

// Shortens the full-screen ads to two seconds, so a show begun by one Until is over a few steps
// later. The fill rate stays at its default.
SimulatedAdsConfig Filling(AdUserAction action = AdUserAction::Watch) {
    SimulatedAdsConfig c;
    c.rewarded.action = action;
    c.rewarded.showSeconds = 2;
    c.interstitial.showSeconds = 2;
    return c;
}

}  // namespace

TEST(SimulatedAds, AnswersNeverComeInsideTheCallAndCountLatencyFromIt) {
    Net n(Filling());
    n.ads->Pump(0);
    n.ads->LoadInterstitial("unit");
    EXPECT_TRUE(n.rec.got.empty()) << "nothing inside the call";
    // Pumped by hand, because 0.9 is not on the quarter-second grid of Until and shows that the
    // answer does not come early.
    n.ads->Pump(0.9);
    EXPECT_TRUE(n.rec.got.empty()) << "not before the latency";
    n.ads->Pump(1.0);
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"loaded"}));
    EXPECT_TRUE(n.ads->IsInterstitialReady("unit"));

    // The ad is used up within the call, although its "displayed" waits for a later pump. A caller
    // that checks readiness right after showing already gets false.
    n.ads->ShowInterstitial("unit");
    EXPECT_EQ(n.rec.got.size(), 1u) << "the display comes on the next frame";
    EXPECT_FALSE(n.ads->IsInterstitialReady("unit")) << "a shown ad is used up";
}

TEST(SimulatedAds, FillRateDecidesAndQueuedFillsComeFirst) {
    struct Case {
        // The rates are 0 and 1, so chance plays no part in the result. The last two rows show a
        // queued outcome overruling the rate in both directions.
        double fill;
        std::vector<bool> queued;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {1, {}, {"loaded"}},
        {0, {}, {"failed:NO_FILL"}},
        {1, {false}, {"failed:NO_FILL"}},
        {0, {true}, {"loaded"}},
    };
    for (const Case& c : cases) {
        SimulatedAdsConfig cfg;
        cfg.rewarded.fillRate = c.fill;
        Net n(cfg);
        n.ads->QueueFills(Format::Rewarded, c.queued);
        n.ads->LoadRewardedAd("unit");
        n.Until(1);
        EXPECT_EQ(n.rec.got, c.expected) << "fill " << c.fill;
    }
}

// How the simulated player's action shapes what a rewarded ad reports.
class RewardOrder
    : public ::testing::TestWithParam<std::pair<AdUserAction, std::vector<std::string>>> {};

// In each list below the pause comes before "displayed" and the resume right before "hidden". The
// action decides whether there is a reward and on which side of the closing it falls, so a game
// cannot count on having the reward when the ad hides.
TEST_P(RewardOrder, FollowsThePlayersAction) {
    Net n(Filling(GetParam().first));
    std::vector<std::string>& got = n.rec.got;
    auto* probe = GameObject::Create("Probe")->AddComponent<PauseProbe>();
    probe->into = &got;
    n.ads->LoadRewardedAd("unit");
    n.Until(1);
    // Drops the "loaded" word, so the list begins with the show.
    got.clear();
    n.ads->ShowRewardedAd("unit");
    n.Until(5);
    EXPECT_EQ(got, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RewardOrder,
    ::testing::Values(
        std::make_pair(AdUserAction::Watch, std::vector<std::string>{"pause", "displayed", "reward",
                                                                     "resume", "hidden"}),
        std::make_pair(AdUserAction::HideFirst,
                       std::vector<std::string>{"pause", "displayed", "resume", "hidden",
                                                "reward"}),
        std::make_pair(AdUserAction::CloseEarly,
                       std::vector<std::string>{"pause", "displayed", "resume", "hidden"}),
        // No player in a headless run: the ad closes itself after its countdown.
        std::make_pair(AdUserAction::Manual,
                       std::vector<std::string>{"pause", "displayed", "reward", "resume",
                                                "hidden"})));

TEST(SimulatedAds, TheCloseButtonEndsAnAdEarlyWithoutAReward) {
    SimulatedAdsConfig c = Filling(AdUserAction::Manual);
    // With a window there is someone to press the button, so a manual ad stays up until Close.
    // Without one it closes itself, as the Manual row above shows.
    c.window = true;
    Net n(c);
    n.ads->LoadRewardedAd("unit");
    n.Until(1);
    n.ads->ShowRewardedAd("unit");
    // The ad has been up for well under its two seconds, so closing it now earns nothing.
    n.Until(1.5);
    ASSERT_TRUE(n.ads->showing());
    // Close reports "hidden" within the call, unlike loading and showing: no pump comes before the
    // check.
    n.ads->Close();
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"loaded", "displayed", "hidden"}));

    // Watched to the end, it waits for the player, reward first.
    n.ads->LoadRewardedAd("unit");
    n.Until(3);
    n.rec.got.clear();
    n.ads->ShowRewardedAd("unit");
    // Far past the countdown, "reward" has come but "hidden" has not, because the ad still waits
    // for Close.
    n.Until(10);
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"displayed", "reward"}));
    n.ads->Close();
    EXPECT_EQ(n.rec.got.back(), "hidden");
}

TEST(SimulatedAds, AStaleAdIsNoLongerReadyAndReloadsByItself) {
    SimulatedAdsConfig c;
    // The ad is loaded at 1 and goes stale at 11. The reload takes the usual second, so a new one
    // is there by 12, and the check at 12.5 finds it.
    c.interstitial.expirySeconds = 10;
    Net n(c);
    n.ads->LoadInterstitial("unit");
    n.Until(5);
    EXPECT_TRUE(n.ads->IsInterstitialReady("unit"));
    n.Until(11);
    EXPECT_FALSE(n.ads->IsInterstitialReady("unit"));
    n.Until(12.5);
    EXPECT_TRUE(n.ads->IsInterstitialReady("unit"));
    // Going stale is not reported by itself; the second "loaded" is the one sign of it.
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"loaded", "loaded"}));
}

TEST(SimulatedAds, ShowingWithoutAnAdOrWithAFailedDisplayReportsTheFailure) {
    SimulatedAdsConfig c;
    c.interstitial.displayFailureRate = 1;
    Net n(c);
    n.ads->ShowInterstitial("unit");
    // Pumps once at time 0, which is enough for the answer to a show without an ad.
    n.Until(0);
    n.ads->LoadInterstitial("unit");
    n.Until(1);
    n.ads->ShowInterstitial("unit");
    n.Until(2);
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"display_failed:AD_NOT_READY", "loaded",
                                                   "display_failed:AD_DISPLAY_FAILED"}));
}

TEST(SimulatedAds, CallbacksOfADestroyedOwnerAreDropped) {
    Net n(Filling());
    n.ads->LoadInterstitial("unit");
    // The load is still pending here. The recorder itself lives on, so an empty list means the
    // callback was dropped because of its owner and not because nobody could receive it.
    n.world.DestroyImmediate(n.owner);
    n.Until(2);
    EXPECT_TRUE(n.rec.got.empty());
}

TEST(SimulatedAds, ClicksGoToWhatIsOnScreen) {
    Net n(Filling());
    // The early click is not kept for later: the list below holds a single "clicked", from the one
    // made during the show.
    n.ads->InjectClick(Format::Interstitial);  // nothing shows: dropped
    n.ads->LoadInterstitial("unit");
    n.Until(1);
    n.ads->ShowInterstitial("unit");
    n.Until(1.5);
    n.ads->InjectClick(Format::Interstitial);
    n.ads->InjectClick(Format::Banner);
    // One step delivers the clicks while the two-second ad is still up, so no "hidden" follows
    // them.
    n.Until(1.75);
    EXPECT_EQ(n.rec.got,
              (std::vector<std::string>{"loaded", "displayed", "clicked", "banner_clicked"}));
}

TEST(SimulatedAds, ASeedRepeatsARunAndTheGamesStreamIsUntouched) {
    // Each run builds a new Net, so two runs with one seed begin from the same state. The result
    // is the whole list of callbacks, which shows the fills in their order.
    auto run = [](uint32_t seed) {
        SimulatedAdsConfig c;
        c.seed = seed;
        c.interstitial.fillRate = 0.5;
        c.interstitial.loadLatency = 1;
        Net n(c);
        for (int i = 0; i < 24; ++i) {
            n.ads->LoadInterstitial("unit");
            // now is one step past the last pump, so this pumps five times over a full second,
            // enough for the load to be answered.
            n.Until(n.now + 1);
            if (n.ads->IsInterstitialReady("unit")) {
                n.ads->ShowInterstitial("unit");
                n.Until(n.now + 6);
            }
        }
        return n.rec.got;
    };
    RandomScope scope(1);
    // The inner scope reads the first value of seed 1 and then gives the outer scope its stream
    // back, still unread. Had the ads drawn from that stream even once, the last check would meet
    // a later value.
    const float first = [] {
        RandomScope again(1);
        return Random::value();
    }();
    EXPECT_EQ(run(7), run(7));
    // With half the loads filled at random over 24 rounds, two seeds are very unlikely to give the
    // same list.
    EXPECT_NE(run(7), run(8));
    EXPECT_EQ(Random::value(), first) << "the game's seed-1 sequence goes on as if no ad ran";
}

TEST(SimulatedAds, CreatingABannerLoadsItAndItShowsOnlyOnceLoadedAndAsked) {
    Net n(Filling());
    n.ads->CreateBanner("b", BannerPosition::BottomCenter);
    // Asking before the load is done is remembered: the banner appears once it has loaded, without
    // a second ShowBanner.
    n.ads->ShowBanner("b");
    EXPECT_EQ(GameObject::Find("SimulatedBanner"), nullptr) << "nothing loaded yet";
    n.Until(1);
    EXPECT_NE(GameObject::Find("SimulatedBanner"), nullptr);
    // Hiding works within the call, so no pump is needed before the banner can no longer be found.
    n.ads->HideBanner("b");
    EXPECT_EQ(GameObject::Find("SimulatedBanner"), nullptr);
    EXPECT_EQ(n.rec.got, (std::vector<std::string>{"banner_loaded"}));
}
