// Korvane levels 46, 47, 50 and 52 played with real strokes: the cover rubbed away in two
// strokes, the mud scrubbed off with no shell to take the win, the prize of the scratch card with
// its pictures, and the dinosaur that wakes up once the dune is swept away.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/GameManager.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {
namespace {

using engine::SpriteMaskInteraction;

struct ScratchLevel {
    int dev;
    std::string tool;    // the rubbing tool's path under the level root
    std::string checks;  // the object holding the cover's check points
    std::string cover;   // the object that carries the cover sprite
};

std::string NameOf(const ::testing::TestParamInfo<ScratchLevel>& info) {
    return "Level" + std::to_string(info.param.dev);
}

const ScratchLevel kLevels[] = {
    {46, "Mitten", "Frost/Checks", "Frost"},
    {47, "Soap", "Mud/Checks", "Mud"},
    {50, "LuckyCoin", "Card/Silver/Checks", "Card/Silver"},
    {52, "Broom", "Dig/Dune/Checks", "Dig/Dune"},
};

class Korvane46To52Play : public LevelPlayTest {
protected:
    void Start(const ScratchLevel& which) {
        level = which;
        StartKorvaneLevel(level.dev);
        g().Wait(0.5);
        ASSERT_NE(Find(level.checks), nullptr);
        checks = Find(level.checks)->transform();
        points = checks->childCount();
        ASSERT_GT(points, 1);
    }
    // One stroke from the tool over check points [from, to), the finger 1.5 below each (the tool
    // rides above it), then released. The points are reached through the cover, since those
    // rubbed already are hidden.
    bool Stroke(int from, int to) {
        engine::GameObject* coverObj = Find(level.cover);
        if (!coverObj || !checks) return false;
        const engine::Vector3 cover = coverObj->transform()->position();
        nlohmann::json pts = nlohmann::json::array({level.tool});
        for (int i = from; i < to; ++i) {
            const engine::Vector3 p = checks->GetChild(i)->position();
            pts.push_back({{"at", level.cover}, {"world", {p.x - cover.x, p.y - cover.y - 1.5f}}});
        }
        return g().Do({{"stroke", pts}, {"duration", 0.08 * (to - from + 1)}});
    }
    // How many of check points [from, to) are still to be rubbed.
    int ActivePoints(int from, int to) {
        int n = 0;
        for (int i = from; i < to; ++i)
            n += checks->GetChild(i)->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    bool ToolAtHome() {
        auto* tool = Get<DragObject>(level.tool);
        return tool && (tool->transform()->position() - tool->PosBegin()).magnitude() < 1e-3f;
    }

    ScratchLevel level;
    engine::Ref<engine::Transform> checks;  // kept: the ending may hide the cover with its points
    int points = 0;
};

class Korvane46To52Strokes : public Korvane46To52Play,
                             public ::testing::WithParamInterface<ScratchLevel> {};

// A stroke that leaves part of the cover only springs the tool back; what it rubbed stays rubbed,
// so a second stroke over the rest alone wins.
TEST_P(Korvane46To52Strokes, ASecondStrokeFinishesWhatTheFirstLeft) {
    Start(GetParam());
    const int half = points / 2;
    ASSERT_TRUE(Stroke(0, half)) << g().failure();
    g().Wait(2.5);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_TRUE(ToolAtHome());
    EXPECT_TRUE(Shown(level.cover));
    EXPECT_NE(Find("Surface"), nullptr);
    EXPECT_EQ(ActivePoints(0, half), 0) << "the first stroke hid the points it passed";
    EXPECT_GT(ActivePoints(half, points), 0);

    ASSERT_TRUE(Stroke(half, points)) << g().failure();
    EXPECT_EQ(ActivePoints(0, points), 0);
    g().Frames(2);
    EXPECT_EQ(Find("Surface"), nullptr) << "the ending destroys the surface";
    EXPECT_TRUE(g().WaitFor("win", 5));
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

INSTANTIATE_TEST_SUITE_P(Korvane, Korvane46To52Strokes, ::testing::ValuesIn(kLevels), NameOf);

// Level47 ------------------------------------------------------------------------------------

// Without the game manager the mud still comes off and the zebra shows, but no win follows and
// input stays open.
TEST_F(Korvane46To52Play, Level47WithoutTheGameManagerShowsTheZebraAndDoesNotWin) {
    Start(kLevels[1]);
    engine::Ref<GameManager> manager = GameManager::Instance;
    ASSERT_TRUE(manager);
    GameManager::Instance = {};
    const bool stroked = Stroke(0, points);
    g().Frames(2);
    const bool mudShown = Shown("Mud");
    const bool surfaceLeft = Find("Surface") != nullptr;
    g().Wait(3);
    const int wins = g().Count("win");
    auto* soap = Get<DragObject>("Soap");
    const bool interactable = soap && soap->Interactable();
    GameManager::Instance = manager;

    ASSERT_TRUE(stroked) << g().failure();
    EXPECT_FALSE(mudShown);
    EXPECT_FALSE(surfaceLeft);
    EXPECT_TRUE(Shown("Zebra"));
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(interactable) << "no win, so input is not blocked";
}

// Level50 ------------------------------------------------------------------------------------

// The prize and the pictures standing directly in it are drawn whole at the win; a child without
// a picture is passed over and a picture one level deeper stays masked. The prize's animator only
// starts then.
TEST_F(Korvane46To52Play, Level50UnmasksThePrizeAndItsDirectChildren) {
    Start(kLevels[2]);
    engine::GameObject* money = Find("Card/Money");
    ASSERT_NE(money, nullptr);
    engine::GameObject* empty = engine::GameObject::Create("Empty", money->transform());
    engine::GameObject* deep = engine::GameObject::Create("Deep", empty->transform());
    auto* deepPicture = deep->AddComponent<engine::SpriteRenderer>();
    deepPicture->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    auto* anim = money->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);

    ASSERT_TRUE(Stroke(0, points / 2)) << g().failure();
    g().Wait(1);
    EXPECT_FALSE(anim->enabled()) << "the prize keeps still until the card is cleared";
    EXPECT_EQ(money->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              SpriteMaskInteraction::VisibleInsideMask);
    EXPECT_TRUE(Shown("Family/Dad"));
    EXPECT_FALSE(Shown("Cheering"));

    ASSERT_TRUE(Stroke(points / 2, points)) << g().failure();
    g().Frames(2);
    EXPECT_TRUE(anim->enabled());
    EXPECT_EQ(money->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              SpriteMaskInteraction::None);
    for (const char* child : {"BillLeft", "BillRight", "Gold"}) {
        SCOPED_TRACE(child);
        auto* picture = Get<engine::SpriteRenderer>(std::string("Card/Money/") + child);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->maskInteraction, SpriteMaskInteraction::None);
    }
    EXPECT_EQ(deepPicture->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    for (const char* hidden : {"Family/Dad", "Family/Girl1", "Family/Girl2"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("Cheering"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// Level52 ------------------------------------------------------------------------------------

// Nothing but the animation clears the last sand: the dune fades, the dinosaur jumps up and
// roars, then stomps on.
TEST_F(Korvane46To52Play, Level52TheDinosaurWakesOnlyOnceTheDuneIsSwept) {
    Start(kLevels[3]);
    auto* anim = Get<engine::Animator>("Dig");
    auto* dune = Get<engine::SpriteRenderer>("Dig/Dune");
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(dune, nullptr);

    ASSERT_TRUE(Stroke(0, points - 1)) << g().failure();
    g().Wait(1.5);
    EXPECT_FALSE(anim->enabled());
    EXPECT_FLOAT_EQ(dune->color().a, 1);
    EXPECT_FALSE(Shown("Dig/Roar"));

    ASSERT_TRUE(Stroke(points - 1, points)) << g().failure();
    g().Frames(1);
    EXPECT_TRUE(anim->enabled());
    g().Wait(1.5);
    EXPECT_LT(dune->color().a, 0.01f);
    EXPECT_TRUE(Shown("Dig/Roar"));
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Stomp"));
    EXPECT_TRUE(Shown("Dig/Dino"));
    EXPECT_TRUE(g().WaitFor("win", 5));
}

}  // namespace
}  // namespace level_play
