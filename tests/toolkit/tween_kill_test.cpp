/*
 * Checks which animations each TweenControl kill, pause and play call reaches, and what becomes of
 * their completions. The kill table starts the same six animations for every row, acts halfway
 * through, then counts completions right after the kill and again once the rest have ended.
 * Smaller tests pin down the cases where target and registry disagree, how paused animations
 * resume, and how delayed calls treat time scale, a destroyed object and a failing action. Tweens
 * made directly through engine::Tweens serve as animations that no registry knows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ToolkitFixture.h"
#include "base/TweenControl.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"

namespace toolkit_test {
namespace {

using engine::Vector3;

// How an animation fared through a kill: stopped silently, completed inside the kill call, or
// left running to its own end.
enum class Fate { Stopped, CompletedAtKill, Runs };

// One object carrying one animation of each kind the kills tell apart.
class TweenKillTest : public ToolkitFixture {
protected:
    // Starts six animations of one second each, so that a kill at 0.5 s catches them all in
    // mid-run. It overwrites go and t, so the previous object must have been destroyed first.
    void StartAll() {
        go = engine::CreateUiObject("Item");
        t = go->transform();
        auto* image = go->AddComponent<engine::Image>();
        tc->Move(t, Vector3(5, 0, 0), 1, Count("move"));
        tc->Jump(t, Vector3(0, 5, 0), 1, 1, 1, false, Count("jump"));
        tc->FadeAnfa(image, 0, 1, Count("fade"));
        tc->DelayCall(t, 1, Count("delay"));
        tc->ValueTo(
            t, [](float) {}, 0, 1, 1, Count("value"));
        // Aimed at the transform but listed nowhere.
        engine::Tweens::Scale(t, 2, 1).OnComplete(Count("unfiled"));
    }
    // Returns a completion that counts under the given name. It resets the count first, which lets
    // each table row begin from zero, and it holds the fixture pointer, so it must not run after
    // the test ends.
    TweenControl::Callback Count(const std::string& name) {
        done[name] = 0;
        return [this, name] { ++done[name]; };
    }

    engine::GameObject* go = nullptr;
    engine::Transform* t = nullptr;
    std::map<std::string, int> done;
};

// One kill and its expected outcome: a fate for each name used in StartAll, and what the two
// registries still list. KillAll rows ignore the transform they are handed.
struct KillCase {
    const char* name;
    std::function<void(TweenControl&, engine::Transform*)> kill;
    std::map<std::string, Fate> fates;
    // Whether the object still lists anything in each registry right after the kill.
    bool tweenersListed;
    bool tweensListed;
};

// The rows differ in how a kill finds its victims. KillTweener and KillTween reach what is aimed
// at the transform, including the jump and the unlisted scale but not the fade, delay or value,
// and each empties only its own registry. KillDelayCall and KillFadeAnfa go by the entries of one
// registry, so the first also ends the jump and the second also ends the move. KillAllTweenTrans
// clears both registries yet leaves the fade running, while KillAll ends all six.
TEST_F(TweenKillTest, EachKillReachesItsOwnAnimations) {
    using F = Fate;
    // clang-format off
    const KillCase cases[] = {
        {"KillTweener", [](auto& c, auto* t) { c.KillTweener(t, false); },
         {{"move", F::Stopped}, {"jump", F::Stopped}, {"unfiled", F::Stopped},
          {"fade", F::Runs}, {"delay", F::Runs}, {"value", F::Runs}},
         false, true},
        {"KillTweener completing", [](auto& c, auto* t) { c.KillTweener(t, true); },
         {{"move", F::CompletedAtKill}, {"jump", F::CompletedAtKill},
          {"unfiled", F::CompletedAtKill}, {"fade", F::Runs}, {"delay", F::Runs},
          {"value", F::Runs}},
         false, true},
        {"KillTween", [](auto& c, auto* t) { c.KillTween(t, false); },
         {{"move", F::Stopped}, {"jump", F::Stopped}, {"unfiled", F::Stopped},
          {"fade", F::Runs}, {"delay", F::Runs}, {"value", F::Runs}},
         true, false},
        {"KillSequence", [](auto& c, auto* t) { c.KillSequence(t); },
         {{"move", F::Stopped}, {"jump", F::Stopped}, {"unfiled", F::Stopped},
          {"fade", F::Runs}, {"delay", F::Runs}, {"value", F::Runs}},
         true, false},
        {"KillDelayCall", [](auto& c, auto* t) { c.KillDelayCall(t, false); },
         {{"move", F::Runs}, {"jump", F::Stopped}, {"unfiled", F::Runs}, {"fade", F::Runs},
          {"delay", F::Stopped}, {"value", F::Stopped}},
         true, false},
        {"KillDelayCall completing", [](auto& c, auto* t) { c.KillDelayCall(t, true); },
         {{"move", F::Runs}, {"jump", F::CompletedAtKill}, {"unfiled", F::Runs},
          {"fade", F::Runs}, {"delay", F::CompletedAtKill}, {"value", F::CompletedAtKill}},
         true, false},
        {"KillFadeAnfa", [](auto& c, auto* t) { c.KillFadeAnfa(t, false); },
         {{"move", F::Stopped}, {"jump", F::Runs}, {"unfiled", F::Runs}, {"fade", F::Stopped},
          {"delay", F::Runs}, {"value", F::Runs}},
         false, true},
        {"KillAllTweenTrans", [](auto& c, auto* t) { c.KillAllTweenTrans(t, false); },
         {{"move", F::Stopped}, {"jump", F::Stopped}, {"unfiled", F::Stopped},
          {"fade", F::Runs}, {"delay", F::Stopped}, {"value", F::Stopped}},
         false, false},
        {"KillAll", [](auto& c, auto*) { c.KillAll(false); },
         {{"move", F::Stopped}, {"jump", F::Stopped}, {"unfiled", F::Stopped},
          {"fade", F::Stopped}, {"delay", F::Stopped}, {"value", F::Stopped}},
         false, false},
        {"KillAll completing", [](auto& c, auto*) { c.KillAll(true); },
         {{"move", F::CompletedAtKill}, {"jump", F::CompletedAtKill},
          {"unfiled", F::CompletedAtKill}, {"fade", F::CompletedAtKill},
          {"delay", F::CompletedAtKill}, {"value", F::CompletedAtKill}},
         false, false},
    };
    // clang-format on
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartAll();
        StepSeconds(0.5);
        c.kill(*tc, t);
        // Read before any frame is stepped, so the listings show the work of the kill itself and
        // not of animations ending later.
        EXPECT_EQ(!tc->GetTweener(t).empty(), c.tweenersListed);
        EXPECT_EQ(!tc->GetTween(t).empty(), c.tweensListed);
        for (const auto& [name, fate] : c.fates)
            EXPECT_EQ(done[name], fate == Fate::CompletedAtKill ? 1 : 0) << name << " at the kill";
        // This reaches 1.5 s, past every natural end. A stopped animation must still count 0, and
        // one completed at the kill must stay at 1 and not count twice.
        StepSeconds(1);
        for (const auto& [name, fate] : c.fates)
            EXPECT_EQ(done[name], fate == Fate::Stopped ? 0 : 1) << name << " at the end";
        engine::DestroyImmediate(go);
    }
}

// A kill by target would catch both the jump and the scale, but KillTweener first needs an entry
// in its own registry. The second half shows the same jump being killed through the registry that
// does list it.
TEST_F(TweenKillTest, KillByTargetActsOnlyWhereItsRegistryHasAnEntry) {
    auto* go = Make();
    int jumped = 0;
    int scaled = 0;
    tc->Jump(go->transform(), Vector3(1, 0, 0), 1, 1, 0.5f, false, [&] { ++jumped; });
    engine::Tweens::Scale(go->transform(), 2, 0.5f).OnComplete([&] { ++scaled; });
    // The jump is listed in the other registry: no entry here, so nothing is killed.
    tc->KillTweener(go->transform(), false);
    StepSeconds(0.6);
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(scaled, 1);

    // The count stays at 1 from the first jump if this one is stopped.
    tc->Jump(go->transform(), Vector3(2, 0, 0), 1, 1, 0.5f, false, [&] { ++jumped; });
    tc->KillTween(go->transform(), false);
    StepSeconds(0.6);
    EXPECT_EQ(jumped, 1);
    EXPECT_TRUE(tc->GetTween(go->transform()).empty());
}

// KillTweener drops the whole listing of the object but does not reach the fade, which leaves it
// running without an entry.
TEST_F(TweenKillTest, FadeOutlivesKillTweenerAndIsThenListedNowhere) {
    auto* go = engine::CreateUiObject("Item");
    auto* image = go->AddComponent<engine::Image>();
    int faded = 0;
    tc->FadeAnfa(image, 0, 0.5f, [&] { ++faded; });
    tc->KillTweener(go->transform(), false);
    EXPECT_TRUE(tc->GetTweener(go->transform()).empty());
    // This kill works from the listing, which is now empty, so the fade still runs to alpha 0 and
    // calls back.
    tc->KillFadeAnfa(go->transform(), false);
    StepSeconds(0.6);
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(image->color().a, 0);
}

class TweenPauseTest : public ToolkitFixture {};

// Halfway through a move to x 6 the object stands near 3 and must stay exactly there while paused.
// Paused time does not count: after resuming, 0.4 s brings the move to 0.9 s and a further 0.2 s
// takes it past its end.
TEST_F(TweenPauseTest, PauseFreezesAMoveAndPlayResumesItWithItsOwnCompletion) {
    auto* go = Make();
    int done = 0;
    tc->Move(go->transform(), Vector3(6, 0, 0), 1, [&] { ++done; });
    StepSeconds(0.5);
    tc->PauseTweener(go->transform());
    const float held = go->transform()->position().x;
    EXPECT_NEAR(held, 3, 0.01f);
    // Far longer than the half second left, so a move that was not really paused would finish
    // here.
    StepSeconds(2);
    EXPECT_EQ(go->transform()->position().x, held);
    EXPECT_EQ(done, 0);
    tc->PlayTweener(go->transform());
    StepSeconds(0.4);
    EXPECT_EQ(done, 0);
    EXPECT_GT(go->transform()->position().x, held);
    StepSeconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(go->transform()->position().x, 6, 1e-4f);
    // Ended: the object has nothing left to pause.
    tc->PauseTweener(go->transform());
    // The pause on an object without running tweeners must leave no mark, or this new move would
    // never start.
    tc->Move(go->transform(), Vector3(0, 0, 0), 0.2f);
    StepSeconds(0.3);
    EXPECT_NEAR(go->transform()->position().x, 0, 1e-4f);
}

// The callback given to PlayTweener replaces the completion of each listed tweener and is not
// shared between them, so the move and the scale each call it once, making 2.
TEST_F(TweenPauseTest, PlayTweenerWithACallbackReplacesEveryListedCompletion) {
    auto* go = Make();
    int original = 0;
    int replacement = 0;
    tc->Move(go->transform(), Vector3(1, 0, 0), 0.5f, [&] { ++original; });
    tc->Scale(go, Vector3(2, 2, 2), 0.8f, [&] { ++original; });
    tc->PauseTweener(go->transform());
    tc->PlayTweener(go->transform(), [&] { ++replacement; });
    StepSeconds(1);
    EXPECT_EQ(original, 0);
    EXPECT_EQ(replacement, 2);
}

// The call is paused before any time has passed, so its full 0.5 s is still to come when it is
// played.
TEST_F(TweenPauseTest, PauseTweenHoldsDelayedCallsUntilPlayed) {
    auto* go = Make();
    int ran = 0;
    tc->DelayCall(go->transform(), 0.5f, [&] { ++ran; });
    tc->PauseTween(go->transform());
    StepSeconds(1);
    EXPECT_EQ(ran, 0);
    tc->PlayTween(go->transform());
    StepSeconds(0.6);
    EXPECT_EQ(ran, 1);
}

// Unlike the calls that take a transform, these also reach the scale that no registry lists, hence
// a count of 3.
TEST_F(TweenPauseTest, PauseAllAndPlayAllReachEveryAnimation) {
    auto* go = Make();
    int done = 0;
    tc->Move(go->transform(), Vector3(1, 0, 0), 0.5f, [&] { ++done; });
    tc->DelayCall(go->transform(), 0.5f, [&] { ++done; });
    engine::Tweens::Scale(go->transform(), 3, 0.5f).OnComplete([&] { ++done; });
    tc->PauseAll();
    StepSeconds(1);
    EXPECT_EQ(done, 0);
    tc->PlayAll();
    StepSeconds(0.6);
    EXPECT_EQ(done, 3);
}

class TweenDelayCallTest : public ToolkitFixture {};

TEST_F(TweenDelayCallTest, WaitsScaledTimeUnlessToldToIgnoreTheTimeScale) {
    struct ScaleCase {
        bool ignoreTimeScale;
        float timeScale;
        bool fires;
    };
    // At scale 0 an ordinary delayed call never comes due, while one that ignores the scale fires
    // after 0.5 s as usual.
    const ScaleCase cases[] = {{false, 1, true}, {false, 0, false}, {true, 0, true}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ignoreTimeScale << " at scale " << c.timeScale);
        engine::Time::SetTimeScale(c.timeScale);
        auto* go = Make();
        bool ran = false;
        tc->DelayCall(
            go->transform(), 0.5f, [&] { ran = true; }, nullptr, c.ignoreTimeScale);
        StepSeconds(0.4);
        EXPECT_FALSE(ran);
        StepSeconds(0.2);
        EXPECT_EQ(ran, c.fires);
        engine::Time::SetTimeScale(1);
        // In the case that does not fire, the call is still waiting. Left alone, it would run in
        // the next case and write to a ran variable that no longer exists.
        tc->KillAllTweenTrans(go->transform(), false);
    }
}

// Neither KillTweener nor KillTween stops a delayed call, and destroying the object does not
// either. The action must therefore be ready to find its references dead, which a Ref reports by
// converting to false.
TEST_F(TweenDelayCallTest, OutlivesItsObjectAndSeesWhatItHoldsAsGone) {
    auto* go = Make();
    engine::Ref<engine::GameObject> held(go);
    bool ran = false;
    bool completed = false;
    // Starts out true so that only the action, on seeing a dead reference, can turn it false.
    bool heldLooksAlive = true;
    tc->DelayCall(
        go->transform(), 0.5f,
        [&] {
            ran = true;
            heldLooksAlive = static_cast<bool>(held);
        },
        [&] { completed = true; });
    tc->KillTweener(go->transform(), false);
    tc->KillTween(go->transform(), false);
    engine::Destroy(go);
    StepSeconds(0.6);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(heldLooksAlive);
    // The destroyed object must not leave its key behind in the static map.
    EXPECT_TRUE(TweenControl::tweenDic.empty());
}

// Both ways of killing without completion must discard the action itself, not just the callback
// that follows it.
TEST_F(TweenDelayCallTest, KillDelayCallWithoutCompletionDropsTheAction) {
    for (bool viaAll : {false, true}) {
        SCOPED_TRACE(viaAll ? "KillAllTweenTrans" : "KillDelayCall");
        auto* go = Make();
        bool ran = false;
        tc->DelayCall(go->transform(), 0.5f, [&] { ran = true; });
        if (viaAll)
            tc->KillAllTweenTrans(go->transform(), false);
        else
            tc->KillDelayCall(go->transform(), false);
        StepSeconds(0.6);
        EXPECT_FALSE(ran);
    }
}

// The action uses an object that is already destroyed. Its failure must appear as one logged error
// and must not keep the completion from running.
TEST_F(TweenDelayCallTest, AFailingActionStillLetsTheCompletionRun) {
    auto* go = Make();
    engine::Ref<engine::GameObject> gone(Make("Gone"));
    engine::DestroyImmediate(gone.get());
    bool completed = false;
    tc->DelayCall(
        go->transform(), 0.1f, [&] { gone->SetActive(true); }, [&] { completed = true; });
    engine::LogCapture log;
    StepSeconds(0.2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
}  // namespace toolkit_test
