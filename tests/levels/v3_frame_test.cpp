// The V3 frame as its levels meet it, on a fixture level (dev level 8 of the V3 series, store
// level 81) whose driver uses the frame's hooks: the standard and once-only wins and their
// times, the cross that loads the level again, the screen's tap button, the hidden hint and pass
// buttons, and play more through its button and a granted video.
#include <gtest/gtest.h>

#include <string>

#include "base/Prefs.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "levels/V3/V3Frame.h"
#include "shell/GameManager.h"
#include "shell/ShellCoreFixture.h"

namespace {

// The fixture's driver: a tap anywhere on the screen (through the tap button) solves it by the
// standard win; the test calls the rest. Counts outlive it, so a test can tell that a handler
// of a driver that went never ran.
class V3FrameProbe : public engine::Script {
public:
    static inline int taps = 0;
    static inline int reloads = 0;
    bool won = false;

    void Solve() {
        V3::BlockUI();
        V3::WinGame();
    }
    void SolveOnce() { V3::WinGameOnce(won); }
    void OnTap() {
        ++taps;
        Solve();
    }
    void ReloadLevel() { ++reloads; }

    static void Register(engine::TypeRegistry& r) { r.Add<V3FrameProbe>("Tests.V3FrameProbe"); }

protected:
    void Start() override {
        V3::SetPlayContinue(this, &V3FrameProbe::ReloadLevel);
        V3::AddActionTap(this, &V3FrameProbe::OnTap);
        V3::HideHintAndPass();
    }
    void OnDestroy() override { V3::RemoveTapAction(); }
};

constexpr int kStore = 81;  // the store level of dev level 8 of the V3 series

class V3FrameTest : public shellcore_test::ShellCoreTest {
protected:
    void SetUp() override {
        ShellCoreTest::SetUp();
        V3FrameProbe::Register(engine::TypeRegistry::Instance());
        V3FrameProbe::taps = V3FrameProbe::reloads = 0;
    }
    void StartAtFixture() {
        Start([] {
            Prefs::SetCurrentLevel(kStore);
            Prefs::SetUnlockedLevel(kStore);
        });
        ASSERT_TRUE(g().WaitFor("level"));
        g().Frames(2);
        ASSERT_NE(probe(), nullptr);
    }
    V3FrameProbe* probe() {
        engine::GameObject* root = LevelManager::Instance ? levels().levelGameObj.get() : nullptr;
        return root ? root->GetComponent<V3FrameProbe>() : nullptr;
    }
    // Seconds from now to the next event of that name, by frames of 1/60 s (-1 when it does
    // not come in 6 s).
    double SecondsTo(const std::string& event) {
        const int before = g().Count(event);
        for (int frames = 1; frames <= 6 * 60; ++frames) {
            g().Frames(1);
            if (g().Count(event) > before) return frames / 60.0;
        }
        return -1;
    }
    int TicksOnScreen() {
        int n = 0;
        for (engine::Transform* t : g().world().FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name == "Tick(Clone)") ++n;
        return n;
    }
    bool Blocked() {
        engine::Image* block = GameManager::Instance->blockUIImage.get();
        return block && block->gameObject()->activeInHierarchy();
    }
    engine::Button* TapButton() { return main().tapButton.get(); }
};

TEST_F(V3FrameTest, TheStandardWinReachesTheShellAfterTheTickHasComeAndGone) {
    struct Case {
        float delay;
        double seconds;
    };
    for (Case c : {Case{0, 1.9}, Case{1, 2.9}}) {
        SCOPED_TRACE(c.delay);
        StartAtFixture();
        V3::WinGame(c.delay);
        EXPECT_NEAR(SecondsTo("win"), c.seconds, 2.0 / 60);
        EXPECT_FALSE(Blocked()) << "the win itself blocks nothing";
    }
}

TEST_F(V3FrameTest, TheTickDrawsInFrontOfTheLevelsSpritesWhateverTheirOrder) {
    StartAtFixture();
    auto* star = Find("Star")->GetComponent<engine::SpriteRenderer>();
    star->sortingOrder = 300;  // above the smoke and every level sprite of the game
    V3::WinGame();
    g().Frames(2);
    engine::GameObject* tick = nullptr;
    for (engine::Transform* t : g().world().FindObjectsOfType<engine::Transform>())
        if (t->gameObject()->name == "Tick(Clone)") tick = t->gameObject();
    ASSERT_NE(tick, nullptr);
    const engine::Canvas* canvas = engine::Canvas::Of(tick);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->effectiveSortingLayerID(), star->sortingLayerID());
    EXPECT_GT(canvas->effectiveSortingOrder(), star->sortingOrder);
}

