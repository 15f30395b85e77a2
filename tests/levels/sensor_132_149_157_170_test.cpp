// Levels 132, 149, 157 and 170 played with the real accelerometer input: the apples shaken into
// the bucket, the candies poured out of the pumpkin, the lazy cat frightened into a leap and the
// chick that glides home to its nest with the phone upside down.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level132/GamePlay.h"
#include "levels/Level149/CheckTurnUp.h"
#include "levels/Level157/Cat.h"
#include "levels/Level170/Bird.h"
#include "playthrough/LevelPlayFixture.h"

namespace level_play {
namespace {

// Must agree with the number of bodies in Level149::CheckTurnUp, which the fixture of that level
// asserts before its tests run.
constexpr int kCandies = 5;

// The index starts at 0 and the object names at 1: CandyName(2) is "Candy3".
std::string CandyName(int i) { return "Candy" + std::to_string(i + 1); }

// The tick shown under `parent` (a copy of the play scene's Tick), if any.
engine::GameObject* TickUnder(engine::Transform* parent) {
    // Looks at direct children only and returns the first match. The name is compared by its
    // beginning, so a copy with something added after "Tick" is found too.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name.rfind("Tick", 0) == 0)
            return parent->GetChild(i)->gameObject();
    return nullptr;
}

// Shakes at the threshold ------------------------------------------------------------------

struct ShakeCase {
    std::string name;
    int level;
    // A share of 1 puts the reading exactly on the threshold, as multiplying by 1 changes nothing
    // in floating point; that is how a strict comparison is told from an inclusive one.
    float share;  // of the level's threshold, along x
    bool wins;
};

class Sensor1xShake : public LevelPlayTest, public ::testing::WithParamInterface<ShakeCase> {
protected:
    // Read from the running level, so StartLevel has to come first. A level other than 132 is
    // taken to be the cat's, and a case for a third level would need its own branch.
    float Threshold() {
        if (GetParam().level == 132)
            return levelRoot()->GetComponent<Level132::GamePlay>()->acceleTriggerMagitude;
        return Get<Level157::Cat>("name:Cat")->triggerMignitude;
    }
};

TEST_P(Sensor1xShake, OnlyAReadingPastTheThresholdWins) {
    const ShakeCase& c = GetParam();
    StartLevel(c.level);
    const float threshold = Threshold();
    // A phone at rest reads a magnitude of 1, as in the upright reading (0, -1, 0) below, so a
    // threshold up to 1 would be passed without a shake.
    ASSERT_GT(threshold, 1) << "the phone at rest must not count";
    ASSERT_LT(threshold, 2.5f) << "the scripts' shake must count";
    // The reading is replaced as a whole and no gravity is added to it, so its magnitude is
    // exactly threshold * share.
    g().Accel(threshold * c.share, 0, 0);
    g().Frames(3);
    // Back to rest, so that the result depends on the short jolt alone. The four seconds after it
    // leave room for a win that comes late.
    g().Accel(0, -1, 0);
    g().Wait(4);
    EXPECT_EQ(g().Count("win"), c.wins ? 1 : 0);
    EXPECT_EQ(g().Count("lose"), 0) << "a weak jolt is no wrong answer";
}

INSTANTIATE_TEST_SUITE_P(
    Sensor1x, Sensor1xShake,
    ::testing::Values(ShakeCase{"ApplesBelow", 132, 0.9f, false},
                      // The apples need a shake strictly stronger than the threshold.
                      ShakeCase{"ApplesAtThreshold", 132, 1, false},
                      ShakeCase{"ApplesAbove", 132, 1.01f, true},
                      ShakeCase{"CatBelow", 157, 0.99f, false},
                      // The cat jumps at a shake as strong as the threshold.
                      ShakeCase{"CatAtThreshold", 157, 1, true},
                      ShakeCase{"CatAbove", 157, 1.5f, true}),
    [](const auto& info) { return info.param.name; });

// Level132 ---------------------------------------------------------------------------------

class Sensor1x132 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(132);
        game = levelRoot()->GetComponent<Level132::GamePlay>();
        ASSERT_NE(game, nullptr);
    }
    Level132::GamePlay* game = nullptr;
};

