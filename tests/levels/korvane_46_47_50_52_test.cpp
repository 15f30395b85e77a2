// Korvane levels 50 and 52 played with real strokes, for what their endings do beyond the shared
// table: the prize of the scratch card with its pictures, and the dinosaur that wakes up once the
// dune is swept away.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "playthrough/LevelPlayFixture.h"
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
