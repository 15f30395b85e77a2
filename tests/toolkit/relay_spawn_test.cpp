// The spawner makes its copies after its delay and at its gap, and refuses a zero gap.
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/InstantiateObject.h"

namespace toolkit_test {
namespace {

// Steps the clock by fixed spans and checks timed components shortly before and after something is
// due. Spawner prepares a spawner with a delay of one second, and since its copies become its
// children, Copies can read the progress from the child count. The skeleton and background tests
// use the same clock for a delayed callback and a moving texture offset.
class RelaySpawnTest : public ToolkitFixture {
protected:
    InstantiateObject* Spawner(bool repeat, bool infinity, int numRepeat, float gap) {
        engine::GameObject* seed = Make("Seed");
        seed->SetActive(false);
        engine::GameObject* at = Make("Spawner");
        // Away from the origin, so a copy found at (3, 4) must have taken the spawner's position.
        at->transform()->SetPosition({3, 4, 0});
        auto* s = at->AddComponent<InstantiateObject>();
        s->gameObj = seed;
        s->delayTime = 1;
        s->repeat = repeat;
        s->infinity = infinity;
        s->numRepeat = numRepeat;
        s->gapTime = gap;
        return s;
    }
    static int Copies(InstantiateObject* s) { return s->transform()->childCount(); }
};

// With a delay of 1, a gap of 0.5 and numRepeat 2, copies are due at 1.0, 1.5 and 2.0 seconds. The
// checks fall at 0.9, 1.1, 1.6 and 2.1, and once more at 5.1 to show that no fourth follows.
TEST_F(RelaySpawnTest, ARepeatingSpawnerWithoutInfinityMakesNumRepeatPlusOneCopies) {
    InstantiateObject* s = Spawner(true, false, 2, 0.5f);
    StepSeconds(0.9);
    EXPECT_EQ(Copies(s), 0);
    StepSeconds(0.2);
    ASSERT_EQ(Copies(s), 1);
    EXPECT_TRUE(Near(s->transform()->GetChild(0)->position(), {3, 4, 0}));
    StepSeconds(0.5);
    EXPECT_EQ(Copies(s), 2);
    StepSeconds(0.5);
    EXPECT_EQ(Copies(s), 3);
    StepSeconds(3);
    EXPECT_EQ(Copies(s), 3);
}

TEST_F(RelaySpawnTest, OnceEndlesslyOrNotAtAll) {
    // With repeat off, infinity has no effect and a gap of 0 is accepted.
    InstantiateObject* once = Spawner(false, true, 0, 0);
    InstantiateObject* endless = Spawner(true, true, 0, 0.5f);
    engine::LogCapture log;
    InstantiateObject* zeroGap = Spawner(true, true, 0, 0);
    // The endless spawner is due at 1.0, 1.5 and so on up to 4.0, which makes seven copies by 4.1
    // seconds.
    StepSeconds(4.1);
    EXPECT_EQ(Copies(once), 1);
    EXPECT_EQ(Copies(endless), 7);
    EXPECT_EQ(Copies(zeroGap), 0);
    EXPECT_TRUE(log.Contains("You must set gap time between each repeat."));
    // Deactivated, the spawner stops.
    endless->gameObject()->SetActive(false);
    // Two seconds at a gap of 0.5 would have added about four copies had it kept running.
    StepSeconds(2);
    endless->gameObject()->SetActive(true);
    EXPECT_EQ(Copies(endless), 7);
}

TEST_F(RelaySpawnTest, TheSkeletonFrontPlaysKnownStatesAndCallsBackAfterItsDelay) {
    engine::GameObject* go = Make("Skeleton");
    auto* skeleton = go->AddComponent<engine::SkeletonAnimator>();
    ASSERT_TRUE(skeleton->SetSkeletonData(
        {{"animations",
          {{{"name", "idle"}, {"duration", 1.0}}, {{"name", "jump"}, {"duration", 0.5}}}}}));
    auto* anim = go->AddComponent<ControllAnimationSpine>();
    anim->lstAnimationReferenceAssets = {"idle", "jump"};
    int called = 0;
    // The indexes just below and just above the two known states. Neither may call back, even with
    // a delay of 0.
    for (int bad : {-1, 2}) anim->SetAnimation(bad, false, 1, 0, [&] { ++called; });
    StepFrames(2);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(anim->GetTimeAnimationClip(1), 0.5f);
    // The delay is the clip's plain 0.5 seconds and isn't shortened by speed 2, so the callback
    // falls between the checks at 0.4 and 0.6 and not at 0.25.
    anim->SetAnimation(1, true, 2, anim->GetTimeAnimationClip(1), [&] { ++called; });
    EXPECT_EQ(skeleton->AnimationState().GetCurrent(0)->AnimationName(), "jump");
    EXPECT_TRUE(skeleton->loop);
    EXPECT_FLOAT_EQ(skeleton->timeScale, 2);
    StepSeconds(0.4);
    EXPECT_EQ(called, 0);
    StepSeconds(0.2);
    EXPECT_EQ(called, 1);
}

TEST_F(RelaySpawnTest, TheBackgroundTextureScrollsLeftAtItsSpeed) {
    engine::GameObject* go = Make("Background");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<RunBackground>()->scrollSpeed = 0.5f;
    StepSeconds(2);
    // Two seconds at 0.5 give 1, negative for a scroll to the left and not wrapped back to 0. The
    // tolerance allows for a frame more or less.
    EXPECT_NEAR(sprite->material()->mainTextureOffset.x, -1.0f, 0.02f);
    EXPECT_EQ(sprite->material()->mainTextureOffset.y, 0);
}

}  // namespace
}  // namespace toolkit_test
