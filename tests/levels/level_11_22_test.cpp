// Levels 11 and 22 played with real touches: the boy in love (the ring, the clouds and the things
// that spring back) and the race whose fastest runner is the answer.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "levels/Level11/Level11.h"
#include "levels/Level22/Level22.h"
#include "playthrough/LevelPlayFixture.h"
#include "shell/LevelManager.h"
#include "toolkit/MObject.h"

namespace level_play {
namespace {

using engine::Vector3;

// Drives two levels through the play fixture and judges them by the events they raise and by the
// state of their scene. A fixture per level starts it and takes the driver component from the
// level's root. A test then drags, taps or places objects directly, lets frames or seconds pass,
// and reads the counts of win, lose and reload. Parameterized suites run one test body over a
// table of cases. The order matters: starting states are read before the action, and the waits
// after a win come before its count, so that a second win has time to show.
float Distance2D(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Level11 ------------------------------------------------------------------------------------

class Level11Test : public LevelPlayTest {
protected:
    // A missing driver is a fatal failure here, and googletest then skips the test body, so the
    // tests can use gamePlay without checking it.
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(11);
        gamePlay = levelRoot()->GetComponent<Level11::GamePlay>();
        ASSERT_NE(gamePlay, nullptr);
    }
    // World position, so things under different parents can be compared. The result of Find is
    // used unchecked: the selector has to match something in the level.
    Vector3 At(const std::string& selector) { return Find(selector)->transform()->position(); }
    // After a win: the happy boy, the light pulsing once over, the hearts let out.
    void ExpectCelebrated() {
        // Compared by pointer: the boy must show the very sprite object the driver holds.
        EXPECT_EQ(Get<engine::Image>("Boy")->sprite.get(), gamePlay->happyBoyImage.get());
        EXPECT_TRUE(Shown("Lighting"));
        auto* hearts = Get<engine::ParticleSystem>("Hearts");
        ASSERT_NE(hearts, nullptr);
        // Hearts must still be alive although emission has stopped, so callers run this helper
        // right after the win and before their longer waits.
        EXPECT_GT(hearts->particleCount(), 0) << "the hearts flew";
        EXPECT_FALSE(hearts->isEmitting()) << "the win stops the hearts";
        // Shown and told to pulse: still one pulse, not two fighting over the scale.
        EXPECT_EQ(engine::Tweens::Kill(gamePlay->lighting->transform()), 1);
    }

    // Borrowed from the level's root, which owns it; it is valid only while that level object
    // lives.
    Level11::GamePlay* gamePlay = nullptr;
};

// A drag of one thing onto another.
struct DragCase {
    // Both ends are selectors, either a path such as "Things/Ring" or a "name:" lookup, and go to
    // the drag unchanged.
    std::string what;
    std::string onto;
    // Lets googletest print a failing case as readable text instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& os, const DragCase& c) {
        return os << c.what << " onto " << c.onto;
    }
};

// Test names may hold only letters, digits and underscores, so other characters are replaced:
// "Things/Ring" onto "name:Girl" becomes "Things_Ring_name_Girl". The results must stay unique
// within a suite.
std::string DragName(const ::testing::TestParamInfo<DragCase>& info) {
    std::string n = info.param.what + "_" + info.param.onto;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

class Level11Answers : public Level11Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Level11Answers, WinsOnceAndCelebrates) {
    // The boy is not yet happy and the light is still off, so what ExpectCelebrated finds later
    // was brought about by the drag.
    EXPECT_NE(Get<engine::Image>("Boy")->sprite.get(), gamePlay->happyBoyImage.get());
    EXPECT_FALSE(gamePlay->lighting->gameObject()->activeInHierarchy());
    ASSERT_TRUE(g().Drag(GetParam().what, GetParam().onto, 0.6)) << g().failure();
    ASSERT_TRUE(g().WaitFor("win", 5));
    ExpectCelebrated();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 0);
}

