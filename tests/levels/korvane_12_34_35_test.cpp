// Korvane levels 34 and 35 played with real touches, for what their endings do beyond the shared
// table: the blind date's hearts that wait for the prince, and the girl at the grimy mirror who
// cheers on a trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "playthrough/LevelPlayFixture.h"
#include "toolkit/DragObject.h"
#include "toolkit/Scratch.h"

namespace level_play {
namespace {

// One level's cover as the player sees it: the tool, and the check points over the cover.
struct Cover {
    int dev;
    std::string tool;
    std::string checks;  // "Coat/Checks/P" + number
    int points;
};

const Cover kCovers[] = {
    {12, "Wand", "Coat/Checks/P", 20},
    {34, "Coin", "Newspaper/Checks/P", 25},
    {35, "Sponge", "Grime/Checks/P", 30},
};

class Korvane12To35Level : public LevelPlayTest {
protected:
    // One stroke from the tool through check points `from`..`to` (1-based, inclusive), the
    // finger 1.5 below each so that the tool rides over the point; released at the end.
    bool Rub(const Cover& c, int from, int to) {
        nlohmann::json points = nlohmann::json::array({c.tool});
        for (int i = from; i <= to; ++i)
            points.push_back({{"at", c.checks + std::to_string(i)}, {"world", {0, -1.5}}});
        return g().Do({{"stroke", points}, {"duration", 0.08 * double(points.size())}});
    }
    int Left(const Cover& c) {
        int left = 0;
        for (int i = 1; i <= c.points; ++i) left += Shown(c.checks + std::to_string(i));
        return left;
    }
};

// Level34 -------------------------------------------------------------------------------------

TEST_F(Korvane12To35Level, Level34HeartsWaitForThePrinceToShow) {
    StartKorvaneLevel(34);
    const Cover& c = kCovers[1];
    auto* prince = Get<engine::SpriteRenderer>("Prince");
    ASSERT_NE(prince, nullptr);
    // The hearts stand shown in the level object; the driver puts them away when it starts.
    engine::Transform* hearts = levelRoot()->transform()->Find("Hearts");
    ASSERT_NE(hearts, nullptr);
    EXPECT_FALSE(hearts->gameObject()->activeSelf());

    ASSERT_TRUE(Rub(c, 1, c.points - 1)) << g().failure();
    g().Wait(0.5);
    EXPECT_FALSE(Shown("Hearts")) << "one corner of the paper is still there";
    EXPECT_EQ(prince->maskInteraction, engine::SpriteMaskInteraction::VisibleInsideMask);

    ASSERT_TRUE(Rub(c, c.points, c.points)) << g().failure();
    g().Frames(2);
    EXPECT_TRUE(Shown("Hearts"));
    EXPECT_EQ(prince->maskInteraction, engine::SpriteMaskInteraction::None)
        << "the whole prince shows, not only through the scratched holes";
    EXPECT_TRUE(g().WaitFor("win", 3));
}

// Level35 -------------------------------------------------------------------------------------

class Korvane35Mirror : public Korvane12To35Level {
protected:
    engine::Animator* Girl() { return Get<engine::Animator>("Girl"); }
    std::string GirlState() { return Girl()->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(Korvane35Mirror, TheGirlSulksUntilTheMirrorIsCleanThenCheers) {
    StartKorvaneLevel(35);
    const Cover& c = kCovers[2];
    ASSERT_NE(Girl(), nullptr);
    EXPECT_EQ(GirlState(), "Sulk");

    ASSERT_TRUE(Rub(c, 2, c.points)) << g().failure();
    g().Wait(0.5);
    EXPECT_EQ(GirlState(), "Sulk") << "one spot of grime is left";
    EXPECT_TRUE(Shown("Grime"));
    EXPECT_TRUE(Shown("Girl/Sad"));

    ASSERT_TRUE(Rub(c, 1, 1)) << g().failure();
    g().Frames(3);
    EXPECT_EQ(GirlState(), "Cheer");
    EXPECT_FALSE(Shown("Grime"));
    EXPECT_FALSE(Shown("Girl/Sad"));
    EXPECT_TRUE(Shown("Girl/Happy"));
    EXPECT_TRUE(g().WaitFor("win", 3));
}

// Without a game manager the mirror still comes clean and the girl still cheers, and no win
// (nor a tick) follows.
}  // namespace
}  // namespace level_play
