// V3 levels 12 and 18 played with real strokes: the wire drawn from the lamp's plug to the socket,
// with the way shown to a player who has drawn too little of it after 3 s, and the chalk door
// traced on the wall, whose two skeletons time the door swinging open and the chick's walk.
#include <gtest/gtest.h>

#include <string>

#include "base/Sound.h"
#include "engine/anim/SkeletonAnimator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "levels/V3/Level12/GamePlay.h"
#include "levels/V3/Level18/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/Paint.h"

namespace level_play {
namespace {

// The point objects of a level's way, P1 .. Pn, as a stroke's selectors.
nlohmann::json WayPoints(int from, int to) {
    nlohmann::json points = nlohmann::json::array();
    for (int i = from; i <= to; ++i) points.push_back("Path/P" + std::to_string(i));
    return points;
}

// The first finger moved onto point `i` of the way, in a frame of its own.
bool MoveTo(testing_support::GameHarness& game, int i) {
    return game.Do(
        {{"touches", nlohmann::json::array({"Path/P" + std::to_string(i)})}, {"phase", "moved"}});
}

struct PaintLevel {
    int dev;
    int points;            // P1 .. Pn
    const char* unsolved;  // what stands until the way is drawn
};

class V3PaintLevels : public LevelPlayTest, public ::testing::WithParamInterface<PaintLevel> {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartV3Level(GetParam().dev);
        paint = Get<Paint>("Paint");
        ASSERT_NE(paint, nullptr);
        ASSERT_NE(paint->lineRenderer.get(), nullptr);
    }
    bool StrokeTheWay() {
        const int n = GetParam().points;
        return g().Do({{"stroke", WayPoints(1, n)}, {"duration", 0.08 * n}});
    }
    int LinePoints() { return paint->lineRenderer->positionCount(); }
    Paint* paint = nullptr;
};

TEST_P(V3PaintLevels, AStrokeThatStraysClearsTheLineAndLeavesTheLevelAsItWasWithoutCrossOrSound) {
    const PaintLevel level = GetParam();
    const int mid = level.points / 2;
    nlohmann::json stray = WayPoints(1, mid);
    stray.push_back({{"at", "Path/P" + std::to_string(mid)}, {"world", {0, 1.2}}});
    for (const auto& p : WayPoints(mid, level.points)) stray.push_back(p);
    ASSERT_TRUE(g().Press("Path/P1"));
    for (size_t i = 1; i < stray.size(); ++i)
        ASSERT_TRUE(g().Do({{"touches", nlohmann::json::array({stray[i]})}, {"phase", "moved"}}))
            << g().failure();
    EXPECT_GT(LinePoints(), 2) << "the line is drawn while the finger is down";
    EXPECT_EQ(paint->GetPerCentDraw(), 1.0f) << "every point was passed, but off the way once";
    ASSERT_TRUE(g().Release(nullptr));
    g().Frames(1);

    // Cleared: what stays is at most the point under the lifted finger.
    EXPECT_LT(LinePoints(), 2) << "the line is cleared";
    EXPECT_LE(paint->GetPerCentDraw(), 1.0f / static_cast<float>(level.points));
    EXPECT_EQ(g().Count("lose"), 0) << "no cross";
    ASSERT_NE(Sound::instance.get(), nullptr);
    ASSERT_NE(Sound::instance->audioSource.get(), nullptr);
    EXPECT_FALSE(Sound::instance->audioSource->isPlaying()) << "no fail sound";
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_TRUE(Shown(level.unsolved));

    // The level is as playable as before: the whole way in one stroke still wins.
    ASSERT_TRUE(StrokeTheWay()) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 3));
    EXPECT_FALSE(Shown(level.unsolved));
}