// The two clouds appear in both directions because the win must not depend on which of them the
// finger carries.
INSTANTIATE_TEST_SUITE_P(
    Level11, Level11Answers,
    ::testing::Values(DragCase{"Things/Ring", "name:Girl"},
                      // Her dream is a ring: bringing it there is giving it to her.
                      DragCase{"Things/Ring", "name:DreamCloud"},
                      DragCase{"name:HeartCloud", "name:DreamCloud"},
                      DragCase{"name:DreamCloud", "name:HeartCloud"}),
    DragName);

class Level11Misses : public Level11Test, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Level11Misses, NothingHappensAndTheThingGoesHome) {
    // Home is read before the drag; afterwards the thing may be anywhere along its way back.
    const Vector3 home = At(GetParam().what);
    ASSERT_TRUE(g().Drag(GetParam().what, GetParam().onto, 0.6)) << g().failure();
    g().Wait(1.5);
    EXPECT_LT(Distance2D(At(GetParam().what), home), 1e-3);
    EXPECT_EQ(g().Count("win"), 0);
    EXPECT_EQ(g().Count("lose"), 0);
    EXPECT_FALSE(gamePlay->isWin);
}

INSTANTIATE_TEST_SUITE_P(
    Level11, Level11Misses,
    ::testing::Values(DragCase{"Things/Ball", "name:Girl"},
                      DragCase{"Things/Burger", "name:DreamCloud"},
                      DragCase{"Things/Gamepad", "name:HeartCloud"},
                      // The ring and his own cloud have no contact: only she counts.
                      DragCase{"Things/Ring", "name:HeartCloud"},
                      DragCase{"Things/Ring", "name:Boy"},
                      // His cloud stays in the sky and floats back.
                      DragCase{"name:HeartCloud", "name:Boy"}),
    DragName);

// The parameter is how far below its resting place the ball is dragged, in the units of the touch
// offset.
class Level11Return : public Level11Test, public ::testing::WithParamInterface<float> {};

TEST_P(Level11Return, LetGoTheBallGoesHomeAtThirtyUnitsASecondWhateverTheDistance) {
    const Vector3 home = At("Things/Ball");
    // The distance covered in one frame at 60 frames a second. At the 30 units a second of the
    // test's name that is 0.5, so a ball 6 units away should need 12 frames.
    const float perFrame = Level11::MoveAndReturnToStartPosition::kReturnSpeed / 60;
    ASSERT_TRUE(g().Drag("Things/Ball", {{"at", "Things/Ball"}, {"offset", {0, -GetParam()}}}, 0.5))
        << g().failure();
    // Measured after the release, at the moment the frame count starts, so the expected time and
    // the counted one cover the same stretch.
    const float away = Distance2D(At("Things/Ball"), home);
    // The final check allows two frames of error, so a ball closer than two frames' travel could
    // pass without moving at all.
    ASSERT_GT(away, 2 * perFrame) << "the ball was dragged away";
    int frames = 0;
    // The cap of 600 frames, ten seconds, keeps a ball that never gets home from hanging the test.
    while (frames < 600 && Distance2D(At("Things/Ball"), home) > 1e-4f) {
        g().Frames(1);
        ++frames;
    }
    // The way home takes as long as its length at that speed: far is no quicker, near no slower.
    EXPECT_NEAR(frames, away / perFrame, 2.0) << away << " units away";
}

INSTANTIATE_TEST_SUITE_P(Level11, Level11Return, ::testing::Values(400.0f, 1300.0f));

TEST_F(Level11Test, CloudAndRingTouchingInOneStepWinOnce) {
    auto* cloud = Get<Level11::Cloud>("name:HeartCloud");
    ASSERT_NE(cloud, nullptr);
    // Both contacts begin in the same physics step.
    Find("Things/Ring")->transform()->SetPosition(At("name:Girl"));
    Find("name:HeartCloud")->transform()->SetPosition(At("name:DreamCloud"));
    // The objects were placed without a finger, so frames must run before physics reports the
    // contacts.
    g().Frames(2);
    EXPECT_TRUE(cloud->hasTriggered);
    EXPECT_TRUE(gamePlay->isWin);
    ASSERT_TRUE(g().WaitFor("win", 5));
    ExpectCelebrated();
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
}

