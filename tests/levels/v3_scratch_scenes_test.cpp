// The V3 scratch scenes played with real touches: the coin over the lucky ticket (V3 Level14)
// and the torch over the dark room (V3 Level16). The cover rubbed clear ends the level once, the
// shell's win comes 1.9 s later, and each scene plays on: the girl who cheers and then settles
// down with her prize, the boy who laughs on and on once the monster is only his sister.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "levels/V3/Level14/GamePlay.h"
#include "levels/V3/Level16/GamePlay.h"
#include "playthrough/LevelPlayFixture.h"
#include "playthrough/ScratchPlayFixture.h"
#include "shell/LevelCommon.h"
#include "shell/LevelManager.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {
namespace {

using json = nlohmann::json;

// What a scene's ending leaves, by paths under the level root.
struct Scene {
    int dev;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

const Scene kScenes[] = {
    {14, {"Girl3", "Ticket/Star1", "Ticket/Star2", "Ticket/Star3"}, {"Girl1", "Girl2", "Girl4"}},
    {16, {"Sister", "Bed/Boy"}, {"Bg2", "MaskGirl"}},
};

class V3ScenesTest : public ScratchLevelTest {
protected:
    void Start(int dev) {
        StartV3Level(dev);
        TakeSurface();
    }
    // The whole cover rubbed clear, the last point in a stroke of its own.
    void RubClear() {
        const size_t n = surface->objsBoxCheck.size();
        EXPECT_TRUE(Rub(0, n - 1)) << g().failure();
        EXPECT_TRUE(Rub(n - 1, n)) << g().failure();
        EXPECT_FALSE(surface) << "the cover is clear";
    }
    double LastWinAt() {
        double at = -1;
        for (const auto& ev : g().events())
            if (ev.name == "win") at = ev.t;
        return at;
    }
    bool HiddenSelf(const std::string& path) {
        engine::Transform* t = levelRoot()->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t && !t->gameObject()->activeSelf();
    }
};

class V3ScenesEnding : public V3ScenesTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(V3ScenesEnding, TheClearedCoverEndsTheLevelOnceAndTheShellWinsOnTime) {
    const Scene& s = GetParam();
    Start(s.dev);
    const size_t n = surface->objsBoxCheck.size();
    ASSERT_TRUE(Rub(0, n - 1)) << g().failure();
    g().Wait(0.3);
    ASSERT_EQ(ChecksLeft(), 1u);
    for (const char* path : s.hidden) {
        // Girl4 is the one hidden from the start.
        if (std::string(path) != "Girl4") {
            EXPECT_FALSE(HiddenSelf(path)) << path << " waits";
        }
    }
    EXPECT_TRUE(tool->Interactable());
    EXPECT_LT((tool->transform()->position() - tool->PosBegin()).magnitude(), 1e-3f)
        << "the tool springs home when let go";

    ASSERT_TRUE(Rub(n - 1, n, /*hold=*/true)) << g().failure();
    const double solved = engine::Time::timeAsDouble();
    EXPECT_FALSE(surface) << "the surface went with its first report";
    EXPECT_FALSE(tool->Interactable()) << "input is blocked from the solving step";
    // Rubbing on, and the driver's own entry point called as an animation event would: the
    // level ends no second time.
    for (int i = 0; i < 3; ++i)
        g().Do({{"touches", json::array({{{"at", PathOf(tool->transform())},
                                          {"offset", json::array({10 * i, 0})}}})},
                {"phase", "moved"}});
    g().Do({{"release", nullptr}});
    if (auto* d = levelRoot()->GetComponent<V3::Level14::GamePlay>()) d->WinGame();
    if (auto* d = levelRoot()->GetComponent<V3::Level16::GamePlay>()) d->WinGame();
    g().Wait(0.3);
    EXPECT_EQ(Ticks(), 1) << "one tick";
    ASSERT_TRUE(g().WaitFor("win", 4));
    EXPECT_NEAR(LastWinAt() - solved, 1.9, 1.5 / 60) << "the shell's win, a frame either way";
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);

