// Korvane levels 37, 38, 42 and 43 played with real strokes: the fish tank and the night sky whose
// animations wait for the cleared cover, their WinGame reached by name as an animation event
// would reach it, and the bakery window through which the girl shows only where it was wiped.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "levels/Korvane/Level37/GamePlay.h"
#include "levels/Korvane/Level38/GamePlay.h"
#include "levels/Korvane/Level42/GamePlay.h"
#include "levels/Korvane/Level43/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {
namespace {

using engine::SpriteMaskInteraction;

struct Cover {
    int dev;
    std::string tool;    // the rubbing tool, under the level root
    std::string checks;  // the object holding the check points P1, P2, ...
};

const Cover k37{37, "Sponge", "Tank/Algae/Checks"};
const Cover k38{38, "Hand", "Sky/Clouds/Checks"};
const Cover k42{42, "Brush", "Bg1/Checks"};
const Cover k43{43, "Scarf", "Kinh/Checks"};

class Korvane37To43Level : public LevelPlayTest {
protected:
    void Start(const Cover& c) {
        cover = c;
        StartKorvaneLevel(c.dev);
        g().Wait(0.3);
        ASSERT_NE(Find(c.checks), nullptr);
        points = Find(c.checks)->transform()->childCount();
        ASSERT_GT(points, 2);
    }
    // Check point i (from 0) of the cover.
    std::string Point(int i) const { return cover.checks + "/P" + std::to_string(i + 1); }
    // One stroke from the tool over those of check points [from, to) still to be rubbed (the way
    // up from the tool may have passed some), the finger 1.5 below each so that the tool's
    // rubbing point lies on it; released at the last one.
    bool Rub(int from, int to) {
        nlohmann::json pts = nlohmann::json::array({cover.tool});
        for (int i = from; i < to; ++i)
            if (Shown(Point(i))) pts.push_back({{"at", Point(i)}, {"world", {0, -1.5}}});
        return g().Do({{"stroke", pts}, {"duration", 0.08 * double(pts.size())}});
    }
    DragObject* Tool() { return Get<DragObject>(cover.tool); }
    // The level's driver on its root.
    engine::Script* Driver() {
        engine::GameObject* root = levelRoot();
        switch (cover.dev) {
            case 37:
                return root->GetComponent<Korvane::Level37::GamePlay>();
            case 38:
                return root->GetComponent<Korvane::Level38::GamePlay>();
            case 42:
                return root->GetComponent<Korvane::Level42::GamePlay>();
            case 43:
                return root->GetComponent<Korvane::Level43::GamePlay>();
            default:
                return nullptr;
        }
    }
    bool ToolAtHome() {
        DragObject* tool = Tool();
        return tool && (tool->transform()->position() - tool->PosBegin()).magnitude() < 1e-3f;
    }
    double LastWinAt() {
        double t = -1;
        for (const auto& e : g().events())
            if (e.name == "win") t = e.t;
        return t;
    }