struct CloudParty {
    std::string other;
    bool otherDrags;  // the other party carries a drag of its own
    friend std::ostream& operator<<(std::ostream& os, const CloudParty& c) { return os << c.other; }
};

class Level11CloudParties : public Level11Test, public ::testing::WithParamInterface<CloudParty> {};

// Meeting the girl is the case where the other side has no MObject: the cloud must still disable
// its own drag and win.
TEST_P(Level11CloudParties, TheCloudStopsWhatDragsAndWinsEvenWithoutTheOthersDrag) {
    auto* own = Get<MObject>("name:HeartCloud");
    ASSERT_NE(own, nullptr);
    Find("name:HeartCloud")->transform()->SetPosition(At(GetParam().other));
    g().Frames(2);
    EXPECT_FALSE(own->enabled());
    EXPECT_FALSE(own->canMove);
    if (GetParam().otherDrags) {
        auto* other = Get<MObject>(GetParam().other);
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(other->enabled());
        EXPECT_FALSE(other->canMove);
    } else {
        EXPECT_EQ(Get<MObject>(GetParam().other), nullptr);
    }
    EXPECT_TRUE(g().WaitFor("win", 5));
}

// The names come from otherDrags alone, so a third case would repeat one of them, and googletest
// rejects duplicate names.
INSTANTIATE_TEST_SUITE_P(Level11, Level11CloudParties,
                         ::testing::Values(CloudParty{"name:DreamCloud", true},
                                           CloudParty{"name:Girl", false}),
                         [](const auto& info) { return info.param.otherDrags ? "Cloud" : "Girl"; });

TEST_F(Level11Test, PlayAnimAgainRestartsThePulseInsteadOfAddingOne) {
    Level11::ScaleInAndOut* light = gamePlay->lighting.get();
    ASSERT_NE(light, nullptr);
    light->gameObject()->SetActive(true);
    // Lets the pulse get under way, so the calls below interrupt a running one.
    g().Frames(10);
    light->PlayAnim();
    light->PlayAnim();
    g().Frames(5);
    engine::Transform* t = light->transform();
    EXPECT_GE(t->localScale().x, 1.0f);
    EXPECT_LE(t->localScale().x, Level11::ScaleInAndOut::kScale + 1e-4f);
    // Kill returns how many tweens it stopped on the transform. One is left after two PlayAnim
    // calls, so the later call replaced the earlier pulse.
    EXPECT_EQ(engine::Tweens::Kill(t), 1);
}

// Level22 ------------------------------------------------------------------------------------

class Level22Test : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(22);
        gamePlay = levelRoot()->GetComponent<Level22::GamePlay>();
        ASSERT_NE(gamePlay, nullptr);
    }
    Level22::GamePlay* gamePlay = nullptr;
};

struct RunnerTap {
    std::string runner;
    bool wins;
    friend std::ostream& operator<<(std::ostream& os, const RunnerTap& c) { return os << c.runner; }
};

class Level22Taps : public Level22Test, public ::testing::WithParamInterface<RunnerTap> {};

TEST_P(Level22Taps, OnlyTheFastestRunnerWins) {
    ASSERT_TRUE(g().Tap("name:" + GetParam().runner)) << g().failure();
    g().Wait(3);
    // A wrong runner costs exactly one lose and no reload, so the level stays in play.
    EXPECT_EQ(g().Count("win"), GetParam().wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), GetParam().wins ? 0 : 1);
    EXPECT_EQ(g().Count("reload"), 0);
}

