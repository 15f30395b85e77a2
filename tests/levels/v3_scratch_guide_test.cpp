// The V3 scratch levels played with real touches: the first-time guide of the two tutorial
// levels (back after a release while less than 30 % of the cover is off, gone for good once a
// guided cover was cleared), their hidden hint and pass buttons, and each level's ending (the
// shell's win 1.9 s after the cover is cleared, once, and what the scene plays).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Prefs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "levels/V3/Level1/GamePlay.h"
#include "levels/V3/Level2/GamePlay.h"
#include "levels/V3/Level3/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "playthrough/ScratchPlayFixture.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"
#include "shell/MainController.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {
namespace {

using json = nlohmann::json;

class V3GuideLevel : public ScratchLevelTest {
protected:
    void Start(int dev) {
        StartV3Level(dev);
        TakeSurface();
    }
    bool GuideShown() { return Shown("Guide"); }
    bool ToolHome() {
        return (tool->transform()->position() - tool->PosBegin()).magnitude() < 1e-3f;
    }
};

class V3GuideTutorial : public V3GuideLevel, public ::testing::WithParamInterface<int> {};

// Strokes, each released, and whether the guide shows after each release. The cover's share
// still on decides: the guide comes back while more than 70 % of the check points are left.
TEST_P(V3GuideTutorial, TheGuideComesBackOnlyWhileLessThanThirtyPercentIsOff) {
    struct Case {
        const char* what;
        // How many points each stroke rubs, from the most a release may leave off with the
        // guide coming back (`most`: more than 70 % of the points are still on after it).
        std::vector<int> strokes;
        std::vector<bool> guideAfter;
    };
    Start(GetParam());
    const size_t n = surface->objsBoxCheck.size();
    int most = 0;
    while (n - (most + 1) > 0.7 * n) ++most;
    ASSERT_GT(most, 4);
    const std::vector<Case> cases = {
        {"a little", {2}, {true}},
        {"just under 30 %", {most}, {true}},
        {"one point more", {most + 1}, {false}},
        {"a little, then past 30 % in all", {3, most - 2}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(GetParam());
        ASSERT_FALSE(Prefs::IsShowGuide());
        EXPECT_TRUE(GuideShown()) << "a first-time player sees the guide";
        size_t done = 0;
        for (size_t i = 0; i < c.strokes.size(); ++i) {
            const size_t to = done + c.strokes[i];
            ASSERT_TRUE(Rub(done, to, /*hold=*/true)) << g().failure();
            EXPECT_FALSE(GuideShown()) << "rubbing hides the guide";
            ASSERT_TRUE(g().Do({{"release", nullptr}})) << g().failure();
            g().Frames(2);
            done = to;
            ASSERT_EQ(ChecksLeft(), n - done);
            EXPECT_EQ(GuideShown(), c.guideAfter[i])
                << "after stroke " << i + 1 << ", " << ChecksLeft() << " of " << n << " left";
            EXPECT_TRUE(ToolHome());
        }
        EXPECT_EQ(g().Count("win"), 0);
    }
}

TEST_P(V3GuideTutorial, AStrokeThatBeginsOnTheCoverHidesTheGuideToo) {
    Start(GetParam());
    ASSERT_TRUE(GuideShown());
    // Pressed on the cover itself, away from the tool: the surface's stroke, not the tool's.
    engine::Transform* middle = surface->objsBoxCheck[surface->objsBoxCheck.size() / 2].get();
    ASSERT_TRUE(g().Do({{"press", PathOf(middle)}})) << g().failure();
    g().Frames(1);
    EXPECT_FALSE(GuideShown());
    ASSERT_TRUE(g().Do({{"release", nullptr}})) << g().failure();
    g().Frames(2);
    EXPECT_FALSE(GuideShown()) << "no tool was let go, so the guide waits for the next release";
}

TEST_P(V3GuideTutorial, HintAndPassStayAwayUntilTheNextLevelLoads) {
    Start(GetParam());
    MainController* m = MainController::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->btnPass && m->animatorHintBtn);
    EXPECT_FALSE(m->btnPass->activeSelf());
    EXPECT_FALSE(m->animatorHintBtn->gameObject()->activeSelf());
    // The third scratch level is no tutorial: loaded in the same play scene, it has its pass
    // button back and leaves it there.
    Prefs::SetCurrentLevel(StoreLevelOf(3, Road::V3));
    LevelManager::Instance->LoadCurrentLevel(true);
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Frames(2);
    EXPECT_TRUE(m->btnPass->activeSelf());
    EXPECT_NE(levelRoot()->GetComponent<V3::Level3::GamePlay>(), nullptr);
}

std::string TutorialName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}
INSTANTIATE_TEST_SUITE_P(V3Guide, V3GuideTutorial, ::testing::Values(1, 2), TutorialName);

