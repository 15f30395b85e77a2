// The in-level x2 offer: idle detection, the store-level gate, the countdown and its stops.

#include "services/AdsFixture.h"

#include "engine/anim/Animator.h"
#include "ui/DoubleRewardController.h"

namespace ads_test {

class DoubleReward : public AdsTest {
protected:
    // Usable after `Start` has built the scene, since it follows the instance without a check.
    DoubleRewardController& x2() { return *DoubleRewardController::Instance; }
    engine::GameObject* button() { return x2()._reward_X2.get(); }
    // 1 is a full bar, 0 a countdown that has run out.
    float fill() { return x2()._imageProgress->fillAmount(); }
};

TEST_F(DoubleReward, BelowStoreLevelFiveTheOfferPutsItselfAway) {
    AdsSetup s;
    s.store = 4;
    Start(s);
    // Half a second past the idle time that brings the button at level 6, so its absence is due to
    // the store level and not to a short wait.
    g().Wait(5.5);
    EXPECT_FALSE(x2().gameObject()->activeSelf());
    EXPECT_FALSE(button()->activeSelf());
}

TEST_F(DoubleReward, FiveIdleSecondsBringTheButtonAndItsTenSecondCountdown) {
    AdsSetup s;
    s.store = 6;
    Start(s);
    g().Wait(4);
    EXPECT_FALSE(button()->activeSelf());
    // 5.1 s in all, just past the five idle seconds; the check before it, at 4 s, shows that the
    // button didn't come early.
    g().Wait(1.1);
    ASSERT_TRUE(button()->activeSelf());
    EXPECT_TRUE(x2().IsShowDoubleRewardInThisLevel);
    std::vector<float> fills;
    for (int i = 0; i < 3; ++i) {
        g().Wait(1);
        fills.push_back(fill());
    }
    EXPECT_NEAR(button()->transform()->localScale().x, 1, 0.01) << "the showing clip has run";
    // A second takes a tenth off the bar. The tolerance of 0.011 is a little over a tenth of a
    // second, about the time the button may already have been up when the readings began.
    EXPECT_NEAR(fills[0], 0.9f, 0.011f);
    EXPECT_NEAR(fills[1], 0.8f, 0.011f);
    EXPECT_NEAR(fills[2], 0.7f, 0.011f);
    // 10.5 s after the button was seen, so the ten seconds are over and the hiding clip has begun.
    g().Wait(7.5);
    EXPECT_EQ(fill(), 0);
    EXPECT_EQ(x2()._rewardX2Ingame->GetCurrentAnimatorStateInfo(0).name, "Hiding");
    EXPECT_TRUE(x2().IsShowDoubleRewardInThisLevel) << "not again in this level";
}

TEST_F(DoubleReward, ATouchPutsTheOfferOffUntilFiveSecondsAfterIt) {
    AdsSetup s;
    s.store = 6;
    Start(s);
    g().Wait(4);
    // Touched at 4 s, one second before the offer was due. At 8.5 s it must still be away, being
    // just 4.5 s after the touch; at 9.5 s it is back.
    g().Press({540, 300});
    g().Release({540, 300});
    g().Wait(4.5);
    EXPECT_FALSE(button()->activeSelf());
    g().Wait(1);
    EXPECT_TRUE(button()->activeSelf());
}

TEST_F(DoubleReward, AnInterstitialStopsTheCountdown) {
    AdsSetup s;
    s.store = 6;
    Start(s);
    g().Wait(6);
    ASSERT_TRUE(button()->activeSelf());
    // Raised directly, with no ad and no frame after it, so the offer must react within the event
    // call itself.
    AdsController::InterstitialAdsOpened.Invoke();
    EXPECT_FALSE(x2().gameObject()->activeSelf());
    // Cleared here, unlike after a countdown that ran out, where it stays set: an offer cut short
    // by an ad doesn't use up the level's one showing.
    EXPECT_FALSE(x2().IsShowDoubleRewardInThisLevel);
    EXPECT_EQ(fill(), 1);
}

}  // namespace ads_test