TEST_F(Sensor1x132, TheShakeFillsTheBucketAtOnceAndTheTickFollows) {
    EXPECT_TRUE(Shown("EmptyBucket"));
    EXPECT_FALSE(Shown("FilledBucket"));
    EXPECT_TRUE(Shown("Apples"));

    // A magnitude of 3 lies above the 2.5 that the shake test sets as the upper limit for the
    // threshold.
    g().Accel(3, 0, 0);
    // A single frame, because the swap of buckets and apples has to come with the shake itself
    // while the win is reported later.
    g().Frames(1);
    EXPECT_TRUE(game->isWon);
    EXPECT_FALSE(Shown("EmptyBucket"));
    EXPECT_TRUE(Shown("FilledBucket"));
    EXPECT_FALSE(Shown("Apples"));
    EXPECT_EQ(g().Count("win"), 0) << "the tick has not even shown";

    // Shaken on and on, the level still ends once.
    g().Shake(2);
    g().Wait(3);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_TRUE(Shown("FilledBucket"));
}

// Level157 ---------------------------------------------------------------------------------

class Sensor1x157 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(157);
        cat = Get<Level157::Cat>("name:Cat");
        ASSERT_NE(cat, nullptr);
        ASSERT_NE(cat->rectTrans.get(), nullptr) << "the cat takes its rectangle when it wakes";
    }
    Level157::Cat* cat = nullptr;
};

TEST_F(Sensor1x157, TheCatLeapsAndTheTickShowsOnIt) {
    // Taken before the shake, since the leap is measured as a difference from the starting height.
    const float startY = cat->rectTrans->anchoredPosition().y;
    g().Shake(0.5);
    EXPECT_TRUE(cat->isHappened);
    // Long enough for the leap to end: the cat is then compared with its full height kLeap, within
    // half a unit.
    g().Wait(1.1);
    EXPECT_NEAR(cat->rectTrans->anchoredPosition().y, startY + Level157::Cat::kLeap, 0.5f);
    engine::GameObject* tick = TickUnder(cat->transform());
    ASSERT_NE(tick, nullptr) << "the tick shows on the cat, not somewhere else";
    // Being a child of the cat is not enough; the tick must also stand at the cat's own position.
    EXPECT_LT((tick->transform()->position() - cat->transform()->position()).magnitude(), 1e-3f);
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Sensor1x157, TappingTheCatDoesNothing) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g().Tap("name:Cat")) << g().failure();
    g().Wait(2);
    EXPECT_FALSE(cat->isHappened);
    // The sum is zero only if there was neither a win nor a cross, as counts are not negative.
    EXPECT_EQ(g().Count("win") + g().Count("lose"), 0);
}

// Level170 ---------------------------------------------------------------------------------

class Sensor1x170 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(170);
        bird = Get<Level170::Bird>("name:Bird");
        ASSERT_NE(bird, nullptr);
        ASSERT_NE(bird->point.get(), nullptr);
        // The world position before any turn, which FromStart() measures against.
        start = bird->transform()->position();
    }
    // Upside down for `seconds`, then upright for a moment.
    void Hold(double seconds) {
        g().UpsideDown();
        g().Wait(seconds);
        g().Upright();
        // The upright pause separates two holds; the time already collected must survive it.
        g().Wait(0.3);
    }
    float FromStart() { return (bird->transform()->position() - start).magnitude(); }
    float ToNest() { return (bird->transform()->position() - bird->point->position()).magnitude(); }

    Level170::Bird* bird = nullptr;
    engine::Vector3 start;
};

TEST_F(Sensor1x170, UpsideDownHoldsAddUpBeforeTheGlide) {
    Hold(0.6);
    Hold(0.3);
    // 0.6 s and 0.3 s make 0.9 s, so the chick must not have moved at all yet.
    EXPECT_LT(FromStart(), 1e-4f) << "0.9 s upside down is not enough";

    // A fresh start drops the 0.9 s collected so far; otherwise the next hold would start the
    // glide by itself.
    StartLevel(170);
    // The old pointer belongs to the level that was just replaced. `start` is not taken again, so
    // from here on only ToNest() is used.
    bird = Get<Level170::Bird>("name:Bird");
    Hold(0.6);
    g().UpsideDown();
    g().Wait(0.4);
    // 0.6 s and 0.4 s come exactly to the limit; a few frames more make sure it is passed in spite
    // of frame steps and rounding.
    g().Frames(3);
    EXPECT_GT(bird->timeMove, 0) << "0.6 s and 0.4 s with a pause between start the glide";
    EXPECT_TRUE(g().WaitFor("win", 3));
    EXPECT_LT(ToNest(), 1e-3f);
    EXPECT_TRUE(g().Logged("Winner"));
}