INSTANTIATE_TEST_SUITE_P(Level22, Level22Taps,
                         ::testing::Values(RunnerTap{"Snail", true}, RunnerTap{"Cheetah", false},
                                           RunnerTap{"Rabbit", false}, RunnerTap{"Horse", false}),
                         [](const auto& info) { return info.param.runner; });

TEST_F(Level22Test, TheFastestRunnerReallyIsTheSnail) {
    float fastest = 0;
    std::string who;
    for (const char* name : {"Cheetah", "Snail", "Rabbit", "Horse"}) {
        auto* run = Get<Level22::MoveForward>(std::string("name:") + name);
        ASSERT_NE(run, nullptr) << name;
        // The comparison is strict, so on a tie the runner listed earlier keeps the lead.
        if (run->moveSpeed > fastest) {
            fastest = run->moveSpeed;
            who = name;
        }
        // Slow enough to be caught by a finger: one crossing takes a second or more.
        EXPECT_LE(run->moveSpeed * 160, 1080) << name;
    }
    EXPECT_EQ(who, "Snail");
}

TEST_F(Level22Test, WrongTapsCrossOnTheRunnerAndTheWinnerStopsWithItsTickOnce) {
    for (const char* wrong : {"name:Horse", "name:Rabbit"}) {
        ASSERT_TRUE(g().Tap(wrong));
        g().Wait(1.6);
    }
    EXPECT_EQ(g().Count("lose"), 2);
    ASSERT_TRUE(g().Tap("name:Snail"));
    g().Frames(2);
    engine::Transform* snail = Find("name:Snail")->transform();
    // Read once the tap has taken effect; a winner that kept running would have left this spot by
    // the time the win arrives.
    const float x = snail->localPosition().x;
    gamePlay->Win(snail);  // a second call changes nothing
    ASSERT_TRUE(g().WaitFor("win", 5));
    EXPECT_NEAR(snail->localPosition().x, x, 1e-3) << "the winner waits under its tick";
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_EQ(g().Count("lose"), 2);
}

struct WrapCase {
    float past;  // canvas pixels beyond maxXBoundary
    bool jumps;
    friend std::ostream& operator<<(std::ostream& os, const WrapCase& c) {
        return os << c.past << " past the right end";
    }
};

class Level22Wrap : public Level22Test, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Level22Wrap, ARunnerMoreThanTwoPastTheRightEndComesInAtTheLeftAtOnce) {
    engine::GameObject* horse = Find("name:Horse");
    auto* run = horse->GetComponent<Level22::MoveForward>();
    ASSERT_NE(run, nullptr);
    // The ends lie just outside the track, by half the runner's width.
    EXPECT_FLOAT_EQ(run->minXBoundary, -540 - 85);
    EXPECT_FLOAT_EQ(run->maxXBoundary, 540 + 85);
    // With the speed at zero, only the wrap itself can change x during the frame below.
    run->moveSpeed = 0;
    const float y = horse->transform()->localPosition().y;
    horse->transform()->SetLocalPosition({run->maxXBoundary + GetParam().past, y, 0});
    g().Frames(1);
    const Vector3 now = horse->transform()->localPosition();
    // The limit is strict and the overshoot is dropped. With the right end at 625, a runner at 627
    // stays, while one at 627.5 or at 1025 lands exactly on -625.
    EXPECT_FLOAT_EQ(now.x,
                    GetParam().jumps ? run->minXBoundary : run->maxXBoundary + GetParam().past);
    EXPECT_FLOAT_EQ(now.y, y);
}

// The values 2 and 2.5 lie on either side of the limit; 400 shows that a runner far outside
// returns to the same place.
INSTANTIATE_TEST_SUITE_P(Level22, Level22Wrap,
                         ::testing::Values(WrapCase{0, false}, WrapCase{2, false},
                                           WrapCase{2.5f, true}, WrapCase{400, true}));

}  // namespace
}  // namespace level_play