TEST_P(V3PaintLevels, TheWinComesOnce19SecondsAfterTheWayIsDoneAndNoStrokeIsTakenAfterIt) {
    const PaintLevel level = GetParam();
    ASSERT_TRUE(StrokeTheWay()) << g().failure();
    g().Frames(1);
    EXPECT_FALSE(Shown(level.unsolved)) << "the scene changes as the way is done";
    g().Wait(1.8);
    EXPECT_EQ(g().Count("win"), 0);
    g().Wait(0.2);
    EXPECT_EQ(g().Count("win"), 1);

    g().Wait(0.5);
    const int before = LinePoints();
    const float drawn = paint->GetPerCentDraw();
    ASSERT_TRUE(StrokeTheWay()) << g().failure();
    EXPECT_EQ(LinePoints(), before) << "the surface takes no stroke after the win";
    EXPECT_EQ(paint->GetPerCentDraw(), drawn);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

INSTANTIATE_TEST_SUITE_P(V3Paint, V3PaintLevels,
                         ::testing::Values(PaintLevel{12, 9, "Square"}, PaintLevel{18, 12, "Wall"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.dev); });

// Level12: the way shown at the 3 s look ---------------------------------------------------------

class V3PaintLevel12 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartV3Level(12);
        paint = Get<Paint>("Paint");
        ASSERT_NE(paint, nullptr);
        auto* play = levelRoot()->GetComponent<V3::Level12::GamePlay>();
        ASSERT_NE(play, nullptr);
        guide = play->objGuildeDraw.get();
        ASSERT_NE(guide, nullptr);
    }
    bool GuideShown() { return guide->activeInHierarchy(); }
    Paint* paint = nullptr;
    engine::GameObject* guide = nullptr;
};

struct GuideCase {
    int heldAt;  // points of the way drawn by the stroke still held at the look (0: no stroke)
    bool shown;  // the way shown after the look
};

class V3PaintGuide : public V3PaintLevel12, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(V3PaintGuide, TheWayShowsAtTheThreeSecondLookOnlyWhenAtMostThirtyPercentIsDrawn) {
    const GuideCase c = GetParam();
    if (c.heldAt > 0) {
        ASSERT_TRUE(g().Press("Path/P1"));
        for (int i = 2; i <= c.heldAt; ++i) ASSERT_TRUE(MoveTo(g(), i)) << g().failure();
    }
    g().Wait(2.5);
    EXPECT_FALSE(GuideShown()) << "nothing is shown before the look";
    g().Wait(1);
    EXPECT_EQ(GuideShown(), c.shown) << paint->GetPerCentDraw() << " of the way drawn";
    EXPECT_EQ(g().Count("win"), 0);
}

// Of the 9 points: 2 are 22 %, 3 are 33 %.
INSTANTIATE_TEST_SUITE_P(V3Paint, V3PaintGuide,
                         ::testing::Values(GuideCase{0, true}, GuideCase{1, true},
                                           GuideCase{2, true}, GuideCase{3, false},
                                           GuideCase{8, false}),
                         [](const auto& info) {
                             return "Held" + std::to_string(info.param.heldAt);
                         });

TEST_F(V3PaintLevel12, AShownWayHidesInTheFirstFrameTheDrawnSharePassesThirtyPercent) {
    ASSERT_TRUE(g().Press("Path/P1"));
    ASSERT_TRUE(MoveTo(g(), 2));
    g().Wait(3.5);
    ASSERT_TRUE(GuideShown());
    ASSERT_LE(paint->GetPerCentDraw(), 0.3f);
    ASSERT_TRUE(MoveTo(g(), 3));
    EXPECT_GT(paint->GetPerCentDraw(), 0.3f);
    EXPECT_FALSE(GuideShown()) << "hidden in the frame the share passed 30 %";
    // Let go short of the end: the line is cleared, and the way stays hidden, for the look
    // has come and gone.
    ASSERT_TRUE(g().Release(nullptr));
    g().Wait(4);
    EXPECT_FALSE(GuideShown());
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(V3PaintLevel12, AWayDoneBeforeTheLookLightsTheRoomAndTheWayNeverShowsOverIt) {
    ASSERT_TRUE(g().Do({{"stroke", WayPoints(1, 9)}, {"duration", 0.7}})) << g().failure();
    g().Frames(1);
    EXPECT_TRUE(Shown("Den"));
    EXPECT_TRUE(Shown("BoyGirl2"));
    EXPECT_FALSE(Shown("BoyGirl1"));
    EXPECT_FALSE(Shown("Square"));
    // The look at 3 s comes after the surface has emptied its line (0.5 s after the win).
    g().Wait(3.5);
    EXPECT_FALSE(GuideShown());
    EXPECT_EQ(g().Count("win"), 1);
}

// Level18: the door and the chick on their skeletons' clocks ------------------------------------

class V3PaintLevel18 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartV3Level(18);
        play = levelRoot()->GetComponent<V3::Level18::GamePlay>();
        ASSERT_NE(play, nullptr);
        ASSERT_NE(play->animSpine1.get(), nullptr);
        ASSERT_NE(play->animSpine2.get(), nullptr);
        ASSERT_NE(play->transPoint.get(), nullptr);
        door = play->animSpine1->gameObject();
        chick = play->animSpine2->gameObject();
    }
    std::string Playing(engine::GameObject* go) {
        return go->GetComponent<engine::SkeletonAnimator>()->AnimationName();
    }
    float Clip(ControllAnimationSpine* spine, int state) {
        return spine->GetTimeAnimationClip(state);
    }
    float FromMum() {
        return (chick->transform()->position() - play->transPoint->position()).magnitude();
    }
    V3::Level18::GamePlay* play = nullptr;
    engine::GameObject* door = nullptr;
    engine::GameObject* chick = nullptr;
};