TEST_F(Sensor1x170, UprightMidGlideSendsTheChickBackButKeepsTheHold) {
    g().UpsideDown();
    // One second fills the hold and the remaining 0.15 s falls into the glide, which the two
    // limits below confirm: it has begun and has not ended.
    g().Wait(1.15);
    ASSERT_GT(bird->timeMove, 0.1f);
    ASSERT_LT(bird->timeMove, 1);
    g().Upright();
    g().Wait(0.6);
    // An exact zero: timeMove runs back to its start value and does not merely come near it.
    EXPECT_EQ(bird->timeMove, 0);
    EXPECT_LT(FromStart(), 1e-3f) << "back where it started";
    EXPECT_FALSE(g().Logged("Winner"));

    // No second wait: the glide goes on at once.
    g().UpsideDown();
    // Six frames are about 0.1 s, far less than the one-second hold, so a running glide proves
    // that the hold was kept.
    g().Frames(6);
    EXPECT_GT(bird->timeMove, 0);
    g().Wait(0.6);
    EXPECT_TRUE(g().Logged("Winner")) << "in the nest";
    EXPECT_TRUE(g().WaitFor("win", 3));
}

TEST_F(Sensor1x170, TurningThePhoneAfterTheWinDoesNothingMore) {
    g().UpsideDown();
    ASSERT_TRUE(g().WaitFor("win", 4));
    // Upright is the movement that sends the chick back in mid-glide; after the win it must have
    // no effect.
    g().Upright();
    g().Wait(1);
    g().UpsideDown();
    g().Wait(2);
    EXPECT_EQ(g().Count("win"), 1);
    EXPECT_LT(ToNest(), 1e-3f) << "the chick stays in its nest";
}

// Level149 ---------------------------------------------------------------------------------

class Sensor1x149 : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        StartLevel(149);
        turn = levelRoot()->GetComponent<Level149::CheckTurnUp>();
        ASSERT_NE(turn, nullptr);
        // The loops over kCandies rely on this number.
        ASSERT_EQ(turn->bodies.size(), static_cast<size_t>(kCandies));
    }
    // The result is null for a destroyed candy, so a caller must know that the candy exists or
    // test for it as Inside() does.
    Level149::Candy* CandyAt(int i) { return Get<Level149::Candy>("name:" + CandyName(i)); }
    int Inside() {
        // Counts the candies whose isTrigger is still set; one that no longer exists counts as not
        // inside.
        int n = 0;
        for (int i = 0; i < kCandies; ++i)
            if (CandyAt(i) && CandyAt(i)->isTrigger) ++n;
        return n;
    }
    // Frames until every candy is out or `seconds` have passed.
    void WaitUntilEmpty(double seconds) {
        // Counts frames at 60 to the second, so 3 seconds are at most 180 frames. Running out of
        // time is not reported, and the callers check isUpAll themselves.
        for (int f = 0; f < seconds * 60 && !turn->isUpAll; ++f) g().Frames(1);
    }

    Level149::CheckTurnUp* turn = nullptr;
};

TEST_F(Sensor1x149, UprightTheCandiesStayInThePumpkin) {
    g().Wait(2);
    EXPECT_EQ(Inside(), kCandies);
    // Compared exactly, since the start step sets the constant itself and nothing is calculated
    // from it.
    for (int i = 0; i < kCandies; ++i)
        EXPECT_EQ(CandyAt(i)->myBody->gravityScale(), Level149::Candy::kGravity) << CandyName(i);
    EXPECT_TRUE(Shown("Pumpkin"));
    EXPECT_FALSE(Shown("Tray"));
}

