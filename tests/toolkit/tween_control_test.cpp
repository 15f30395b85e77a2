/*
 * Runs TweenControl operations over stepped frames and checks where each one ends, when it calls
 * back and which registry lists it. A table pairs a call with a check of its result; one loop
 * builds a new Subject for each row, starts the operation, then samples shortly before and shortly
 * after the moments that matter. The later tests cover easing, a delayed ScaleFromZero, two moves
 * on one object and the making of the service. They share the fixture's tc, and the order of
 * starting, stepping and checking gives each expectation its meaning.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace toolkit_test {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using Callback = TweenControl::Callback;

// An interface object with an image, under a parent that stands away from the origin so that
// world and local positions differ.
struct Subject {
    // The pointers own nothing: a case ends by destroying parent, after which none of them may be
    // used.
    engine::GameObject* parent = nullptr;
    engine::GameObject* go = nullptr;
    engine::Transform* t = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    // World position at creation, the place a shake has to return to.
    Vector3 home;
};

// Builds the starting state the table relies on: anchored position (1, 2), and a parent that is
// moved but neither turned nor scaled, so world rotation equals local rotation in the rotation
// checks.
Subject MakeSubject() {
    Subject s;
    s.parent = engine::GameObject::Create("Parent");
    s.parent->transform()->SetPosition(Vector3(10, 0, 0));
    s.go = engine::CreateUiObject("Item", s.parent->transform());
    s.t = s.go->transform();
    s.rect = engine::RectOf(s.go);
    s.rect->SetAnchoredPosition(Vector2(1, 2));
    s.image = s.go->AddComponent<engine::Image>();
    // Read last, because moving the parent or setting the anchored position afterwards would leave
    // home out of date.
    s.home = s.t->position();
    return s;
}

// Everything an operation may animate, for "nothing moved yet" checks.
std::vector<float> Reading(const Subject& s) {
    const Vector3 p = s.t->position();
    const Vector3 k = s.t->localScale();
    const Quaternion q = s.t->rotation();
    const Vector2 a = s.rect->anchoredPosition();
    const engine::Color c = s.image->color();
    // These sixteen numbers are compared exactly, without a tolerance, so that even a tiny step
    // taken too early shows as a difference.
    return {p.x, p.y, p.z, k.x, k.y, k.z, q.x, q.y, q.z, q.w, a.x, a.y, c.r, c.g, c.b, c.a};
}

// Compares by angle, in degrees, because one orientation has two quaternions of opposite sign.
// Euler z 270 gives about (0, 0, 0.707, -0.707) and z -90 gives (0, 0, -0.707, 0.707), which a
// check of components would call different.
bool SameRotation(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 0.1f; }

// Names the registry an operation must appear in: Tweener is read back with GetTweener, Tween with
// GetTween.
enum class Filed { Tweener, Tween };

// One row of the table. The start function launches the operation with a delay in seconds and a
// completion; ended says whether the subject shows the final state, and is asked twice, so it must
// not change anything.
struct OperationCase {
    const char* name;
    Filed filed;
    // False where the call in start passes no delay; the row then ignores its float argument and
    // the loop times it from frame zero.
    bool takesDelay;
    std::function<void(TweenControl&, Subject&, float delay, Callback done)> start;
    std::function<bool(const Subject&)> ended;
};

class TweenControlTest : public ToolkitFixture {};

TEST_F(TweenControlTest, OperationsEndAtTheirTargetOnTimeAndCallBackOnce) {
    // Being constexpr, it can be used inside the lambdas that capture nothing.
    constexpr float kTime = 0.5f;
    const float lastValue = 7;
    // Written by reference from the last two rows while their tweens run, so these variables have
    // to outlive every callback the table starts.
    float valueSeen = 0;
    bool actionRan = false;
    const OperationCase cases[] = {
        {"Move", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.Move(s.t, Vector3(3, 4, 0), kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return Near(s.t->position(), Vector3(3, 4, 0)); }},
        {"MoveLocal", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // Local (2, 0, 0) under a parent at (10, 0, 0) is world (12, 0, 0), the value checked
             // below.
             c.MoveLocal(s.t, Vector3(2, 0, 0), kTime, cb, EaseType::OutQuad, d);
         },
         [](const Subject& s) { return Near(s.t->position(), Vector3(12, 0, 0)); }},
        {"MoveRect 3D", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // An anchored position has two components, so the z of 9 must simply drop out.
             c.MoveRect(s.rect, Vector3(30, 40, 9), kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(30, 40); }},
        {"MoveRect 2D", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.MoveRect(s.rect, Vector2(-30, 5), kTime, cb, EaseType::InQuad, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(-30, 5); }},
        {"MoveRectLoop plays once", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // Despite its name it has to end after one play: the loop over the rows expects a
             // single callback and an empty registry.
             c.MoveRectLoop(s.rect, Vector3(7, 8, 0), kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(7, 8); }},
        {"MoveRectX leaves y", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // Only x is given; y has to keep the 2 that MakeSubject set.
             c.MoveRectX(s.rect, 50, kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(50, 2); }},
        {"MoveRectY leaves x", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.MoveRectY(s.rect, -20, kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(1, -20); }},
        {"Scale", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // OutBack runs past its target before it settles, so a sample near the end could
             // exceed (2, 3, 1); only the final scale is compared.
             c.Scale(s.go, Vector3(2, 3, 1), kTime, cb, EaseType::OutBack, d);
         },
         [](const Subject& s) { return Near(s.t->localScale(), Vector3(2, 3, 1)); }},
        {"ScaleFromZero", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.ScaleFromZero(s.go, kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return Near(s.t->localScale(), Vector3::one); }},
        {"ScaleFromZero to a scale ends there", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.ScaleFromZero(s.go, Vector3(2, 2, 2), kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return Near(s.t->localScale(), Vector3(2, 2, 2)); }},
        {"ScaleFromOne stays active", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.ScaleFromOne(s.go, kTime, cb, EaseType::Linear, d);
         },
         [](const Subject& s) {
             // Shrinking to nothing must not switch the object off.
             return Near(s.t->localScale(), Vector3::zero) && s.go->activeSelf();
         }},
        {"LocalRotate", Filed::Tweener, false,
         [](auto& c, auto& s, float, Callback cb) {
             c.LocalRotate(s.t, Vector3(0, 0, 90), kTime, cb, EaseType::Linear);
         },
         [](const Subject& s) {
             return SameRotation(s.t->rotation(), Quaternion::Euler(Vector3(0, 0, 90)));
         }},
        {"LocalRotateFast", Filed::Tweener, false,
         [](auto& c, auto& s, float, Callback cb) {
             // A z angle of 270 is the same orientation as -90, so the end check holds whichever
             // way round the turn goes.
             c.LocalRotateFast(s.t, Vector3(0, 0, 270), kTime, cb, EaseType::Linear);
         },
         [](const Subject& s) {
             return SameRotation(s.t->rotation(), Quaternion::Euler(Vector3(0, 0, -90)));
         }},
        {"Flip once", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // One whole turn ends where it began, hence the identity below. The turning itself is
             // added up frame by frame in FlipTurnsWholeTurnsAndLoopsWithoutEverCallingBack.
             c.Flip(s.go, NameAxis::numZ, 1, kTime, false, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return SameRotation(s.t->rotation(), Quaternion::identity); }},
        {"Jump", Filed::Tween, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.Jump(s.t, Vector3(4, 0, 0), 2, 2, kTime, false, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return Near(s.t->position(), Vector3(4, 0, 0)); }},
        {"JumpRect", Filed::Tween, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.JumpRect(s.rect, Vector3(10, 0, 5), 30, 1, kTime, true, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return s.rect->anchoredPosition() == Vector2(10, 0); }},
        {"Shake returns to rest", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.Shake(s.go, kTime, Vector3(1, 1, 0), 10, ShakeType::ShakeTypePosition, 90, false,
                     true, cb, EaseType::Linear, d);
         },
         [](const Subject& s) { return Near(s.t->position(), s.home); }},
        {"PunchScale returns to rest", Filed::Tweener, false,
         [](auto& c, auto& s, float, Callback cb) {
             // A loop count of 0 still plays once, for kTime;
             // PunchScalePlaysItsLoopCountAndCallsBackOnceAtTheEnd covers other counts.
             c.PunchScale(s.t, Vector3(0.5f, 0.5f, 0), kTime, 10, 1, 0, engine::LoopType::Restart,
                          cb);
         },
         [](const Subject& s) { return Near(s.t->localScale(), Vector3::one); }},
        {"FadeAnfa image", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             c.FadeAnfa(s.image, 0.25f, kTime, cb, engine::Ease::Linear, d);
         },
         [](const Subject& s) { return s.image->color() == engine::Color(1, 1, 1, 0.25f); }},
        {"FadeAnfa graphic", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // The cast picks the Graphic overload; a plain Image pointer would select the one
             // tested in the row above.
             c.FadeAnfa(static_cast<engine::Graphic*>(s.image), 0.75f, kTime, cb,
                        engine::Ease::OutSine, d);
         },
         [](const Subject& s) { return s.image->color() == engine::Color(1, 1, 1, 0.75f); }},
        {"ColorTo", Filed::Tweener, true,
         [](auto& c, auto& s, float d, Callback cb) {
             // Bytes map to fractions of 255: 51 becomes 0.2 and 102 becomes 0.4.
             c.ColorTo(s.image, engine::Color32(255, 0, 51, 102), kTime, cb, engine::Ease::Linear,
                       d);
         },
         [](const Subject& s) { return s.image->color() == engine::Color(1, 0, 0.2f, 0.4f); }},
        {"ValueTo", Filed::Tween, false,
         [&](auto& c, auto& s, float, Callback cb) {
             // The setter must end by receiving exactly 7, since the check uses == without a
             // tolerance.
             c.ValueTo(
                 s.t, [&](float v) { valueSeen = v; }, 3, lastValue, kTime, cb, EaseType::Linear);
         },
         [&](const Subject&) { return valueSeen == lastValue; }},
        {"DelayCall runs action then completion", Filed::Tween, false,
         [&](auto& c, auto& s, float, Callback cb) {
             c.DelayCall(
                 s.t, kTime, [&] { actionRan = true; }, cb, false);
         },
         [&](const Subject&) { return actionRan; }},
    };
    // At 60 frames a second this is a delay of 0.25 s, and kTime comes to 30 frames.
    const int delayFrames = 15;
    const int timeFrames = static_cast<int>(kTime * kFps);
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Subject s = MakeSubject();
        int done = 0;
        const int delay = c.takesDelay ? delayFrames : 0;
        c.start(*tc, s, static_cast<float>(delay) / kFps, [&] { ++done; });

        // The entry must exist as soon as the call returns, delay or not, and in one registry
        // only.
        EXPECT_EQ(tc->GetTweener(s.t).size(), c.filed == Filed::Tweener ? 1u : 0u);
        EXPECT_EQ(tc->GetTween(s.t).size(), c.filed == Filed::Tween ? 1u : 0u);
        // Taken after the call, not before it, because starting can itself change the subject:
        // ScaleFromZero sets the scale to zero at once.
        const std::vector<float> atCall = Reading(s);
        int stepped = 0;
        // Takes a frame counted from the start of the operation and steps the difference, so the
        // stops must not go backwards. With a delay they are 13, 43 and 47, which makes steps of
        // 13, 30 and 4.
        auto stepTo = [&](int frame) {
            StepFrames(frame - stepped);
            stepped = frame;
        };
        if (delay > 0) {
            stepTo(delay - 2);
            EXPECT_EQ(Reading(s), atCall) << "moved during its delay";
        }
        // The end is due at frame 45, or 30 without a delay. Two frames of slack on each side keep
        // the check from hanging on the exact frame.
        stepTo(delay + timeFrames - 2);
        EXPECT_EQ(done, 0) << "called back early";
        stepTo(delay + timeFrames + 2);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(c.ended(s));
        // Waits another full duration, so that a repeat or a second callback would have time to
        // show.
        StepSeconds(kTime);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(c.ended(s));
        // Nothing of an ended animation stays listed.
        EXPECT_TRUE(tc->GetTweener(s.t).empty());
        EXPECT_TRUE(tc->GetTween(s.t).empty());
        engine::DestroyImmediate(s.parent);
    }
}

// Samples each ease a quarter of the way through a one-second move from x 0 to 1, where x is the
// eased fraction itself. Linear gives 0.25, InQuad 0.0625 and OutQuad 0.4375, so a wrong mapping
// shows.
TEST_F(TweenControlTest, EaseTypePlaysTheLibraryEaseOfItsName) {
    struct EaseCase {
        EaseType type;
        engine::Ease expected;
        size_t warnings;
    };
    const EaseCase cases[] = {
        {EaseType::Linear, engine::Ease::Linear, 0},
        {EaseType::OutBack, engine::Ease::OutBack, 0},
        {EaseType::InBack, engine::Ease::InBack, 0},
        {EaseType::InOutBack, engine::Ease::InOutBack, 0},
        {EaseType::InOutQuad, engine::Ease::InOutQuad, 0},
        {EaseType::InQuad, engine::Ease::InQuad, 0},
        {EaseType::OutQuad, engine::Ease::OutQuad, 0},
        // Names no ease: linear, and one line says so.
        {EaseType::Ease, engine::Ease::Linear, 1},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Opened for each case and before the move, so that the count holds only the warnings this
        // ease type causes.
        engine::LogCapture log;
        auto* go = Make();
        tc->Move(go->transform(), Vector3(1, 0, 0), 1, nullptr, c.type, 0);
        StepFrames(kFps / 4);
        EXPECT_NEAR(go->transform()->position().x, engine::Evaluate(c.expected, 0.25f), 1e-3f);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        StepSeconds(1);
        EXPECT_NEAR(go->transform()->position().x, 1, 1e-5f);
    }
}

// The object must become active and take scale zero within the call, not when the delay ends;
// otherwise it would stay hidden or appear at full size for a second.
TEST_F(TweenControlTest, ScaleFromZeroShowsAnInactiveObjectAtZeroThroughItsDelay) {
    auto* go = Make();
    go->SetActive(false);
    tc->ScaleFromZero(go, 0.5f, nullptr, EaseType::Linear, 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero);
    StepSeconds(0.9);
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero);
    // Now 1.25 s in, halfway through the growth that began at 1 s. The bounds are wide because
    // only being between the ends matters.
    StepSeconds(0.35);
    const float midway = go->transform()->localScale().x;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    StepSeconds(0.3);
    EXPECT_TRUE(Near(go->transform()->localScale(), Vector3::one));
}

// A second move does not replace the first. Only listings and callbacks are checked, as both moves
// write the same position; the stops at 0.6 s and 1.1 s each lie just past one of the two ends.
TEST_F(TweenControlTest, TwoMovesOnOneObjectBothRunAndAreBothListed) {
    auto* go = Make();
    int done = 0;
    tc->Move(go->transform(), Vector3(1, 0, 0), 0.5f, [&] { ++done; });
    tc->Move(go->transform(), Vector3(0, 1, 0), 1.0f, [&] { ++done; });
    EXPECT_EQ(tc->GetTweener(go->transform()).size(), 2u);
    StepSeconds(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tc->GetTweener(go->transform()).size(), 1u);
    StepSeconds(0.5);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenControlTest, GetInstanceMakesOneLastingServiceAndRemakesADestroyedOne) {
    EXPECT_EQ(TweenControl::GetInstance(), tc);
    engine::GameObject* go = tc->gameObject();
    EXPECT_EQ(go->name, "Tween Control");
    EXPECT_EQ(go->scene(), engine::kSceneDontDestroy);

    auto* item = Make();
    // Leaves an entry that has ten seconds to run, so the empty registry at the end cannot be due
    // to the call having finished.
    tc->DelayCall(item->transform(), 10, [] {});
    engine::DestroyImmediate(go);
    // The service went with its object, so go and tc must not be used from here on; only the new
    // pointer is.
    TweenControl* again = TweenControl::GetInstance();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(engine::IsAlive(again));
    // A new service starts from empty registries.
    EXPECT_TRUE(again->GetTween(item->transform()).empty());
}

}  // namespace
}  // namespace toolkit_test
