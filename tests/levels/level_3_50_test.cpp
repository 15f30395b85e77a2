// Levels 3 and 50 played on the real game: the numbered scoops caught on the dragged cone, and
// the walker scrolled over safe ground with held arrows and a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "levels/Level3/Level3.h"
#include "levels/Level50/Level50.h"
#include "playthrough/LevelPlayFixture.h"

namespace level_play {
namespace {

using engine::Vector3;

// Level3 ---------------------------------------------------------------------------------------

struct NameCase {
    std::string name;
    bool number;
    int value;
};

class Level3Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Level3Names, OnlyWholeNumbersCount) {
    // No row expects -1, so a ReadNumber that returned true without writing value would fail the
    // second check.
    int value = -1;
    EXPECT_EQ(Level3::ReadNumber(GetParam().name, value), GetParam().number);
    if (GetParam().number) {
        EXPECT_EQ(value, GetParam().value);
    }
}

// std::stoi would read both "3b" and " 3" as 3. These rows hold ReadNumber to a stricter rule: the
// whole name has to be a number, and an empty name is none.
INSTANTIATE_TEST_SUITE_P(Scoops, Level3Names,
                         ::testing::Values(NameCase{"0", true, 0}, NameCase{"4", true, 4},
                                           NameCase{"12", true, 12}, NameCase{"Label", false, 0},
                                           NameCase{"3b", false, 0}, NameCase{" 3", false, 0},
                                           NameCase{"", false, 0}));

class Level3Tower : public LevelPlayTest {
protected:
    // Fills borrowed pointers into the level just started. A fatal failure in SetUp makes gtest
    // skip the test body, so the tests use game3, stack and scoops without checking them again.
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(3);
        game3 = Get<Level3::GamePlay>("type:Level3.GamePlay");
        ASSERT_NE(game3, nullptr);
        stack = Find("Cone/Stack");
        ASSERT_NE(stack, nullptr);
        for (int i = 0; i < 4; ++i) {
            ASSERT_GT(game3->listObjs.size(), static_cast<size_t>(i));
            scoops[i] = game3->listObjs[i].get();
            ASSERT_NE(scoops[i], nullptr);
        }
    }
    // Names count from 1 and the array from 0, so "4" gives scoops[3]; only "1" to "4" are valid.
    // The places are fixed in SetUp, so Scoop("1") still finds the same object after a test
    // renames it to 9.
    engine::GameObject* Scoop(const std::string& n) { return scoops[std::stoi(n) - 1]; }
    // Sends a scoop as the spawner does, just above the top of the cone's stack, where it lands
    // within a moment.
    void DropOnStack(engine::GameObject* scoop) {
        if (!game3->InGames(scoop)) game3->games.emplace_back(scoop);
        scoop->SetActive(true);
        engine::Transform* top = stack->transform();
        // Cone/0 gives the column and the lowest height to start from, which is all that counts
        // while the stack is empty. With Cone/0 at y 1 and scoops at 1.5 and 2, at.y ends at 2 and
        // the new scoop starts at 2.9.
        Vector3 at = Find("Cone/0")->transform()->position();
        for (int i = 0; i < top->childCount(); ++i)
            at.y = std::max(at.y, top->GetChild(i)->position().y);
        scoop->transform()->SetPosition({at.x, at.y + 0.9f, 0});
    }
    bool Stuck(engine::GameObject* scoop) {
        return scoop->transform()->parent() == stack->transform();
    }

    Level3::GamePlay* game3 = nullptr;
    engine::GameObject* stack = nullptr;
    engine::GameObject* scoops[4] = {};
};