TEST_F(Sensor1x149, ThePumpkinFadesOnlyWithTheLastCandyOut) {
    g().Wait(1);
    // One candy held at the bottom of the pumpkin.
    engine::Rigidbody2D* held = CandyAt(2)->myBody.get();
    // A kinematic body does not answer to gravity, so this candy stays inside while the others
    // fall out.
    held->SetBodyType(engine::RigidbodyType2D::Kinematic);
    g().UpsideDown();
    g().Wait(2.5);
    EXPECT_EQ(Inside(), 1) << "the others have fallen out";
    EXPECT_FALSE(turn->isUpAll);
    // `bodies` gets shorter as the candies leave, and the held one is what remains in it.
    EXPECT_EQ(turn->bodies.size(), 1u);
    EXPECT_EQ(Get<engine::Image>("Pumpkin")->color().a, 1);
    EXPECT_FALSE(Shown("Tray"));
    for (int i = 0; i < kCandies; ++i) {
        if (i == 2) continue;
        // A candy that is out has kLeftGravity while it waits for the rest; the held candy at
        // index 2 is skipped because it has not left.
        EXPECT_EQ(CandyAt(i)->myBody->gravityScale(), Level149::CheckTurnUp::kLeftGravity)
            << CandyName(i);
    }

    held->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Kinematic ended, the body needs a push out: the phone is still upside down, so the way out
    // is upwards and the scale negative.
    held->SetGravityScale(-2);
    WaitUntilEmpty(3);
    EXPECT_TRUE(turn->isUpAll);
    EXPECT_EQ(Inside(), 0);
    EXPECT_TRUE(Shown("Tray"));
    // The fade takes a moment; after it the object is destroyed and not just hidden, so Find gives
    // null.
    g().Wait(0.6);
    EXPECT_EQ(Find("Pumpkin"), nullptr) << "faded out and gone";
}

TEST_F(Sensor1x149, ATurnBeforeTheCandiesSettleIsKept) {
    // Turned just before the candies' half-second start step, which must not sink them back.
    g().Wait(0.35);
    g().UpsideDown();
    // 0.35 s and 0.35 s make 0.7 s, which puts the start step at 0.5 s between the turn and the
    // check. A negative scale shows that the step did not overwrite the turn.
    g().Wait(0.35);
    for (int i = 0; i < kCandies; ++i)
        EXPECT_LT(CandyAt(i)->myBody->gravityScale(), 0) << CandyName(i);
    WaitUntilEmpty(3);
    EXPECT_TRUE(turn->isUpAll);
}

TEST_F(Sensor1x149, ACandyGoneBeforeItsStartStepLeavesTheLevelPlayable) {
    // Done right after the start, before the half-second step that would have used this candy.
    engine::Destroy(Find("name:Candy1"));
    g().Wait(1);
    // Starts at index 1, as Candy1 is index 0 and CandyAt(0) would be null.
    for (int i = 1; i < kCandies; ++i)
        EXPECT_EQ(CandyAt(i)->myBody->gravityScale(), Level149::Candy::kGravity) << CandyName(i);
    g().UpsideDown();
    WaitUntilEmpty(3);
    EXPECT_TRUE(turn->isUpAll) << "the lost candy does not keep the pumpkin full";
    g().Upright();
    g().Wait(3);
    // The four candies that are left are enough to win.
    EXPECT_EQ(g().Count("win"), 1);
}

TEST_F(Sensor1x149, AfterTheLastCandyTheCandiesFollowThePhoneAndTheTrayWinsOnce) {
    g().Wait(1);
    g().UpsideDown();
    WaitUntilEmpty(3);
    ASSERT_TRUE(turn->isUpAll);
    g().Wait(1);
    EXPECT_EQ(g().Count("win"), 0) << "upside down the candies lie at the top, far from the tray";
    // After isUpAll the gravity no longer stays at kLeftGravity but follows the phone: -0.8 upside
    // down and 2.8 upright.
    for (int i = 0; i < kCandies; ++i)
        EXPECT_NEAR(CandyAt(i)->myBody->gravityScale(), -0.8f, 1e-4f) << CandyName(i);

    // Turned over again: the pumpkin does not come back, the candies drop into the tray.
    g().Upright();
    // Two frames let the new reading reach the candies before their gravity is checked.
    g().Frames(2);
    EXPECT_TRUE(turn->isUpAll);
    for (int i = 0; i < kCandies; ++i)
        EXPECT_NEAR(CandyAt(i)->myBody->gravityScale(), 2.8f, 1e-4f) << CandyName(i);
    g().Wait(4);
    // Several candies reach the tray one after another, so a count of 1 shows that later ones do
    // not win again.
    EXPECT_EQ(g().Count("win"), 1) << "every candy lands in the tray, the level ends once";
    EXPECT_EQ(Find("Pumpkin"), nullptr);
}

}  // namespace
}  // namespace level_play