TEST_F(V3FrameTest, TheOnceOnlyWinCalledTwiceShowsOneTickAndWinsOnce) {
    StartAtFixture();
    probe()->SolveOnce();
    g().Frames(2);
    probe()->SolveOnce();
    g().Frames(2);
    EXPECT_EQ(TicksOnScreen(), 1);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(V3FrameTest, TheCrossLoadsTheLevelAgainAfterItHasComeAndGone) {
    for (float delayCallBack : {0.0f, 0.5f}) {
        SCOPED_TRACE(delayCallBack);
        StartAtFixture();
        V3::LoseAndReload(delayCallBack);
        g().Frames(1);
        EXPECT_EQ(g().Count("lose"), 1) << "the cross and the fail sound come at once";
        EXPECT_NEAR(SecondsTo("reload"), 1.4 + delayCallBack, 2.0 / 60);
        EXPECT_EQ(g().Count("win"), 0);
    }
}

TEST_F(V3FrameTest, TheScreensTapsReachTheDriverUntilItGoes) {
    StartAtFixture();
    ASSERT_TRUE(g().Tap(nlohmann::json::array({200, 1500})));
    EXPECT_EQ(V3FrameProbe::taps, 1);
    // A pass loads the next level: the driver goes, and with it its handler on the tap button.
    main().VideoRewardPassLevelDone();
    ASSERT_TRUE(g().WaitFor("level"));
    g().Frames(2);
    EXPECT_FALSE(TapButton()->interactable());
    ASSERT_TRUE(g().Tap(nlohmann::json::array({200, 1500})));
    EXPECT_EQ(V3FrameProbe::taps, 1);
}

TEST_F(V3FrameTest, ABlockedLevelTakesNoTap) {
    StartAtFixture();
    V3::BlockUI();
    g().Frames(1);
    ASSERT_TRUE(g().Tap(nlohmann::json::array({200, 1500})));
    EXPECT_EQ(V3FrameProbe::taps, 0);
}

TEST_F(V3FrameTest, HintAndPassAreHiddenAndThePassComesBackAtTheNextLoad) {
    StartAtFixture();
    EXPECT_FALSE(Shown("Canvas/UI/BtnHint"));
    EXPECT_FALSE(Shown("Canvas/UI/BtnPass"));
    // The next level (store level 82, a canvas level) hides nothing: the pass is back.
    main().VideoRewardPassLevelDone();
    ASSERT_TRUE(g().WaitFor("level"));
    g().Frames(2);
    EXPECT_TRUE(Shown("Canvas/UI/BtnPass"));
}

TEST_F(V3FrameTest, PlayMoreReopensTheWonLevelThroughItsButtonAndAGrantedVideo) {
    grantVideos = true;
    StartAtFixture();
    ASSERT_TRUE(g().Tap("Star"));
    ASSERT_TRUE(g().WaitFor("win", 3));
    g().Wait(2.6);
    ASSERT_EQ(g().Count("win"), 1);
    EXPECT_EQ(V3FrameProbe::taps, 1);
    EXPECT_EQ(Prefs::currentLevel(), kStore + 1) << "the first win moves progress";
    ASSERT_TRUE(Shown("Canvas/WinScreen/BtnNext"));
    ASSERT_TRUE(Shown("Canvas/WinScreen/BtnPlayContinue")) << "the level is the frontier one";
    EXPECT_TRUE(Shown("Canvas/WinScreen/BtnPlayContinue/PlayMore1")) << "dev level 8's picture";

    ASSERT_TRUE(g().Tap("Canvas/WinScreen/BtnPlayContinue"));
    g().Wait(1);
    EXPECT_EQ(V3FrameProbe::reloads, 1) << "the granted video runs the level's ReloadLevel";
    EXPECT_TRUE(main().isPlayContinue);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Shown("Canvas/WinScreen/BtnNext"));
    EXPECT_EQ(g().Count("reload"), 0) << "the level plays on without a reload";

    ASSERT_TRUE(g().Tap("Star"));
    ASSERT_TRUE(g().WaitFor("win", 3));
    g().Wait(2.6);
    EXPECT_EQ(V3FrameProbe::taps, 2) << "the block is lifted for the second round";
    EXPECT_EQ(g().Count("win"), 2);
    EXPECT_TRUE(Shown("Canvas/WinScreen/BtnNext"));
    EXPECT_FALSE(Shown("Canvas/WinScreen/BtnPlayContinue")) << "one more round only";
    EXPECT_EQ(Prefs::currentLevel(), kStore + 1) << "the second win moves nothing";
    ASSERT_TRUE(g().Tap("Canvas/WinScreen/BtnNext"));
    g().Wait(1);
    EXPECT_EQ(main().actionPlayContinue.ListenerCount(), 0u);
}

}  // namespace