TEST_F(Level3Tower, FourScoopsInOrderWinOnce) {
    game3->isCreateObj = false;  // the test sends them faster than the spawner
    for (const char* n : {"1", "2", "3", "4"}) {
        DropOnStack(Scoop(n));
        // The next drop is measured from the children of the stack, so this scoop has to have
        // stuck before another is sent.
        g().Wait(1.2);
        EXPECT_TRUE(Stuck(Scoop(n))) << "scoop " << n;
    }
    EXPECT_EQ(stack->transform()->childCount(), 4);
    EXPECT_TRUE(g().WaitFor("win", 3));
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

TEST_F(Level3Tower, AScoopOnAHigherNumberNeverSticks) {
    game3->isCreateObj = false;
    DropOnStack(Scoop("1"));
    g().Wait(1.2);
    ASSERT_TRUE(Stuck(Scoop("1")));
    // The scoop on the cone now reads higher than the one coming down on it.
    Scoop("1")->name = "9";
    DropOnStack(Scoop("2"));
    g().Wait(1.2);
    EXPECT_FALSE(Stuck(Scoop("2")));
    EXPECT_EQ(stack->transform()->childCount(), 1);
    EXPECT_EQ(g().Count("win"), 0);
}

TEST_F(Level3Tower, TheFloorReloadsOnceForAnyNumberOfScoops) {
    engine::GameObject* floor = Find("Floor");
    ASSERT_NE(floor, nullptr);
    const Vector3 ground = floor->transform()->position();
    // The x values are ground.x - 2, ground.x and ground.x + 2, as n[0] - '1' is 0, 1 and 2.
    // Placed together at one height, the scoops can land at about the same time, when more than
    // one reload could be asked for.
    for (const char* n : {"1", "2", "3"}) {
        Scoop(n)->SetActive(true);
        Scoop(n)->transform()->SetPosition(
            {ground.x - 2 + 2 * static_cast<float>(n[0] - '1'), ground.y + 0.8f, 0});
    }
    ASSERT_TRUE(g().WaitFor("reload", 6));
    EXPECT_EQ(g().Count("lose"), 1);
    EXPECT_EQ(g().Count("reload"), 1);
    g().Wait(1);
    EXPECT_EQ(g().Count("reload"), 1);
}

TEST_F(Level3Tower, AShortListIsLoggedNotReadPast) {
    game3->listObjs.resize(1);
    g().Wait(4);
    EXPECT_TRUE(g().Logged("no scoop 2"));
    EXPECT_FALSE(Shown("name:2"));
}

TEST_F(Level3Tower, TurningBackOnAfterTheLastScoopPlacesNothingAgain) {
    game3->countObj = 3;  // the fourth scoop is next
    g().Wait(3.6);
    engine::GameObject* last = Scoop("4");
    ASSERT_TRUE(last && last->activeInHierarchy());
    g().Wait(0.5);
    // The height part of the way down. A scoop put back at its starting place after TurnOnDown
    // would read higher than this at the end, so the last check tells a continued fall from a
    // second placing.
    const float before = last->transform()->localPosition().y;
    game3->TurnOffDown();
    EXPECT_FALSE(last->activeSelf());
    game3->TurnOnDown();
    EXPECT_TRUE(last->activeSelf());
    g().Wait(3.6);
    EXPECT_LT(last->transform()->localPosition().y, before);
}

// Level50 --------------------------------------------------------------------------------------

class Level50Walk : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(50);
        body = Get<engine::Rigidbody2D>("Person");
        ASSERT_NE(body, nullptr);
        g().Wait(0.6);  // standing, the flag armed
    }
    // Moves a part of the scrolling scenery onto the walker.
    void OntoWalker(const std::string& part) {
        engine::GameObject* go = Find("Background/" + part);
        ASSERT_NE(go, nullptr);
        // Beside him, overlapping his side: what a walk into it does.
        const Vector3 at = Find("Person")->transform()->position();
        go->transform()->SetPosition({at.x + 0.35f, at.y, at.z});
    }

    engine::Rigidbody2D* body = nullptr;
};

TEST_F(Level50Walk, ASecondJumpInTheAirDoesNothingUntilTheGround) {
    ASSERT_TRUE(g().Tap("name:Jump"));
    g().Wait(0.2);
    const float rising = body->velocity().y;
    EXPECT_GT(rising, 0);
    ASSERT_TRUE(g().Tap("name:Jump"));
    g().Frames(2);
    // A second jump would have pushed the speed back up. The jump after landing shows it: read the
    // same two frames after the tap, its speed is above rising, which was read 0.2 seconds into
    // the first jump.
    EXPECT_LT(body->velocity().y, rising);
    g().Wait(2);  // landed
    ASSERT_TRUE(g().Tap("name:Jump"));
    g().Frames(2);
    EXPECT_GT(body->velocity().y, rising);
}

struct EndingCase {
    std::string first;
    std::string then;
    std::string event;
    std::string never;
};

class Level50Endings : public Level50Walk, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(Level50Endings, TheFirstEndingIsTheOnlyOne) {
    OntoWalker(GetParam().first);
    ASSERT_TRUE(g().WaitFor(GetParam().event, 2));
    // The second part arrives after the first ending has been seen, so it tests that a finished
    // level ignores further contacts.
    OntoWalker(GetParam().then);
    g().Wait(0.5);
    EXPECT_EQ(g().Count(GetParam().event), 1);
    EXPECT_EQ(g().Count(GetParam().never), 0);
}

INSTANTIATE_TEST_SUITE_P(Contacts, Level50Endings,
                         ::testing::Values(EndingCase{"Flag", "Rock", "win", "lose"},
                                           EndingCase{"Rock", "Flag", "lose", "win"}));

TEST_F(Level50Walk, AHeldArrowEndsWithTheLevelItWalked) {
    // Nothing releases this press, so the finger is still down when the level reloads. The scenery
    // is looked up only after that, and has to stand still although the arrow of the earlier level
    // was never let go.
    ASSERT_TRUE(g().Press("name:Right"));
    ASSERT_TRUE(g().WaitFor("reload", 6));
    g().Frames(2);
    engine::GameObject* scenery = Find("Background");
    ASSERT_NE(scenery, nullptr);
    const float start = scenery->transform()->position().x;
    g().Wait(1);
    EXPECT_FLOAT_EQ(scenery->transform()->position().x, start);
}

}  // namespace
}  // namespace level_play