    Cover cover;
    int points = 0;
};

// Levels 37 and 38 --------------------------------------------------------------------------

// What each animated ending brings to life, under the level root.
struct Show {
    Cover cover;
    std::string animator;  // the object with the ending's animator
    std::string fading;    // the cover sprite the animation fades out
    std::string appears;   // shown by the animation only
    std::string loop;      // the state it keeps playing
    double winAfter;       // seconds from WinGame to the shell's win
};

const Show kShows[] = {
    {k37, "Tank", "Tank/Algae", "Tank/Bubbles", "Swim", 1.9},
    {k38, "Sky", "Sky/Clouds", "Sky/Alien", "Visit", 1.4},
};

std::string ShowName(const ::testing::TestParamInfo<Show>& info) {
    return "Level" + std::to_string(info.param.cover.dev);
}

class Korvane37To43Show : public Korvane37To43Level, public ::testing::WithParamInterface<Show> {};

// The animation keeps still through the strokes that leave cover; the one that clears it starts
// it, and it fades the last of the cover, brings on what it shows and keeps playing.
TEST_P(Korvane37To43Show, TheAnimationStartsWithTheClearedCoverAndKeepsPlaying) {
    const Show& s = GetParam();
    Start(s.cover);
    auto* anim = Get<engine::Animator>(s.animator);
    auto* fading = Get<engine::SpriteRenderer>(s.fading);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(fading, nullptr);

    ASSERT_TRUE(Rub(0, points - 1)) << g().failure();
    g().Wait(1.5);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FLOAT_EQ(fading->color().a, 1);
    EXPECT_FALSE(Shown(s.appears));
    EXPECT_TRUE(ToolAtHome());

    // The last point, reached in one finger step.
    ASSERT_TRUE(g().Do({{"press", cover.tool}})) << g().failure();
    ASSERT_TRUE(g().Do(
        {{"touches", {{{"at", Point(points - 1)}, {"world", {0, -1.5}}}}}, {"phase", "moved"}}))
        << g().failure();
    const double solved = engine::Time::timeAsDouble();
    EXPECT_TRUE(anim->enabled());
    ASSERT_TRUE(g().Do({{"release", nullptr}})) << g().failure();
    g().Wait(1);
    EXPECT_LT(fading->color().a, 0.01f) << "the last of the cover has gone";
    EXPECT_TRUE(Shown(s.appears));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(s.loop));
    ASSERT_TRUE(g().WaitFor("win", 3));
    EXPECT_NEAR(LastWinAt() - solved, s.winAfter, 1.5 / 60) << "the shell's win, on time";
    g().Wait(3);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(s.loop)) << "it loops on";
    EXPECT_TRUE(Shown(s.appears));
    EXPECT_EQ(g().Count("win"), 1);
}

// WinGame reached by name, as an animation event or a bound call would reach it, is the win
// without the input block: the tick, the shell's win on its own clock, and the tool still takes
// strokes meanwhile.
TEST_P(Korvane37To43Show, WinGameByNameWinsWithoutBlockingInput) {
    const Show& s = GetParam();
    Start(s.cover);
    const double called = engine::Time::timeAsDouble();
    ASSERT_GT(levelRoot()->SendMessage("WinGame"), 0) << "the driver takes WinGame by name";
    ASSERT_NE(Tool(), nullptr);
    EXPECT_TRUE(Tool()->Interactable());
    ASSERT_TRUE(Rub(0, 3)) << g().failure();
    g().Frames(1);
    EXPECT_FALSE(Shown(s.cover.checks + "/P1")) << "the stroke still scratched";
    EXPECT_TRUE(ToolAtHome());
    ASSERT_TRUE(g().WaitFor("win", 4));
    // Called between frames, the tick's steps begin with the next one: a frame or two late.
    EXPECT_GE(LastWinAt() - called, s.winAfter - 0.5 / 60);
    EXPECT_LE(LastWinAt() - called, s.winAfter + 2.5 / 60);
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_FALSE(Get<engine::Animator>(s.animator)->enabled()) << "only the ending starts it";
}

INSTANTIATE_TEST_SUITE_P(Korvane, Korvane37To43Show, ::testing::ValuesIn(kShows), ShowName);

// Level 43 ----------------------------------------------------------------------------------

// Until the window is wiped clear the girl shows only through the wiped holes and her dad keeps
// worrying; the stroke that clears it shows her whole and cheers him up, once.
TEST_F(Korvane37To43Level, Level43TheGirlShowsWholeOnlyOnceTheWindowIsClear) {
    Start(k43);
    auto* girl = Get<engine::SpriteRenderer>("Bakery/Gai");
    ASSERT_NE(girl, nullptr);
    ASSERT_EQ(girl->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);

    ASSERT_TRUE(Rub(0, points / 2)) << g().failure();
    g().Wait(1);
    EXPECT_EQ(girl->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(Shown("Kinh"));
    EXPECT_TRUE(Shown("Man_1"));
    EXPECT_FALSE(Shown("Man_2"));
    EXPECT_TRUE(ToolAtHome());

    ASSERT_TRUE(Rub(points / 2, points)) << g().failure();
    g().Frames(1);
    EXPECT_EQ(girl->maskInteraction, SpriteMaskInteraction::None);
    EXPECT_FALSE(Shown("Kinh"));
    EXPECT_FALSE(Shown("Man_1"));
    EXPECT_TRUE(Shown("Man_2"));
    EXPECT_FALSE(Tool()->Interactable());
    ASSERT_TRUE(g().WaitFor("win", 4));
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 1);
}

}  // namespace
}  // namespace level_play