TEST_F(V3PaintLevel18, TheDoorComesAliveSwingsOpenAndGoesWhileTheChickWalksOverOnItsClock) {
    EXPECT_FALSE(door->activeSelf());
    EXPECT_FALSE(chick->activeSelf());
    const float appear = Clip(play->animSpine1.get(), 0);
    const float open = Clip(play->animSpine1.get(), 1);
    const float t = Clip(play->animSpine2.get(), 0);
    ASSERT_GT(appear, 0.5f);
    ASSERT_GT(open, 0.5f);
    ASSERT_GT(t, 1.5f);
    // The checks below come in this order.
    ASSERT_LT(t / 3 + 0.3f, open);
    const engine::Vector3 chickHome = chick->transform()->position();

    ASSERT_TRUE(g().Do({{"stroke", WayPoints(1, 12)}, {"duration", 1.0}})) << g().failure();
    // Game seconds since the way was done.
    double since = 0;
    auto at = [&](double seconds) {
        g().Wait(seconds - since);
        since = seconds;
    };
    at(0.02);
    EXPECT_FALSE(Shown("Wall"));
    EXPECT_TRUE(door->activeInHierarchy());
    EXPECT_EQ(Playing(door), "appear");
    EXPECT_FALSE(chick->activeSelf());

    at(appear - 0.1);
    EXPECT_EQ(Playing(door), "appear");
    EXPECT_FALSE(chick->activeSelf());
    at(appear + 0.1);  // the door's state 0 is over: it swings open and the chick shows
    EXPECT_EQ(Playing(door), "open");
    ASSERT_TRUE(chick->activeInHierarchy());
    EXPECT_EQ(Playing(chick), "walk");

    at(appear + t / 3 - 0.1);
    EXPECT_LT((chick->transform()->position() - chickHome).magnitude(), 1e-4f)
        << "the chick waits a third of its walk before it sets off";
    at(appear + t / 3 + 0.15);
    EXPECT_GT((chick->transform()->position() - chickHome).magnitude(), 1e-3f) << "on its way";

    at(appear + open - 0.1);
    EXPECT_TRUE(door->activeSelf()) << "the door still swings";
    at(appear + open + 0.1);
    EXPECT_FALSE(door->activeSelf()) << "the door goes once it has swung open";

    // The walk to its mother takes t - 1.4 t / 3 from the moment it sets off.
    const double arrives = appear + t / 3 + (t - 1.4f * t / 3);
    at(arrives - 0.15);
    EXPECT_GT(FromMum(), 0.02f) << "not there yet";
    at(arrives + 0.15);
    EXPECT_LT(FromMum(), 1e-4f) << "beside its mother";
    EXPECT_EQ(g().Count("win"), 1);
}

}  // namespace
}  // namespace level_play