    for (const char* path : s.shown) EXPECT_TRUE(Shown(path)) << path << " is shown";
    for (const char* path : s.hidden) EXPECT_TRUE(HiddenSelf(path)) << path << " is hidden";
}

// A stroke over part of the cover ends nothing: the tool comes home and takes touches again,
// and a second stroke may go on where the first one stopped.
TEST_P(V3ScenesEnding, APartStrokeEndsNothingAndTheNextOneGoesOn) {
    Start(GetParam().dev);
    const size_t n = surface->objsBoxCheck.size();
    ASSERT_TRUE(Rub(0, n / 2)) << g().failure();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(Ticks(), 0);
    EXPECT_EQ(ChecksLeft(), n - n / 2);
    EXPECT_TRUE(tool->Interactable());
    ASSERT_TRUE(Rub(n / 2, n)) << g().failure();
    EXPECT_TRUE(g().WaitFor("win", 3));
}

INSTANTIATE_TEST_SUITE_P(V3Scenes, V3ScenesEnding, ::testing::ValuesIn(kScenes),
                         [](const auto& info) { return "Level" + std::to_string(info.param.dev); });

// The girl cheers for 5.833 s of game time after the ticket is cleared, then stands there rich.
TEST_F(V3ScenesTest, TheCheeringGirlSettlesDownWithHerPrize) {
    Start(14);
    RubClear();
    const double solved = engine::Time::timeAsDouble();
    const float cheer = V3::Level14::GamePlay::kCheerSeconds;
    ASSERT_FLOAT_EQ(cheer, 5.833f);
    g().Wait(cheer - 0.1);
    EXPECT_TRUE(Shown("Girl3")) << "still cheering at " << engine::Time::timeAsDouble() - solved;
    EXPECT_FALSE(Shown("Girl4"));
    g().Wait(0.2);
    EXPECT_FALSE(Shown("Girl3"));
    EXPECT_TRUE(Shown("Girl4")) << "settled at " << engine::Time::timeAsDouble() - solved;
    EXPECT_FALSE(Shown("Girl1"));
    EXPECT_FALSE(Shown("Girl2"));
    g().Wait(6);
    EXPECT_TRUE(Shown("Girl4")) << "the swap happens once";
    EXPECT_EQ(g().Count("win"), 1);
}

// The delayed swap belongs to the level object it was started in: a reload before it comes
// leaves the fresh ticket as it starts, and that copy plays its own ending, swap included.
TEST_F(V3ScenesTest, ALevelLeftBeforeTheSwapTakesItsSwapAlong) {
    Start(14);
    RubClear();
    g().Wait(0.5);
    LevelManager::Instance->LoadCurrentLevel(true);  // the level object goes at once
    ASSERT_TRUE(g().WaitFor("level", 5));
    g().Frames(2);
    g().Wait(V3::Level14::GamePlay::kCheerSeconds);
    EXPECT_TRUE(Shown("Girl1"));
    EXPECT_TRUE(Shown("Girl2"));
    EXPECT_FALSE(Shown("Girl3"));
    EXPECT_FALSE(Shown("Girl4"));
    EXPECT_FALSE(g().Logged("MissingReference"));

    auto surfaces = levelRoot()->GetComponentsInChildren<Scratch>();
    ASSERT_EQ(surfaces.size(), 1u) << "a fresh cover";
    surface = surfaces[0];
    tool = surface->dragObject.get();
    RubClear();
    g().Wait(V3::Level14::GamePlay::kCheerSeconds + 0.2);
    EXPECT_TRUE(Shown("Girl4"));
    EXPECT_FALSE(Shown("Girl3"));
}

// The boy trembles in his bed until the room is lit, then laughs, looping, long after the clip's
// own length.
TEST_F(V3ScenesTest, TheBoyLaughsOnAndOnOnceTheRoomIsLit) {
    Start(16);
    auto* boy = Get<engine::SkeletonAnimator>("Bed/Boy");
    auto* control = Get<ControllAnimationSpine>("Bed/Boy");
    auto* picture = Get<engine::SpriteRenderer>("Bed/Boy");
    ASSERT_TRUE(boy && control && picture);
    const auto playing = [boy] { return boy->AnimationState().GetCurrent(0); };
    g().Wait(0.5);
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->AnimationName(), control->lstAnimationReferenceAssets.at(0));

    RubClear();
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->AnimationName(), control->lstAnimationReferenceAssets.at(1));
    const float clip = control->GetTimeAnimationClip(1);
    ASSERT_GT(clip, 0);
    // Sampled over three lengths of the clip, between its picture changes.
    std::set<std::string> seen;
    for (int i = 0; i < 24; ++i) {
        g().Wait(clip / 8);
        ASSERT_NE(picture->sprite.get(), nullptr);
        seen.insert(picture->sprite->name);
    }
    ASSERT_NE(playing(), nullptr);
    EXPECT_EQ(playing()->AnimationName(), control->lstAnimationReferenceAssets.at(1));
    EXPECT_TRUE(playing()->Loop);
    EXPECT_FLOAT_EQ(playing()->TimeScale, 1);
    EXPECT_GT(playing()->TrackTime(), 2 * clip) << "it played on past its own length";
    EXPECT_EQ(seen, (std::set<std::string>{"v316_boy_laugh", "v316_boy_grin"}))
        << "the laughing pictures take turns, and the scared ones are gone";
    EXPECT_TRUE(HiddenSelf("Bg2"));
    EXPECT_TRUE(HiddenSelf("MaskGirl"));
    EXPECT_TRUE(Shown("Sister")) << "the one who wore the mask is still there";
}

// A driver taken off its level: the surface and the tool still work (their handlers hold the
// driver weakly), and nothing ends, wins or blocks.
TEST_F(V3ScenesTest, ADriverThatIsGoneEndsNothing) {
    for (const int dev : {14, 16}) {
        SCOPED_TRACE(dev);
        Start(dev);
        engine::Script* driver = levelRoot()->GetComponent<V3::Level14::GamePlay>();
        if (!driver) driver = levelRoot()->GetComponent<V3::Level16::GamePlay>();
        ASSERT_NE(driver, nullptr);
        engine::Destroy(driver);
        g().Frames(1);
        ASSERT_TRUE(Rub(0, surface->objsBoxCheck.size())) << g().failure();
        g().Wait(3);
        EXPECT_EQ(ChecksLeft(), 0u);
        EXPECT_TRUE(surface) << "no ending took the surface";
        EXPECT_EQ(g().Count("win"), 0);
        EXPECT_EQ(Ticks(), 0);
        EXPECT_TRUE(tool->Interactable());
    }
}

}  // namespace
}  // namespace level_play