TEST_F(V3GuideLevel, APlayerWhoClearedTheFirstTutorialStartsTheSecondWithoutTheGuide) {
    Start(1);
    ASSERT_TRUE(Rub(0, surface->objsBoxCheck.size())) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_TRUE(Prefs::IsShowGuide()) << "the stored flag";
    // The same player (the same stored settings), later at the second tutorial.
    g().StartAtLevelObject("LevelNewV3/Level2", StoreLevelOf(2, Road::V3));
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Frames(2);
    TakeSurface();
    EXPECT_FALSE(GuideShown());
    ASSERT_TRUE(Rub(0, 3)) << g().failure();
    g().Frames(2);
    EXPECT_FALSE(GuideShown()) << "a little scratching brings no guide back now";
}

TEST_F(V3GuideLevel, TheThirdLevelHasNoGuideAndKeepsHintAndPass) {
    Start(3);
    MainController* m = MainController::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->btnPass->activeSelf());
    EXPECT_TRUE(m->animatorHintBtn->gameObject()->activeSelf());
    ASSERT_TRUE(Rub(0, surface->objsBoxCheck.size())) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_FALSE(Prefs::IsShowGuide()) << "only a guided cover counts";
}

// What each level's ending plays, and its one win.
struct Ending {
    int dev;
    const char* animator;  // the ending's animator and the state it reaches; "" for none
    const char* state;
};

class V3GuideEnding : public V3GuideLevel, public ::testing::WithParamInterface<Ending> {
protected:
    // The driver's bound win, called as an animation event would.
    void CallWinGame() {
        switch (GetParam().dev) {
            case 1:
                levelRoot()->GetComponent<V3::Level1::GamePlay>()->WinGame();
                break;
            case 2:
                levelRoot()->GetComponent<V3::Level2::GamePlay>()->WinGame();
                break;
            default:
                levelRoot()->GetComponent<V3::Level3::GamePlay>()->WinGame();
        }
    }
};

TEST_P(V3GuideEnding, TheShellWinsOnce1Point9SecondsAfterTheCoverIsCleared) {
    const Ending e = GetParam();
    Start(e.dev);
    engine::Animator* animator = *e.animator ? Get<engine::Animator>(e.animator) : nullptr;
    if (*e.animator) {
        ASSERT_NE(animator, nullptr);
        g().Frames(2);
        EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName(e.state));
    }
    const size_t n = surface->objsBoxCheck.size();
    ASSERT_TRUE(Rub(0, n - 1)) << g().failure();
    ASSERT_EQ(ChecksLeft(), 1u);
    ASSERT_TRUE(Rub(n - 1, n, /*hold=*/true)) << g().failure();
    const double cleared = engine::Time::timeAsDouble();
    EXPECT_FALSE(surface) << "the surface goes with the ending";
    EXPECT_FALSE(tool->Interactable()) << "input is blocked from the solving step";
    g().Do({{"release", nullptr}});
    g().Wait(0.5);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_FALSE(GuideShown());
    // The bound win again, while the tick shows and after the shell's win: nothing more.
    CallWinGame();
    ASSERT_TRUE(g().WaitFor("win", 4));
    double won = -1;
    for (const auto& ev : g().events())
        if (ev.name == "win") won = ev.t;
    EXPECT_NEAR(won - cleared, 1.9, 1.5 / 60);
    CallWinGame();
    g().Wait(2.5);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(Ticks(), 0);
    // A release reported after the surface went counts no check points and brings no guide.
    tool->OnEndDrag();
    g().Frames(2);
    EXPECT_FALSE(GuideShown());

    if (animator) {
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(e.state));
    }
    if (e.dev == 2) {
        engine::Transform* curtain = levelRoot()->transform()->Find("Window/Curtain");
        ASSERT_NE(curtain, nullptr);
        EXPECT_FALSE(curtain->gameObject()->activeSelf()) << "the curtain is gone";
        auto* boy = Get<engine::SkeletonAnimator>("Bed/Boy");
        ASSERT_NE(boy, nullptr);
        EXPECT_EQ(boy->AnimationName(), "cheer") << "state 1 of the boy";
        EXPECT_TRUE(boy->loop);
    }
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    return "Level" + std::to_string(info.param.dev);
}
INSTANTIATE_TEST_SUITE_P(V3Guide, V3GuideEnding,
                         ::testing::Values(Ending{1, "Window", "Wave"}, Ending{2, "", ""},
                                           Ending{3, "Scene", "Roar"}),
                         EndingName);

}  // namespace
}  // namespace level_play
