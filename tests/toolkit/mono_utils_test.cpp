/*
 * Drives a MonoUtils component through simulated frames and checks its timed motions, sprite
 * fades, pooled smoke effects, coin flights and coin-counter canvas changes. The fixture builds
 * one MonoUtils on its own object for each test. A test starts an action with a callback that
 * bumps a local counter, steps frames or seconds, then compares the counter with the state of the
 * moved object. Much of what is pinned down is timing: what has happened when the call returns,
 * what takes another frame, and what ends silently when an object goes away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiObject.h"
#include "toolkit/EffectSmokeCallBack.h"
#include "toolkit/MonoUtils.h"

namespace toolkit_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Callback = MonoUtils::Callback;

// Counts the completion message the path tweener sends to a coin when it lands.
class CoinProbe : public engine::Script {
public:
    int landed = 0;
    void OnMoveComplete() { ++landed; }
};

class MonoUtilsTest : public ToolkitFixture {
protected:
    void SetUp() override {
        ToolkitFixture::SetUp();
        // The landing message is sent by method name, so the probe has to be registered under that
        // name before a coin flies.
        engine::TypeRegistry::Instance()
            .Add<CoinProbe>("toolkit_test::CoinProbe")
            .Method("OnMoveComplete", &CoinProbe::OnMoveComplete);
        // The object is kept beside its component so that a test can switch the whole object off
        // and on.
        host = Make("MonoUtils");
        mono = host->AddComponent<MonoUtils>();
    }

    // The three colour channels differ from each other and from 0 and 1, so a fade that touches
    // more than alpha shows up. A null parent is allowed and is used for a lone sprite.
    engine::SpriteRenderer* Sprite(engine::Transform* parent, float alpha = 1) {
        auto* go = engine::GameObject::Create("Sprite", parent);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetColor(engine::Color(0.2f, 0.4f, 0.6f, alpha));
        return r;
    }

    engine::GameObject* host = nullptr;
    MonoUtils* mono = nullptr;
};

TEST_F(MonoUtilsTest, TheLatestToWakeIsTheInstance) {
    EXPECT_EQ(MonoUtils::instance.get(), mono);
    auto* second = Make("Second")->AddComponent<MonoUtils>();
    EXPECT_EQ(MonoUtils::instance.get(), second);
    // Destroying the current instance leaves the static reference empty; it does not fall back to
    // the first component, which is still alive.
    engine::DestroyImmediate(second->gameObject());
    EXPECT_FALSE(MonoUtils::instance);
}

// One row of a motion table: `start` launches the motion on an object and `atEnd` tells whether it
// has landed. `atEnd` may be null when the test does not call it, as in the destroyed-target
// table.
struct MotionCase {
    const char* name;
    std::function<void(MonoUtils&, engine::GameObject*, Callback)> start;
    std::function<bool(engine::GameObject*)> atEnd;
};

TEST_F(MonoUtilsTest, LinearMotionsLandExactlyAndCallBackOnceAFrameLater) {
    // Starts outside the 2 to 8 range, so the end test cannot hold before the tween has delivered
    // its last value.
    float value = -1;
    const MotionCase cases[] = {
        {"MoveByTime",
         [](auto& m, auto* go, Callback cb) {
             m.MoveByTime(go->transform(), Vector3(3, -2, 1), 0.5f, cb);
         },
         [](auto* go) { return go->transform()->position() == Vector3(3, -2, 1); }},
        {"ScaleByTime",
         [](auto& m, auto* go, Callback cb) {
             m.ScaleByTime(go->transform(), Vector3(2, 0.5f, 1), 0.5f, cb);
         },
         [](auto* go) { return go->transform()->localScale() == Vector3(2, 0.5f, 1); }},
        {"MoveRectLocal",
         [](auto& m, auto* go, Callback cb) {
             // The target's z of 7 has no place in a two-dimensional anchored position, so only x
             // and y are compared.
             m.MoveRectLocal(engine::RectOf(go), Vector3(40, -10, 7), 0.5f, cb);
         },
         [](auto* go) { return engine::RectOf(go)->anchoredPosition() == Vector2(40, -10); }},
        {"RotateLocal",
         [](auto& m, auto* go, Callback cb) { m.RotateLocal(go->transform(), 10, 100, 0.5f, cb); },
         [](auto* go) {
             // Compares by the angle between the rotations, with a small tolerance, since the
             // quaternion is computed from Euler angles and exact equality would be brittle.
             return engine::Quaternion::Angle(go->transform()->localRotation(),
                                              engine::Quaternion::Euler(Vector3(0, 0, 100))) <
                    0.01f;
         }},
        {"ValueToByTime",
         [&](auto& m, auto*, Callback cb) {
             m.ValueToByTime([&](float v) { value = v; }, 2, 8, 0.5f, cb);
         },
         [&](auto*) { return value == 8; }},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::CreateUiObject("Moving");
        // The tilt about x and y makes the RotateLocal row demanding: its end test fails unless
        // both angles are cleared.
        go->transform()->SetLocalEulerAngles(Vector3(30, 40, 0));
        int done = 0;
        int landedFrame = -1;
        int calledFrame = -1;
        c.start(*mono, go, [&] { ++done; });
        // 45 frames are 0.75 s, well past the 0.5 s motion, so a repeated callback would raise the
        // count above one. Just the first frame of landing and of calling back is recorded, which
        // lets the one-frame gap be checked exactly.
        for (int frame = 1; frame <= 45; ++frame) {
            StepFrames(1);
            if (landedFrame < 0 && c.atEnd(go)) landedFrame = frame;
            if (calledFrame < 0 && done > 0) calledFrame = frame;
        }
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(c.atEnd(go));
        // About 30 steps of 1/60 s, the first in the call; the callback follows a frame later.
        EXPECT_GE(landedFrame, 28);
        EXPECT_LE(landedFrame, 31);
        EXPECT_EQ(calledFrame, landedFrame + 1);
        engine::DestroyImmediate(go);
    }
}

// Checks in mid-motion that the starting tilt is already gone, which a check at the end alone
// would not show.
TEST_F(MonoUtilsTest, RotateLocalKeepsXAndYAtZeroOnEveryStep) {
    auto* go = Make();
    go->transform()->SetLocalEulerAngles(Vector3(30, 40, 0));
    mono->RotateLocal(go->transform(), 0, 90, 1);
    StepFrames(29);
    // Thirty steps of 1.5 degrees, the first inside the call.
    const engine::Quaternion expected = engine::Quaternion::Euler(Vector3(0, 0, 45));
    EXPECT_LT(engine::Quaternion::Angle(go->transform()->localRotation(), expected), 0.01f);
}

// With no duration the position is final when the call returns, but the callback still waits a
// frame, so a caller may finish its own setup first.
TEST_F(MonoUtilsTest, ZeroTimeJumpsToTheEndAndCallsBackNextFrame) {
    auto* go = Make();
    int done = 0;
    mono->MoveByTime(go->transform(), Vector3(5, 5, 0), 0, [&] { ++done; });
    EXPECT_EQ(go->transform()->position(), Vector3(5, 5, 0));
    EXPECT_EQ(done, 0);
    StepFrames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MonoUtilsTest, CurvedMoveReachesTheBentPointHalfwayAndTheTargetAtTheEnd) {
    auto* go = Make();
    int done = 0;
    // Straight up from the origin: the bend is 1.3 to the right, at x = 1.3.
    mono->MoveByPathAndTime(go->transform(), Vector3(0, 4, 0), 2, [&] { ++done; });
    // Halfway through the 2 s, the straight line would be at (0, 2); the bend moves that point to
    // (1.3, 2).
    StepSeconds(1);
    EXPECT_TRUE(Near(go->transform()->position(), Vector3(1.3f, 2, 0), 0.05f));
    // The callback is bracketed: absent at 1.95 s, present at 2.05 s. The final position must then
    // equal the target exactly, with no tolerance.
    StepSeconds(0.95);
    EXPECT_EQ(done, 0);
    StepSeconds(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(go->transform()->position(), Vector3(0, 4, 0));
}

// Each motion loses its target 0.2 s into a 0.5 s run. The further second passes the planned end,
// so a stray callback or a logged error would be seen.
TEST_F(MonoUtilsTest, MotionOfADestroyedTargetEndsQuietlyWithoutCallingBack) {
    const MotionCase cases[] = {
        {"MoveByTime",
         [](auto& m, auto* go, Callback cb) {
             m.MoveByTime(go->transform(), Vector3(3, 0, 0), 0.5f, cb);
         },
         nullptr},
        {"ScaleByTime",
         [](auto& m, auto* go, Callback cb) {
             m.ScaleByTime(go->transform(), Vector3(3, 3, 3), 0.5f, cb);
         },
         nullptr},
        {"MoveByPathAndTime",
         [](auto& m, auto* go, Callback cb) {
             m.MoveByPathAndTime(go->transform(), Vector3(3, 0, 0), 0.5f, cb);
         },
         nullptr},
        {"MoveArcheryByPaths",
         [](auto& m, auto* go, Callback cb) {
             m.MoveArcheryByPaths(go->transform(), Vector3(3, 0, 0), 0.5f, cb);
         },
         nullptr},
        {"MoveRectLocal",
         [](auto& m, auto* go, Callback cb) {
             m.MoveRectLocal(engine::RectOf(go), Vector3(3, 0, 0), 0.5f, cb);
         },
         nullptr},
        {"RotateLocal",
         [](auto& m, auto* go, Callback cb) { m.RotateLocal(go->transform(), 0, 90, 0.5f, cb); },
         nullptr},
        {"FadeIn", [](auto& m, auto* go, Callback cb) { m.FadeIn(go->transform(), 0.5f, cb); },
         nullptr},
        {"FadeOut", [](auto& m, auto* go, Callback cb) { m.FadeOut(go->transform(), 0.5f, cb); },
         nullptr},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        auto* go = engine::CreateUiObject("Doomed");
        // Gives the two fade rows a sprite to work on; the other motions do not need it.
        go->AddComponent<engine::SpriteRenderer>();
        int done = 0;
        c.start(*mono, go, [&] { ++done; });
        StepSeconds(0.2);
        engine::Destroy(go);
        StepSeconds(1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(MonoUtilsTest, MotionsEndWithTheirMonoUtilsObject) {
    auto* go = Make();
    int done = 0;
    mono->MoveByTime(go->transform(), Vector3(3, 0, 0), 0.5f, [&] { ++done; });
    StepSeconds(0.2);
    // Switching the object off ends its running motions for good. Switching it back on does not
    // resume them, so the target stays short of x = 3 and the callback is lost.
    host->SetActive(false);
    host->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(done, 0);
    EXPECT_LT(go->transform()->position().x, 3);
}

TEST_F(MonoUtilsTest, FadeInStartsFromZeroAndCallsBackAtTheNextEndOfFrame) {
    auto* r = Sprite(nullptr, 0.5f);
    int done = 0;
    mono->FadeIn(r, 0.5f, [&] { ++done; });
    // The sprite began at alpha 0.5, so a value this low right after the call shows that the fade
    // restarts from zero and does not continue from the current alpha.
    EXPECT_LT(r->color().a, 0.05f);
    // Ten frames are about 0.167 s, a third of the 0.5 s fade, so alpha should be near 0.33.
    StepFrames(10);
    EXPECT_GT(r->color().a, 0.2f);
    EXPECT_LT(r->color().a, 0.5f);
    StepSeconds(0.5);
    EXPECT_EQ(r->color().a, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(r->color().r, 0.2f);
    EXPECT_EQ(r->color().b, 0.6f);
    StepSeconds(0.5);
    EXPECT_EQ(done, 1);
}

TEST_F(MonoUtilsTest, FadeInOfNoRendererCallsBackAtTheEndOfTheFrame) {
    int done = 0;
    // The cast picks the renderer overload, because a bare nullptr would fit the transform
    // overload as well. The callback arrives after one frame, not after the 1 s duration.
    mono->FadeIn(static_cast<engine::SpriteRenderer*>(nullptr), 1, [&] { ++done; });
    EXPECT_EQ(done, 0);
    StepFrames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(MonoUtilsTest, FadeOutOfAnObjectCallsBackOnceAfterItsLastSprite) {
    // Three sprites must give one callback, not three. With no sprite at all the callback does not
    // come, so a caller cannot rely on it for an empty object.
    for (int sprites : {3, 0}) {
        SCOPED_TRACE(sprites);
        auto* root = Make("Root");
        std::vector<engine::SpriteRenderer*> renderers;
        for (int i = 0; i < sprites; ++i) renderers.push_back(Sprite(root->transform(), 0.3f));
        int done = 0;
        mono->FadeOut(root->transform(), 0.5f, [&] { ++done; });
        for (auto* r : renderers) EXPECT_GT(r->color().a, 0.9f) << "starts from 1";
        // Checks on both sides of the 0.5 s duration, at 0.4 s and 0.6 s. The later 0.5 s would
        // reveal a second callback, and the root stays active although its sprites are invisible.
        StepSeconds(0.4);
        EXPECT_EQ(done, 0);
        StepSeconds(0.2);
        EXPECT_EQ(done, sprites > 0 ? 1 : 0);
        for (auto* r : renderers) EXPECT_EQ(r->color().a, 0);
        EXPECT_TRUE(root->activeSelf());
        StepSeconds(0.5);
        EXPECT_EQ(done, sprites > 0 ? 1 : 0);
    }
}

TEST_F(MonoUtilsTest, FadeInOfAnObjectShowsItAndFadesEveryActiveSprite) {
    auto* root = Make("Root");
    auto* own = root->AddComponent<engine::SpriteRenderer>();
    auto* child = Sprite(root->transform(), 0);
    auto* hidden = Sprite(root->transform(), 0);
    // An inactive child keeps its alpha of 0, while the inactive root is switched on by the call
    // itself, so its own sprite and the active child both fade.
    hidden->gameObject()->SetActive(false);
    root->SetActive(false);
    int done = 0;
    mono->FadeIn(root->transform(), 0.25f, [&] { ++done; });
    EXPECT_TRUE(root->activeSelf());
    StepSeconds(0.4);
    EXPECT_EQ(own->color().a, 1);
    EXPECT_EQ(child->color().a, 1);
    EXPECT_EQ(hidden->color().a, 0);
    EXPECT_EQ(done, 1);
}

TEST_F(MonoUtilsTest, SmokeEffectsShareTheLatestCallbacksAndReuseInactiveOnes) {
    // The original sits in the templates scene, while the effects that get shown are tracked in
    // objEffects.
    auto* smoke = world->CreateGameObject("Smoke", nullptr, engine::kSceneTemplates);
    smoke->AddComponent<EffectSmokeCallBack>();
    mono->effectSmoke = smoke;
    std::vector<std::string> calls;
    mono->ShowEffect(
        Vector3(1, 2, 0), 0.5f, [&] { calls.push_back("mid 1"); },
        [&] { calls.push_back("end 1"); });
    mono->ShowEffect(
        Vector3(3, 4, 0), 2, [&] { calls.push_back("mid 2"); }, nullptr);
    ASSERT_EQ(mono->objEffects.size(), 2u);
    engine::GameObject* first = mono->objEffects[0].get();
    engine::GameObject* second = mono->objEffects[1].get();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform()->position(), Vector3(1, 2, 0));
    EXPECT_EQ(first->transform()->localScale(), Vector3::one * 0.5f);
    EXPECT_EQ(second->transform()->localScale(), Vector3::one * 2);

    // Each effect's animation events reach the pair stored last.
    for (auto* effect : {first, second}) {
        effect->SendMessage("CallbackEffectSmoke");
        effect->SendMessage("CallBackEndAnimEffectSmoke");
    }
    // The first effect also runs "mid 2", as the callbacks belong to MonoUtils and not to the
    // effect. The second call stored a null end callback, which replaced "end 1", so the end
    // messages add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"mid 2", "mid 2"}));

    // An effect is reused only once inactive again; a destroyed one is dropped from the pool.
    first->SetActive(false);
    mono->ShowEffect(Vector3(5, 5, 0), 1, nullptr, nullptr);
    EXPECT_EQ(mono->objEffects.size(), 2u);
    EXPECT_EQ(first->transform()->position(), Vector3(5, 5, 0));
    engine::DestroyImmediate(second);
    // The first effect is in use again and the second is destroyed, so a new one is made. The dead
    // entry leaves and the new one enters, which keeps the size at 2.
    mono->ShowEffect(Vector3(6, 6, 0), 1, nullptr, nullptr);
    EXPECT_EQ(mono->objEffects.size(), 2u);
}

// The running callback replaces the very callback that is stored. It then still uses its captured
// counter, so the callable must outlive its own replacement. The first call counts 1 and stores
// the inner callback; the second runs that one and counts 2.
TEST_F(MonoUtilsTest, ASmokeCallbackMayShowTheNextEffect) {
    auto* smoke = Make("Smoke");
    smoke->SetActive(false);
    mono->effectSmoke = smoke;
    int chained = 0;
    mono->ShowEffect(
        Vector3(), 1,
        [&] {
            mono->ShowEffect(
                Vector3(), 1, [&] { ++chained; }, nullptr);
            ++chained;
        },
        nullptr);
    mono->CallbackEffectSmoke();
    mono->CallbackEffectSmoke();
    EXPECT_EQ(chained, 2);
}

TEST_F(MonoUtilsTest, FlyingCoinsAreSetUpBentAndLandWithTheirMessage) {
    // Holds copies of the flight's fields, because the component they are read from is destroyed
    // straight after.
    struct Setup {
        CategoryGoldFly category;
        engine::GameObject* root;
        bool endGold;
        int valueGold;
    };
    ::GoldFly::Register(engine::TypeRegistry::Instance());
    auto* coin = world->CreateGameObject("Coin", nullptr, engine::kSceneTemplates);
    coin->AddComponent<CoinProbe>();
    coin->AddComponent<::GoldFly>();
    mono->GoldFly = coin;
    auto* counter = Make("Counter");
    // The depth of 9 here and of 5 at the start must not reach the flight: the coin is expected at
    // z = 0 both at launch and on landing.
    counter->transform()->SetPosition(Vector3(0, 4, 9));
    mono->posTargetGoldFly = counter;
    auto* dialog = Make("Dialog");

    int actions = 0;
    mono->MoveOneGold(CategoryGoldFly::coinHint, Vector3(0, 0, 5), 0, nullptr, false, 4,
                      [&] { ++actions; });
    // The action has already run when MoveOneGold returns, long before the coin lands.
    EXPECT_EQ(actions, 1);
    mono->MoveGoldPosToPost(CategoryGoldFly::coinDailyReward, Vector3(0, 0, 0), Vector3(4, 0, 0),
                            30, dialog, true, 4, 1);
    // Each copy's flight is filled in; the shell's landing is not this test's, so it goes.
    std::vector<Setup> setups;
    for (::GoldFly* fly : world->FindObjectsOfType<::GoldFly>()) {
        setups.push_back({fly->categoryGoldFly, fly->root.get(), fly->endGold, fly->valueGold});
        // Removes the component alone; the coin object and its probe stay and keep flying. The
        // indexing below relies on coins being listed in the order of launch.
        engine::DestroyImmediate(fly);
    }
    ASSERT_EQ(setups.size(), 2u);
    EXPECT_EQ(setups[0].category, CategoryGoldFly::coinHint);
    EXPECT_EQ(setups[0].root, nullptr);
    EXPECT_FALSE(setups[0].endGold);
    EXPECT_EQ(setups[1].root, dialog);
    EXPECT_TRUE(setups[1].endGold);
    EXPECT_EQ(setups[1].valueGold, 30);

    std::vector<CoinProbe*> coins = world->FindObjectsOfType<CoinProbe>();
    ASSERT_EQ(coins.size(), 2u);
    engine::Transform* up = coins[0]->transform();
    engine::Transform* right = coins[1]->transform();
    EXPECT_EQ(up->position(), Vector3(0, 0, 0));
    // The coin starts at 0.4 of full size and must have grown to scale one by the time it lands.
    EXPECT_TRUE(Near(up->localScale(), Vector3::one * 0.4f));
    // Halfway up, a flight bent 0.4 to the right is right of x = 0; bent left of a flight to
    // the right is above y = 0.
    StepSeconds(0.5);
    EXPECT_GT(up->position().x, 0.2f);
    EXPECT_GT(right->position().y, 0.5f);
    // 1.5 s in total, by which time both coins have arrived and each has received its landing
    // message once.
    StepSeconds(1);
    EXPECT_EQ(coins[0]->landed, 1);
    EXPECT_EQ(coins[1]->landed, 1);
    EXPECT_TRUE(Near(up->position(), Vector3(0, 4, 0)));
    EXPECT_TRUE(Near(right->position(), Vector3(4, 0, 0)));
    EXPECT_TRUE(Near(up->localScale(), Vector3::one));
}

TEST_F(MonoUtilsTest, CoinCounterLiftNeedsBothCanvasAndButton) {
    // The layer list is shared beyond this test, so it is saved here and put back at the end. The
    // checks are EXPECT and not ASSERT, so a failed one still reaches the restoring line.
    const std::vector<std::string> layers = engine::SortingLayers::Names();
    engine::SortingLayers::SetLayers({"Default", "UIEffect"});
    auto* canvasGo = engine::CreateUiObject("Indicator");
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    auto* button = engine::CreateUiObject("GoldButton");
    button->SetActive(false);
    canvasGo->SetActive(false);

    mono->canIndicatorTopRight = canvas;
    mono->SetIndicatorGold_PlayerUp();
    EXPECT_FALSE(button->activeSelf()) << "no button: nothing happens";
    EXPECT_FALSE(canvas->overrideSorting);

    mono->rightButtonGold = button;
    mono->SetIndicatorGold_PlayerUp();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(canvasGo->activeSelf());
    EXPECT_EQ(button->transform()->parent(), canvasGo->transform());
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerID, engine::SortingLayers::IdOf("UIEffect"));
    EXPECT_EQ(canvas->sortingOrder, 10);

    // Hidden again so that SetIndicatorGold_PlayerDown has to show the button itself. It keeps the
    // sorting override and the parent, and changes just the layer and the order, from 10 to 5.
    button->SetActive(false);
    mono->SetIndicatorGold_PlayerDown();
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerID, engine::SortingLayers::IdOf("Default"));
    EXPECT_EQ(canvas->sortingOrder, 5);
    EXPECT_EQ(button->transform()->parent(), canvasGo->transform());

    // The button is hidden after a delay of 0.5 s: still visible at 0.4 s, gone at 0.6 s.
    mono->HideIndicatorGold(0.5f);
    StepSeconds(0.4);
    EXPECT_TRUE(button->activeSelf());
    StepSeconds(0.2);
    EXPECT_FALSE(button->activeSelf());
    engine::SortingLayers::SetLayers(layers);
}

TEST_F(MonoUtilsTest, WaitEndFameCallsBackAtTheEndOfTheFrame) {
    int done = 0;
    mono->WaitEndFame([&] { ++done; });
    // The callback must not run inside the call, even though it is due in the very next frame.
    EXPECT_EQ(done, 0);
    StepFrames(1);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace toolkit_test
