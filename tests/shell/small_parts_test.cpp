/*
 * Checks small shell and base helpers one at a time: clock text, seeded shuffling, 2D aiming, the
 * single ConstMain instance and the looping scale animation. Each test makes the objects it needs
 * and compares the result directly; the animation test also steps game time to look at the scale
 * in mid-swing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "base/CExtension.h"
#include "base/ConstMain.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "shell/PluginExtension.h"
#include "shell/ScaleAnim.h"

namespace shell_test {
namespace {

using SmallParts = ShellFixture;

TEST_F(SmallParts, TimeTextDropsTheHour) {
    EXPECT_EQ(CExtension::TimeText("", 65), "01:05");
    // 3700 seconds are 61 minutes and 40 seconds; the minutes wrap at 60, so 61 shows as 01.
    EXPECT_EQ(CExtension::TimeText("", 3700), "01:40");
    auto* label = engine::GameObject::Create("Label");
    auto* text = label->AddComponent<engine::Text>();
    CExtension::SetTimeText(text, "Next in ", 59);
    EXPECT_EQ(text->text(), "Next in 00:59");

    CExtension::SetText(label, "15");
    EXPECT_EQ(text->text(), "15");
    // This object has no Text component, so the test only asks that the call comes back without
    // failing.
    CExtension::SetText(engine::GameObject::Create("Plain"), "ignored");
}

TEST_F(SmallParts, SeededShuffleRepeatsAndShortListsStay) {
    std::vector<int> a = {1, 2, 3, 4, 5, 6}, b = a;
    PluginExtension::Shuffle(a, 3);
    PluginExtension::Shuffle(b, 3);
    EXPECT_EQ(a, b);
    std::vector<int> one = {4};
    PluginExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST_F(SmallParts, LookAt2DTurnsTheUpAxisToTheTarget) {
    auto* go = engine::GameObject::Create("Arrow");
    PluginExtension::LookAt2D(go->transform(), engine::Vector3(-3, 0, 0));
    engine::Vector3 up = go->transform()->up();
    EXPECT_NEAR(up.x, -1, 1e-5);
    EXPECT_NEAR(up.y, 0, 1e-5);
}

TEST_F(SmallParts, ConstMainKeepsTheFirstLiveInstance) {
    auto* first = engine::GameObject::Create("A")->AddComponent<ConstMain>();
    engine::GameObject::Create("B")->AddComponent<ConstMain>();
    EXPECT_EQ(ConstMain::instance(), first);
    // B is still alive after this, yet the next check expects C: a component passed over earlier
    // does not move up when the holder goes.
    engine::DestroyImmediate(first->gameObject());
    auto* third = engine::GameObject::Create("C")->AddComponent<ConstMain>();
    EXPECT_EQ(ConstMain::instance(), third);
}

TEST_F(SmallParts, ScaleAnimBreathesUntilStopped) {
    auto* go = engine::GameObject::Create("Lamp");
    auto* anim = go->AddComponent<UI::ScaleAnim>();
    anim->fromValue = 0.9f;
    anim->toValue = 1.1f;
    anim->scaleTime = 0.5f;
    StepFrames(1);
    StepSeconds(0.25);
    float midSwing = go->transform()->localScale().x;
    EXPECT_GT(midSwing, 0.9f);
    EXPECT_LT(midSwing, 1.1f);
    // 0.75 s have passed by then, one and a half times scaleTime.
    StepSeconds(0.5);  // on its way back
    EXPECT_LT(go->transform()->localScale().x, 1.1f);

    anim->StopScaling();
    StepSeconds(0.3);
    // Stopping must end at exactly one, neither at fromValue nor at the scale reached when it
    // stopped.
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3::one);
}

}  // namespace
}  // namespace shell_test
