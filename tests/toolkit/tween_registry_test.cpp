/*
 * Checks how TweenControl files running work under objects in its static maps tweenerDic and
 * tweenDic, and what remains there after work ends, objects die or kills are issued. Each test
 * starts work through tc, moves time on with StepFrames or StepSeconds, then reads the maps, the
 * lists from GetTweener and GetTween, or counters raised by completion callbacks. Animations are
 * listed by GetTweener and delayed calls by GetTween. Two kinds of kill are told apart:
 * KillTweener looks for animations by their target, while KillFadeAnfa and KillDelayCall go
 * through the lists filed under the object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace toolkit_test {
namespace {

using engine::Vector2;
using engine::Vector3;
using Callback = TweenControl::Callback;

class TweenRegistryTest : public ToolkitFixture {
protected:
    // Reads the maps themselves, because an entry whose list has run dry still counts here, while
    // GetTweener and GetTween report it as empty.
    static bool RegistriesEmpty() {
        return TweenControl::tweenerDic.empty() && TweenControl::tweenDic.empty();
    }
};

TEST_F(TweenRegistryTest, EndedAnimationsLeaveNoHandlesBehind) {
    auto* go = Make();
    engine::Transform* t = go->transform();
    // Each round starts one animation and one call of 0.02 s and steps on until both are over. If
    // ended handles stayed listed, 50 of each would have piled up by the end.
    for (int i = 0; i < 50; ++i) {
        tc->Move(t, Vector3(static_cast<float>(i), 0, 0), 0.02f);
        tc->DelayCall(t, 0.02f, [] {});
        StepFrames(3);
    }
    EXPECT_TRUE(tc->GetTweener(t).empty());
    EXPECT_TRUE(tc->GetTween(t).empty());
    // An endless spin adds a lap at a time and keeps only the running one.
    tc->LocalRotateLoop(t, 90, 0.05f, 1, engine::Ease::Linear, 0);
    // Gives the spin time to replace its lap again and again. A count above 1 would mean that
    // ended laps pile up, a count of 0 that the running lap is not listed.
    StepSeconds(3);
    EXPECT_EQ(tc->GetTweener(t).size(), 1u);
}

TEST_F(TweenRegistryTest, ANewObjectNeverInheritsTheListOfADestroyedOne) {
    // Whether a new object lands on the old address is up to the allocator, so the round is
    // repeated to make such a reuse likely.
    for (int i = 0; i < 20; ++i) {
        auto* doomed = Make("Doomed");
        // With 100 s to go, neither the call nor the move can end by itself during the test, so
        // anything found under the new object would have come from the dead one.
        tc->DelayCall(doomed->transform(), 100, [] {});
        tc->Move(doomed->transform(), Vector3(1, 1, 0), 100);
        engine::DestroyImmediate(doomed);
        StepFrames(1);
        // The dead one's memory is freed by now and often handed straight to the next object.
        auto* fresh = Make("Fresh");
        EXPECT_TRUE(tc->GetTween(fresh->transform()).empty());
        EXPECT_TRUE(tc->GetTweener(fresh->transform()).empty());
        // Nothing filed under the dead one reaches the new one.
        tc->PauseTweener(fresh->transform());
        tc->KillTween(fresh->transform(), false);
        engine::DestroyImmediate(fresh);
    }
    // The dead objects' calls may still have most of their 100 s to wait, so they are ended here,
    // without completion.
    tc->KillAll(false);
}

TEST_F(TweenRegistryTest, EntriesOfDestroyedObjectsGoOnceNothingOfThemRuns) {
    std::vector<engine::GameObject*> items;
    for (int i = 0; i < 200; ++i) {
        items.push_back(Make());
        tc->Move(items.back()->transform(), Vector3(1, 0, 0), 0.01f);
    }
    // The 0.01 s moves end while their objects still live, which leaves entries with empty lists
    // behind. Only then are the objects destroyed, so no ending animation can take its entry
    // along.
    StepFrames(2);
    for (auto* go : items) engine::Destroy(go);
    StepFrames(1);
    // Later filings sweep out what the destroyed objects left.
    auto* survivor = Make();
    for (int i = 0; i < 70; ++i) {
        auto* go = Make();
        tc->Scale(go, Vector3(2, 2, 2), 10);
    }
    tc->Move(survivor->transform(), Vector3(1, 0, 0), 10);
    // 71 entries belong to living objects: the 70 scaled ones and the survivor. The bound of 135
    // leaves room for 64 dead entries not yet swept; with no sweeping at all the 200 old ones
    // would bring the map to 271.
    EXPECT_LE(TweenControl::tweenerDic.size(), 71u + 64u);
    // The sweeps must pass over entries of living objects, so the survivor's move is still listed.
    EXPECT_EQ(tc->GetTweener(survivor->transform()).size(), 1u);
}

TEST_F(TweenRegistryTest, ALiveObjectKeepsItsEntryAfterItsAnimationsEndAGoneOneLosesIt) {
    auto* kept = Make("Kept");
    tc->Move(kept->transform(), Vector3(1, 0, 0), 0.1f);
    StepSeconds(0.2);
    EXPECT_TRUE(tc->GetTweener(kept->transform()).empty());
    // The entry still stands, so a kill by target reaches what nothing filed.
    int scaled = 0;
    // Started straight from the library, so no list holds it. Only the search by target can find
    // it, and that search depends on the entry of kept.
    engine::Tweens::Scale(kept->transform(), 2, 1).OnComplete([&] { ++scaled; });
    tc->KillTweener(kept->transform(), true);
    EXPECT_EQ(scaled, 1);
    // Now the entry is gone and the next kill by target finds none.
    engine::Tweens::Scale(kept->transform(), 3, 0.5f).OnComplete([&] { ++scaled; });
    tc->KillTweener(kept->transform(), false);
    // Outlasts the 0.5 s scale. It completes by itself and takes scaled from 1 to 2; had the kill
    // reached it, the count would have stayed at 1.
    StepSeconds(0.6);
    EXPECT_EQ(scaled, 2);
    tc->KillAll(false);
    EXPECT_TRUE(RegistriesEmpty());

    // A gone object's entry stays as long as a delayed call filed under it waits.
    auto* gone = Make("Gone");
    bool ran = false;
    tc->DelayCall(gone->transform(), 0.5f, [&] { ran = true; });
    tc->DelayCall(gone->transform(), 0.2f, [] {});
    tc->Move(gone->transform(), Vector3(1, 0, 0), 10);
    engine::Destroy(gone);
    // At 0.3 s the 0.2 s call is spent and the 0.5 s call still waits, so one entry is left in
    // tweenDic. The move had 10 s to run but ended with its target, and its entry went too.
    StepSeconds(0.3);
    EXPECT_TRUE(TweenControl::tweenerDic.empty());
    EXPECT_EQ(TweenControl::tweenDic.size(), 1u);
    // Now at 0.6 s the last call has run, and with it goes the reason to keep the entry.
    StepSeconds(0.3);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(RegistriesEmpty());
}

TEST_F(TweenRegistryTest, WhatARemovedEntryLeftRunningIsListedNowhereAfterwards) {
    // One way to drop an object's entry. remove returns the service to carry on with, because the
    // last case destroys the one it is given.
    struct RemovalCase {
        const char* name;
        std::function<TweenControl*(TweenControl&, engine::Transform*)> remove;
    };
    const RemovalCase cases[] = {
        {"KillTweener and KillTween",
         [](TweenControl& c, engine::Transform* t) {
             c.KillTweener(t, false);
             c.KillTween(t, false);
             return &c;
         }},
        {"ClearDic",
         [](TweenControl& c, engine::Transform*) {
             c.ClearDic();
             return &c;
         }},
        {"a new service",
         [](TweenControl& c, engine::Transform*) {
             // Destroyed at once rather than at the end of the frame, so that GetInstance has to
             // supply another service. Returning c here would hand back a destroyed component.
             engine::DestroyImmediate(c.gameObject());
             return TweenControl::GetInstance();
         }},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::CreateUiObject("Item");
        engine::Transform* t = go->transform();
        auto* image = go->AddComponent<engine::Image>();
        int faded = 0;
        int waited = 0;
        // The fade and the delayed call have to outlive all three removals. A kill by the target t
        // does not reach the fade, though it is filed under t.
        tc->FadeAnfa(image, 0, 1, [&] { ++faded; });
        tc->DelayCall(t, 1, [&] { ++waited; });
        // tc has to follow the returned service, or the rest of the round would use the destroyed
        // one.
        tc = c.remove(*tc, t);
        // Filing again under the same object makes a fresh entry that lists only the new ones.
        int moved = 0;
        tc->Move(t, Vector3(1, 0, 0), 1, [&] { ++moved; });
        tc->DelayCall(t, 0.5f, [] {});
        EXPECT_EQ(tc->GetTweener(t).size(), 1u);
        EXPECT_EQ(tc->GetTween(t).size(), 1u);
        // Completes what the fresh list holds, so moved becomes 1 at once. The old fade is on no
        // list any more, so faded has to stay 0.
        tc->KillFadeAnfa(t, true);
        tc->KillDelayCall(t, false);
        EXPECT_EQ(moved, 1);
        EXPECT_EQ(faded, 0);
        // Both leftovers were started with a length of 1 s. After 1.1 s each has completed once by
        // itself, untouched by the two kills above.
        StepSeconds(1.1);
        EXPECT_EQ(faded, 1);
        EXPECT_EQ(waited, 1);
        engine::DestroyImmediate(go);
    }
}

TEST_F(TweenRegistryTest, AnimationFiledUnderAParentButAimedAtAChildGoesByListNotByTarget) {
    auto* parent = Make("Parent");
    auto* child = Make("Child");
    child->transform()->SetParent(parent->transform());
    engine::Transform* p = parent->transform();
    int done = 0;
    // Makes list and target disagree: the animation aims at the child, but its handle is filed
    // under the parent.
    auto fileChildMove = [&] {
        engine::Tween move = engine::Tweens::Move(child->transform(), Vector3(1, 0, 0), 1);
        tc->AddTweener(p, move.OnComplete([&] { ++done; }));
    };
    fileChildMove();
    // Takes the parent's entry away, so its list reads as empty, yet the child's move plays on and
    // raises done to 1.
    tc->KillTweener(p, false);
    EXPECT_TRUE(tc->GetTweener(p).empty());
    StepSeconds(1.1);
    EXPECT_EQ(done, 1) << "a kill by the parent's target does not reach the child";

    fileChildMove();
    // This second move sits in a new list under the parent. Killed through that list without
    // completion, it leaves done at 1.
    tc->KillFadeAnfa(p, false);
    StepSeconds(1.1);
    EXPECT_EQ(done, 1) << "a kill by list does";

    // The library ends it with the child: it drops off the parent's list, and the parent's
    // entry stays, as its object lives.
    fileChildMove();
    StepSeconds(0.2);
    // The child goes 0.2 s into a 1 s move, so its completion is not called and done is still 1 at
    // the end.
    engine::Destroy(child);
    StepSeconds(0.1);
    EXPECT_TRUE(tc->GetTweener(p).empty());
    int scaled = 0;
    // An animation that nothing filed serves as a probe: KillTweener completes it only if the
    // parent's entry still stands.
    engine::Tweens::Scale(p, 2, 1).OnComplete([&] { ++scaled; });
    tc->KillTweener(p, true);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenRegistryTest, KillsByListGoInFilingOrderWhateverSlotsTheLibraryReused) {
    auto* go = engine::CreateUiObject("Item");
    engine::Transform* t = go->transform();
    auto* image = go->AddComponent<engine::Image>();
    // Free a few of the library's slots so that later animations land before earlier ones.
    for (int i = 0; i < 3; ++i) engine::Tweens::Scale(Make()->transform(), 2, 1);
    StepFrames(1);
    engine::Tweens::KillAll();
    std::vector<std::string> order;
    // The returned callback copies name but refers to order, so it has to run while order exists.
    // Both kills below complete their animations inside the test.
    auto note = [&](const char* name) { return [&order, name] { order.push_back(name); }; };
    tc->Move(t, Vector3(1, 0, 0), 1, note("move"));
    tc->FadeAnfa(image, 0, 1, note("fade"));
    tc->Scale(go, Vector3(2, 2, 2), 1, note("scale"));
    tc->DelayCall(t, 1, note("delay"));
    tc->ValueTo(
        t, [](float) {}, 0, 1, 1, note("value"));
    // No time has passed since the animations were started, so the names are noted purely in the
    // order in which the two kills walk their lists. ValueTo is listed with the delayed calls,
    // which is why "value" follows "delay".
    tc->KillFadeAnfa(t, true);
    tc->KillDelayCall(t, true);
    EXPECT_EQ(order, (std::vector<std::string>{"move", "fade", "scale", "delay", "value"}));
}

// An animation method together with a call that starts it. LocalRotateLoop and PunchPosition are
// started without the callback, so for them only the log and the registries tell whether the
// ending went well.
struct TargetCase {
    const char* name;
    std::function<void(TweenControl&, engine::GameObject*, Callback)> start;
};

TEST_F(TweenRegistryTest, AnimationOfADestroyedObjectEndsWithoutItsCompletion) {
    const TargetCase cases[] = {
        {"Move",
         [](auto& c, auto* go, Callback cb) { c.Move(go->transform(), Vector3(5, 0, 0), 1, cb); }},
        {"MoveRectX",
         [](auto& c, auto* go, Callback cb) { c.MoveRectX(engine::RectOf(go), 5, 1, cb); }},
        {"Scale", [](auto& c, auto* go, Callback cb) { c.Scale(go, Vector3(2, 2, 2), 1, cb); }},
        {"FadeAnfa", [](auto& c, engine::GameObject* go,
                        Callback cb) { c.FadeAnfa(go->GetComponent<engine::Image>(), 0, 1, cb); }},
        {"ColorTo",
         [](auto& c, engine::GameObject* go, Callback cb) {
             // go has its type written out here and in the fade case: with auto,
             // GetComponent<engine::Image>() would be a call on a dependent type and need the
             // template keyword.
             c.ColorTo(go->GetComponent<engine::Image>(), engine::Color32(0, 0, 0, 0), 1, cb);
         }},
        {"Jump",
         [](auto& c, auto* go, Callback cb) {
             c.Jump(go->transform(), Vector3(5, 0, 0), 1, 2, 1, false, cb);
         }},
        {"JumpRect",
         [](auto& c, auto* go, Callback cb) {
             c.JumpRect(engine::RectOf(go), Vector3(5, 0, 0), 1, 2, 1, false, cb);
         }},
        {"Shake",
         [](auto& c, auto* go, Callback cb) {
             c.Shake(go, 1, Vector3(1, 1, 1), 10, ShakeType::ShakeTypeScale, 90, false, true, cb);
         }},
        {"PunchScale",
         [](auto& c, auto* go, Callback cb) {
             c.PunchScale(go->transform(), Vector3(1, 1, 1), 1, 10, 1, 1, engine::LoopType::Restart,
                          cb);
         }},
        {"Flip looping",
         [](auto& c, auto* go, Callback cb) { c.Flip(go, NameAxis::numZ, 1, 0.2f, true, cb); }},
        {"Flip once",
         [](auto& c, auto* go, Callback cb) { c.Flip(go, NameAxis::numZ, 1, 1, false, cb); }},
        {"LocalRotateLoop",
         [](auto& c, auto* go, Callback) { c.LocalRotateLoop(go->transform(), 90, 0.2f, 1); }},
        {"PunchPosition",
         [](auto& c, auto* go, Callback) {
             c.PunchPosition(go->transform(), Vector3(3, 0, 0), 0.2f);
         }},
        {"HightLight",
         [](auto& c, auto* go, Callback cb) { c.HightLight(go, 1, 2, 0.25f, true, 1, 1, cb); }},
        {"MoveFollowBenzier",
         [](auto& c, auto* go, Callback cb) {
             c.MoveFollowBenzier(go, Vector3(0, 50, 0), Vector3(50, 0, 0), 0.5f, 0.5f, cb);
         }},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so an error counts against the case that logged it.
        engine::LogCapture log;
        auto* go = engine::CreateUiObject("Doomed");
        // The fade and colour cases look for an Image on the object, so it has to be there before
        // start.
        go->AddComponent<engine::Image>();
        int done = 0;
        c.start(*tc, go, [&] { ++done; });
        StepSeconds(0.3);
        engine::Destroy(go);
        // Runs on well after the object is gone, so that a completion or an error that comes late
        // would still be counted.
        StepSeconds(2);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_TRUE(RegistriesEmpty());
    }
}

TEST_F(TweenRegistryTest, KillWithCompletionSkipsTheCompletionOfADestroyedTarget) {
    auto* gone = Make("Gone");
    auto* kept = Make("Kept");
    int goneDone = 0;
    int keptDone = 0;
    tc->Move(gone->transform(), Vector3(1, 0, 0), 1, [&] { ++goneDone; });
    tc->Move(kept->transform(), Vector3(1, 0, 0), 1, [&] { ++keptDone; });
    StepSeconds(0.2);
    // No frame passes between this and KillAll, so the kill meets an animation whose target has
    // just gone.
    engine::DestroyImmediate(gone);
    tc->KillAll(true);
    EXPECT_EQ(goneDone, 0);
    EXPECT_EQ(keptDone, 1);
    // Completion also puts the target at its end value, which the move had not reached after 0.2 s
    // of its 1 s.
    EXPECT_EQ(kept->transform()->position(), Vector3(1, 0, 0));
}

TEST_F(TweenRegistryTest, MissingObjectsStartNothingButDelayedCallsStillRun) {
    engine::LogCapture log;
    tc->Move(nullptr, Vector3(1, 0, 0), 1);
    tc->Scale(nullptr, Vector3(1, 0, 0), 1);
    tc->FadeAnfa(static_cast<engine::Image*>(nullptr), 0, 1);
    tc->KillTweener(nullptr, true);
    tc->PlayTweener(nullptr, [] {});
    // Jump hands back a handle even when it starts nothing; callers can tell by its being
    // inactive.
    EXPECT_FALSE(tc->Jump(nullptr, Vector3(), 1, 1, 1, false).IsActive());
    bool ran = false;
    // Unlike an animation, a delayed call has nothing to move, so it runs without an object and
    // leaves no entry once it is done.
    tc->DelayCall(nullptr, 0.1f, [&] { ran = true; });
    StepSeconds(0.2);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(RegistriesEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace toolkit_test
