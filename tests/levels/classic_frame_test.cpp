// The classic frame's pieces for wrong answers, on the shell's fixture canvas level (store
// level 1): the cross at the finger's world point, and the wrong drop's slide home.
#include <gtest/gtest.h>

#include "base/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "levels/LevelEnd.h"
#include "shell/GameManager.h"
#include "shell/ShellCoreFixture.h"

namespace {

// Runs the two wrong-answer helpers of level_end against a started level 1 and checks them by
// position and by counted events. Each test calls StartAtFixture first, since the level object it
// waits for is the parent of the dragged item. Time moves on through Frames and Wait between a
// call and its checks.
class ClassicFrameTest : public shellcore_test::ShellCoreTest {
protected:
    void StartAtFixture() {
        Start([] {
            Prefs::SetCurrentLevel(1);
            Prefs::SetUnlockedLevel(1);
        });
        ASSERT_TRUE(g().WaitFor("level"));
        g().Frames(2);
        ASSERT_NE(levels().levelGameObj.get(), nullptr);
    }
    // Finds the cross by its clone name among the world's transforms; null means none is found,
    // which the test reads as gone.
    engine::GameObject* Cross() {
        for (engine::Transform* t : g().world().FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name == "Cross(Clone)") return t->gameObject();
        return nullptr;
    }
};

TEST_F(ClassicFrameTest, TheCrossAtTheFingerStandsAtItsWorldPointAndLeavesPlayOpen) {
    StartAtFixture();
    const engine::Vector3 at{1.25f, -0.75f, 0};
    for (int shown = 1; shown <= 2; ++shown) {
        level_end::CrossAt(at);
        g().Frames(2);
        ASSERT_NE(Cross(), nullptr);
        EXPECT_LT((Cross()->transform()->position() - at).magnitude(), 1e-4f);
        g().Wait(1.5);
        EXPECT_EQ(Cross(), nullptr) << "it comes and goes";
        // The count runs on across rounds, so it must be 1 after the first cross and 2 after the
        // second.
        EXPECT_EQ(g().Count("lose"), shown) << "as often as the player is wrong";
    }
    EXPECT_FALSE(GameManager::Instance->blockUIImage->gameObject()->activeInHierarchy());
    EXPECT_EQ(g().Count("reload"), 0);
}

TEST_F(ClassicFrameTest, AWrongDropSlidesBackToItsStartInHalfASecondLinearly) {
    StartAtFixture();
    engine::GameObject* item =
        g().world().CreateGameObject("Item", levels().levelGameObj->transform());
    const engine::Vector3 start{10, 20, 0};
    // Both distances face the same time checks, so a slide at fixed speed would fail.
    for (float far : {50.0f, 900.0f}) {
        SCOPED_TRACE(far);
        item->transform()->SetLocalPosition(start + engine::Vector3{far, -far, 0});
        level_end::SlideHome(item->transform(), start);
        g().Wait(0.25);
        const engine::Vector3 half = item->transform()->localPosition();
        // For far = 50 the slide runs from x = 60 to 10, so half way is 35, give or take 2.5.
        EXPECT_NEAR(half.x, start.x + far / 2, far * 0.05f) << "linear: half way at half time";
        g().Wait(0.3);
        EXPECT_LT((item->transform()->localPosition() - start).magnitude(), 1e-3f);
    }
}

}  // namespace
