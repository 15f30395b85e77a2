// The animator: transitions, events and their arguments, clip time, curves and rebinding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Script.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

// Writes every animation event it receives as "Method(arg)@frame".
class EventSink : public Script {
public:
    // Shared by every sink in the process, so one Fixture at a time can record. Null when no
    // fixture is alive, and Note then drops the event.
    static inline std::vector<std::string>* journal = nullptr;
    // Moves only through Fixture::Frames. A test that calls world.Step itself leaves it alone, so
    // its events are written with the old number.
    static inline int frame = 0;

    void TakeInt(int v) { Note("TakeInt(" + std::to_string(v) + ")"); }
    // std::to_string gives six decimals, so 1.5 becomes "1.500000" and the cut leaves "1.50". Four
    // characters mean two decimals only while one digit stands before the point.
    void TakeFloat(float v) { Note("TakeFloat(" + std::to_string(v).substr(0, 4) + ")"); }
    void TakeString(std::string v) { Note("TakeString(" + v + ")"); }
    void TakeBool(bool v) { Note(std::string("TakeBool(") + (v ? "true" : "false") + ")"); }
    void TakeNone() { Note("TakeNone()"); }
    void OnLidHalfway(int v) { Note("OnLidHalfway(" + std::to_string(v) + ")"); }
    void OnOpened(std::string v) { Note("OnOpened(" + v + ")"); }

    // The strings are the names that an event's "method" field refers to. The parameter type of
    // the bound method decides which argument the event delivers, so changing a signature here
    // changes what the event tests receive.
    static void Register(TypeRegistry& r) {
        r.Add<EventSink>("Tests::EventSink")
            .Method("TakeInt", &EventSink::TakeInt)
            .Method("TakeFloat", &EventSink::TakeFloat)
            .Method("TakeString", &EventSink::TakeString)
            .Method("TakeBool", &EventSink::TakeBool)
            .Method("TakeNone", &EventSink::TakeNone)
            .Method("OnLidHalfway", &EventSink::OnLidHalfway)
            .Method("OnOpened", &EventSink::OnOpened);
    }

private:
    // Stamps the entry with the frame being stepped, so one string comparison checks method,
    // argument, order and time together.
    void Note(const std::string& s) {
        if (journal) journal->push_back(s + "@" + std::to_string(frame));
    }
};

// A world with one object that carries both the sink and the animator, so events raised by the
// animator find their receiver on its own object. Each test, and each case of a table, builds its
// own, which resets the journal and the frame count.
struct Fixture {
    World world;
    std::vector<std::string> lines;
    GameObject* go = nullptr;
    Animator* animator = nullptr;

    Fixture() {
        EventSink::Register(TypeRegistry::Instance());
        EventSink::journal = &lines;
        // The counter is static and would otherwise carry on from the previous fixture, shifting
        // every "@frame" in the expected lists.
        EventSink::frame = 0;
        go = world.CreateGameObject("Door");
        go->AddComponent<EventSink>();
        animator = go->AddComponent<Animator>();
    }
    // Members are destroyed in reverse order, so `lines` goes before `world`. Clearing the pointer
    // first keeps a sink that is still alive from writing into a destroyed vector.
    ~Fixture() { EventSink::journal = nullptr; }

    // Frames of an eighth of a second: exact in binary, so event times fall on frame ends.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the step, so events of the first step read "@1". With steps of 0.125
            // an event at 0.25 s falls in frame 2 and one at 1 s in frame 8.
            ++EventSink::frame;
            world.Step(0.125);
        }
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

// A controller that starts in A. Both clips last 1 s and loop, so neither state ends by itself,
// normalized time equals seconds, and eight frames make one loop. Whatever moves the animator must
// come from `transitions`.
Json TwoStates(Json transitions, Json parameters) {
    return {{"parameters", parameters},
            {"defaultState", "A"},
            {"states", Json::array({{{"name", "A"}, {"length", 1}, {"loop", true}},
                                    {{"name", "B"}, {"length", 1}, {"loop", true}}})},
            {"transitions", transitions}};
}

// The default is a number for every type: 1 makes a Bool start as true, and a Trigger is left at
// 0.
Json Param(const char* name, const char* type, float value = 0) {
    return {{"name", name}, {"type", type}, {"default", value}};
}

// The threshold matters to the comparing modes such as Greater or Equals; the If and IfNot
// conditions here leave it at 0.
Json Cond(const char* param, const char* mode, float threshold = 0) {
    return {{"parameter", param}, {"mode", mode}, {"threshold", threshold}};
}

}  // namespace

// Each row gives a transition list, an action done once before the first frame, a number of frames
// and the state expected after them. Rows that expect "A" often run for several frames, so that a
// transition firing late would show as well.
TEST(AnimAnimator, Transitions) {
    // One parameter list serves all rows, and some rows rest on its defaults: n starts at 2, so
    // "Greater 2" must stay false until n changes, and off starts as true, so IfNot holds only
    // after it is cleared.
    Json params = Json::array({Param("go", "Trigger"), Param("on", "Bool"), Param("n", "Int", 2),
                               Param("f", "Float", 0.5f), Param("off", "Bool", 1)});
    // Builds one transition. Without `exit` only the conditions count. The exit time is a fraction
    // of the clip, so 0.5 of a 1 s clip is reached at the end of frame 4.
    auto to = [](const char* from, const char* to, Json conds, bool exit = false,
                 float exitTime = 1) {
        return Json{{"from", from},
                    {"to", to},
                    {"conditions", conds},
                    {"hasExitTime", exit},
                    {"exitTime", exitTime}};
    };
    struct Case {
        const char* name;
        Json transitions;
        std::function<void(Animator&)> act;
        int frames;
        const char* expected;
    };
    // The two exit time rows sit on either side of the limit: three frames give 0.375, still short
    // of 0.5, and four give exactly 0.5, which already counts as reached.
    std::vector<Case> cases = {
        {"trigger", Json::array({to("A", "B", Json::array({Cond("go", "If")}))}),
         [](Animator& a) { a.SetTrigger("go"); }, 1, "B"},
        {"no trigger stays", Json::array({to("A", "B", Json::array({Cond("go", "If")}))}),
         [](Animator&) {}, 12, "A"},
        {"reset trigger cancels it", Json::array({to("A", "B", Json::array({Cond("go", "If")}))}),
         [](Animator& a) {
             // Both calls come before any frame, so the animator never gets to see the trigger
             // set.
             a.SetTrigger("go");
             a.ResetTrigger("go");
         },
         4, "A"},
        {"trigger is used up",  // B goes back on the same trigger only if it was left set
         Json::array({to("A", "B", Json::array({Cond("go", "If")})),
                      to("B", "A", Json::array({Cond("go", "If")}))}),
         [](Animator& a) { a.SetTrigger("go"); }, 3, "B"},
        {"bool if", Json::array({to("A", "B", Json::array({Cond("on", "If")}))}),
         [](Animator& a) { a.SetBool("on", true); }, 1, "B"},
        {"bool if not", Json::array({to("A", "B", Json::array({Cond("off", "IfNot")}))}),
         [](Animator& a) { a.SetBool("off", false); }, 1, "B"},
        {"bool default holds", Json::array({to("A", "B", Json::array({Cond("off", "IfNot")}))}),
         [](Animator&) {}, 4, "A"},
        {"int greater", Json::array({to("A", "B", Json::array({Cond("n", "Greater", 2)}))}),
         [](Animator& a) { a.SetInteger("n", 3); }, 1, "B"},
        {"int not greater", Json::array({to("A", "B", Json::array({Cond("n", "Greater", 2)}))}),
         [](Animator&) {}, 4, "A"},
        {"int less", Json::array({to("A", "B", Json::array({Cond("n", "Less", 2)}))}),
         [](Animator& a) { a.SetInteger("n", 1); }, 1, "B"},
        {"int equals", Json::array({to("A", "B", Json::array({Cond("n", "Equals", 5)}))}),
         [](Animator& a) { a.SetInteger("n", 5); }, 1, "B"},
        {"int not equal", Json::array({to("A", "B", Json::array({Cond("n", "NotEqual", 2)}))}),
         [](Animator& a) { a.SetInteger("n", 4); }, 1, "B"},
        {"float less", Json::array({to("A", "B", Json::array({Cond("f", "Less", 0.25f)}))}),
         [](Animator& a) { a.SetFloat("f", 0.1f); }, 1, "B"},
        {"all conditions must hold",
         Json::array({to("A", "B", Json::array({Cond("go", "If"), Cond("on", "If")}))}),
         [](Animator& a) { a.SetTrigger("go"); }, 4, "A"},
        {"exit time not reached", Json::array({to("A", "B", Json::array(), true, 0.5f)}),
         [](Animator&) {}, 3, "A"},
        {"exit time reached", Json::array({to("A", "B", Json::array(), true, 0.5f)}),
         [](Animator&) {}, 4, "B"},
        {"exit time with a condition waits for it",
         Json::array({to("A", "B", Json::array({Cond("on", "If")}), true, 0.5f)}),
         [](Animator& a) { a.SetBool("on", true); }, 4, "B"},
        {"no conditions and no exit time never fires", Json::array({to("A", "B", Json::array())}),
         [](Animator&) {}, 12, "A"},
        {"any state", Json::array({to("*", "B", Json::array({Cond("go", "If")}))}),
         [](Animator& a) { a.SetTrigger("go"); }, 1, "B"},
        {"an any-state bool skips the state playing, then leaves the next",
         Json::array({to("A", "B", Json::array({Cond("go", "If")})),
                      to("*", "A", Json::array({Cond("on", "If")}))}),
         [](Animator& a) {
             // In frame 1 the any-state transition leads to A, which is already playing, so it is
             // passed over and the trigger moves A to B. In frame 2 the bool still holds and B is
             // playing, so the same transition now leads back to A.
             a.SetTrigger("go");
             a.SetBool("on", true);
         },
         2, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // The parameters come with the document, so it must be loaded before `act` can set them. A
        // rejected document ends the whole test, while a wrong end state fails only its own row.
        ASSERT_TRUE(f.animator->SetController(TwoStates(c.transitions, params)));
        c.act(*f.animator);
        f.Frames(c.frames);
        EXPECT_EQ(f.State(), c.expected);
    }
}

// The exit time must be passed during a frame while the condition holds; being somewhere beyond it
// is not enough. If it were, B would begin in frame 7, right after the bool is set at 0.75.
TEST(AnimAnimator, ExitTimeWithALateConditionWaitsForTheNextLoop) {
    Fixture f;
    Json t = Json::array({{{"from", "A"},
                           {"to", "B"},
                           {"hasExitTime", true},
                           {"exitTime", 0.5},
                           {"conditions", Json::array({Cond("on", "If")})}}});
    ASSERT_TRUE(f.animator->SetController(TwoStates(t, Json::array({Param("on", "Bool")}))));
    f.Frames(6);  // 0.75: past this loop's exit time
    f.animator->SetBool("on", true);
    // The condition has now held for five frames, across the loop point at 1.0, and A still plays
    // because 0.5 of the second loop has not come yet.
    f.Frames(5);  // 1.375
    EXPECT_EQ(f.State(), "A");
    f.Frames(1);  // 1.5
    EXPECT_EQ(f.State(), "B");
}

// The bool stays set for all four frames, so the transition's condition holds in each of them. If
// it restarted A every time, the normalized time would stay near 0 instead of reaching 4 * 0.125 =
// 0.5.
TEST(AnimAnimator, AnyStateBoolDoesNotRestartTheStateItLeadsTo) {
    Fixture f;
    Json t = Json::array(
        {{{"from", "*"}, {"to", "A"}, {"conditions", Json::array({Cond("on", "If")})}}});
    ASSERT_TRUE(f.animator->SetController(TwoStates(t, Json::array({Param("on", "Bool")}))));
    f.animator->SetBool("on", true);
    f.Frames(4);
    EXPECT_EQ(f.State(), "A");
    EXPECT_FLOAT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST(AnimAnimator, EventsFireAtTheirTimesWithTheReceiversArgumentKind) {
    // Five events spread over a 1 s clip, the first and last exactly on its ends. Each fills at
    // most the one argument field its receiver needs; TakeBool has no field of its own and reads
    // intArg, where 1 arrives as true.
    auto controller = [](bool loop) {
        Json events = Json::array({
            {{"time", 0}, {"method", "TakeInt"}, {"intArg", 3}},
            {{"time", 0.25}, {"method", "TakeFloat"}, {"floatArg", 1.5}},
            {{"time", 0.5}, {"method", "TakeString"}, {"stringArg", "hi"}},
            {{"time", 0.75}, {"method", "TakeBool"}, {"intArg", 1}},
            {{"time", 1}, {"method", "TakeNone"}},
        });
        return Json{
            {"states",
             Json::array({{{"name", "Clip"}, {"length", 1}, {"loop", loop}, {"events", events}}})}};
    };
    {
        SCOPED_TRACE("once each, the start and the end included");
        Fixture f;
        ASSERT_TRUE(f.animator->SetController(controller(false)));
        // Sixteen frames are 2 s, twice the clip's length, so an event that fired again after the
        // end would show up in the list.
        f.Frames(16);
        // The frame is the event time divided by 0.125: 0.25 gives 2, 0.5 gives 4 and 1 gives 8.
        // The event at 0 has no earlier frame to belong to and fires in frame 1.
        EXPECT_EQ(f.lines,
                  (std::vector<std::string>{"TakeInt(3)@1", "TakeFloat(1.50)@2", "TakeString(hi)@4",
                                            "TakeBool(true)@6", "TakeNone()@8"}));
    }
    {
        SCOPED_TRACE("again every loop; the end of one loop and the start of the next both fire");
        Fixture f;
        ASSERT_TRUE(f.animator->SetController(controller(true)));
        // 15 frames are 1.875 s, one frame short of the second loop's end, so TakeNone appears
        // once. Frame 8 holds the end event first and then the start event of the next loop; the
        // second loop's others come at 1.25, 1.5 and 1.75 s.
        f.Frames(15);
        EXPECT_EQ(f.lines, (std::vector<std::string>{
                               "TakeInt(3)@1", "TakeFloat(1.50)@2", "TakeString(hi)@4",
                               "TakeBool(true)@6", "TakeNone()@8", "TakeInt(3)@8",
                               "TakeFloat(1.50)@10", "TakeString(hi)@12", "TakeBool(true)@14"}));
    }
    {
        SCOPED_TRACE("a long frame fires every event it passes, in order");
        Fixture f;
        ASSERT_TRUE(f.animator->SetController(controller(false)));
        // Stepped directly and not through Frames, so the counter stays at 0 and both entries read
        // "@0". The step covers the events at 0 and 0.25 but not the one at 0.5.
        f.world.Step(0.3);
        EXPECT_EQ(f.lines, (std::vector<std::string>{"TakeInt(3)@0", "TakeFloat(1.50)@0"}));
    }
}

TEST(AnimAnimator, EventWithoutReceiverIsLoggedAndTheOthersStillFire) {
    Fixture f;
    // The event without a receiver comes first and shares its time with the second, so the second
    // one is heard only if the failed call does not end the round.
    Json events =
        Json::array({{{"time", 0}, {"method", "Nobody"}}, {{"time", 0}, {"method", "TakeNone"}}});
    ASSERT_TRUE(f.animator->SetController(
        Json{{"states", Json::array({{{"name", "S"}, {"length", 1}, {"events", events}}})}}));
    // Created after the controller is loaded, so the message must come from playing the event and
    // not from reading the document.
    LogCapture log;
    f.Frames(1);
    EXPECT_TRUE(log.Contains("'Nobody'"));
    EXPECT_EQ(f.lines, (std::vector<std::string>{"TakeNone()@1"}));
}

// Follows one animator through a looping clip, a jump into a faster clip, and a change of its own
// speed, checking the reported time after each. The steps build on one another, so a changed frame
// count shifts every later number.
TEST(AnimAnimator, StateInfoReportsLengthLoopAndNormalizedTime) {
    Fixture f;
    // Wave leaves "loop" out, which must read as false, and its speed of 2 plays the 0.5 s clip in
    // a quarter of a second.
    Json states = Json::array({{{"name", "Idle"}, {"length", 2}, {"loop", true}},
                               {{"name", "Wave"}, {"length", 0.5}, {"speed", 2}}});
    ASSERT_TRUE(f.animator->SetController(Json{{"states", states}}));
    AnimatorStateInfo before = f.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(before.IsName("Idle")) << "the default state before the first frame";
    EXPECT_FLOAT_EQ(before.normalizedTime, 0);

    f.Frames(12);
    AnimatorStateInfo idle = f.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(idle.IsName("Idle"));
    EXPECT_FALSE(idle.IsName("Wave"));
    EXPECT_FLOAT_EQ(idle.length, 2);
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.normalizedTime, 0.75f) << "1.5 s into a 2 s clip";

    // The third argument is a normalized start time, so this begins half way through the clip, at
    // 0.25 s of 0.5 s.
    f.animator->Play("Wave", 0, 0.5f);
    EXPECT_TRUE(f.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "Play waits a frame";
    f.Frames(1);
    AnimatorStateInfo wave = f.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(wave.IsName("Wave"));
    EXPECT_FALSE(wave.loop);
    // One frame adds 0.125 * 2 = 0.25 s of clip time, which is half of the 0.5 s clip: 0.5 + 0.5 =
    // 1.0.
    EXPECT_FLOAT_EQ(wave.normalizedTime, 1.0f) << "from half way, at twice the speed";

    // The animator's speed multiplies the state's: 0.5 * 2 = 1. Two frames then add 0.25 s,
    // another half clip, which takes 1.0 to 1.5.
    f.animator->speed = 0.5f;
    f.Frames(2);
    EXPECT_FLOAT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f)
        << "a finished clip's time runs on past 1";

    LogCapture log;
    f.animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains("Nowhere"));
}

// Each curve names a target by its path below the animator's object and a property on it. All
// targets are created before the controller is loaded, because a target that turns up later is not
// picked up without a Rebind.
TEST(AnimAnimator, CurvesDriveTransformColourAndActiveOfChildren) {
    Fixture f;
    GameObject* child = f.world.CreateGameObject("Child", f.go->transform());
    auto* sprite = child->AddComponent<SpriteRenderer>();
    GameObject* grand = f.world.CreateGameObject("Grand", child->transform());
    GameObject* glow = f.world.CreateGameObject("Glow", f.go->transform());
    // Glow has a light and no sprite, so "color.a" has to reach two different component types,
    // here and on Child.
    auto* light = glow->AddComponent<Light2D>();
    Json curves = Json::array({
        {{"path", "Child"}, {"property", "localPosition.x"}, {"keys", {{0, 0}, {1, 4}}}},
        {{"path", "Child"}, {"property", "localScale.y"}, {"keys", {{0, 1}, {1, 3}}}},
        {{"path", "Child"}, {"property", "localEulerAngles.z"}, {"keys", {{0, 0}, {1, 80}}}},
        {{"path", "Child"}, {"property", "color.a"}, {"keys", {{0, 1}, {1, 0}}}},
        {{"path", "Glow"}, {"property", "color.a"}, {"keys", {{0, 0}, {1, 1}}}},
        {{"path", "Child/Grand"}, {"property", "active"}, {"keys", {{0, 1}, {0.5, 0}}}},
        {{"path", ""}, {"property", "localPosition.y"}, {"keys", {{0, 5}, {1, 5}}}},
    });
    ASSERT_TRUE(f.animator->SetController(
        Json{{"states", Json::array({{{"name", "S"}, {"length", 1}, {"curves", curves}}})}}));

    // One checkpoint. The frame counts add up from row to row because all rows run on the same
    // fixture.
    struct Expect {
        int frames;  // frames before this check
        float x, scaleY, angle, alpha, glowAlpha;
        bool grandActive;
    };
    // The rows fall at 0.25, 0.5 and 1.5 s. At 0.25 the curves are a quarter of the way: x is 4 *
    // 0.25 = 1, the scale 1 + 2 * 0.25 = 1.5 and the angle 20. Grand's curve is then between its
    // keys 1 and 0 and the object still counts as on; it goes off when the key at 0.5 is reached.
    std::vector<Expect> table = {
        {2, 1, 1.5f, 20, 0.75f, 0.25f, true},
        {2, 2, 2, 40, 0.5f, 0.5f, false},
        {8, 4, 3, 80, 0, 1, false},  // held at the end of a clip that does not loop
    };
    for (const Expect& e : table) {
        f.Frames(e.frames);
        // The sink's counter serves as the trace because it holds the total number of frames so
        // far, not those of this row.
        SCOPED_TRACE(EventSink::frame);
        EXPECT_NEAR(child->transform()->localPosition().x, e.x, 1e-4);
        EXPECT_NEAR(child->transform()->localScale().y, e.scaleY, 1e-4);
        EXPECT_NEAR(child->transform()->localEulerAngles().z, e.angle, 1e-3);
        EXPECT_NEAR(sprite->color().a, e.alpha, 1e-4);
        EXPECT_NEAR(light->color().a, e.glowAlpha, 1e-4);
        EXPECT_EQ(grand->activeSelf(), e.grandActive);
        EXPECT_NEAR(f.go->transform()->localPosition().y, 5, 1e-4);
    }
}

TEST(AnimAnimator, AStateThatSwitchesItsOwnObjectOffStopsThere) {
    // A puff that grows and then hides itself: the animator goes quiet with its object, and
    // starts over when the object comes back.
    for (bool withTransition : {false, true}) {
        // With the transition, the exit time of 0.5 falls in the same frame in which the curve
        // reaches 0 and switches the object off, so both meet in frame 4. The outcome must be the
        // same either way.
        SCOPED_TRACE(withTransition);
        Fixture f;
        Json states = Json::array({{{"name", "Puff"},
                                    {"length", 1},
                                    {"curves", Json::array({{{"path", ""},
                                                             {"property", "active"},
                                                             {"keys", {{0, 1}, {0.5, 0}}}}})}},
                                   {{"name", "Idle"}, {"length", 1}}});
        Json doc{{"states", states}};
        if (withTransition)
            doc["transitions"] = Json::array(
                {{{"from", "Puff"}, {"to", "Idle"}, {"hasExitTime", true}, {"exitTime", 0.5}}});
        ASSERT_TRUE(f.animator->SetController(doc));
        // Six frames would be 0.75 s, beyond the key at 0.5, so the switch-off has happened and
        // the remaining frames run with the object inactive.
        f.Frames(6);
        EXPECT_FALSE(f.go->activeSelf()) << "the curve switched it off";
        f.go->SetActive(true);
        // This frame tells a restart from a resume: near time 0 the curve still keeps the object
        // on, while carrying on past 0.5 would switch it off again at once.
        f.Frames(1);
        EXPECT_TRUE(f.go->activeSelf()) << "back at the start of the puff";
    }
}

// Covers both halves of Rebind: paths are looked up again, and parameters and clip time go back to
// their starting values.
TEST(AnimAnimator, RebindFindsNewTargetsAndReturnsToTheDefaults) {
    Fixture f;
    Json curves = Json::array(
        {{{"path", "Late"}, {"property", "localPosition.x"}, {"keys", {{0, 0}, {1, 1}}}}});
    Json states =
        Json::array({{{"name", "Idle"}, {"length", 1}, {"loop", true}, {"curves", curves}},
                     {{"name", "Other"}, {"length", 1}}});
    // n is never set to 9 here, so Idle keeps playing and its curve remains the one under test.
    Json t = Json::array({{{"from", "Idle"},
                           {"to", "Other"},
                           {"conditions", Json::array({Cond("n", "Equals", 9)})}}});
    ASSERT_TRUE(
        f.animator->SetController(Json{{"states", states},
                                       {"transitions", t},
                                       {"parameters", Json::array({Param("n", "Int", 1)})}}));
    {
        // The child does not exist yet during these two frames. The capture ends with the block,
        // so only messages from this stretch are searched.
        LogCapture log;
        f.Frames(2);
        EXPECT_TRUE(log.Contains("Late")) << "a missing target is reported";
    }
    GameObject* late = f.world.CreateGameObject("Late", f.go->transform());
    f.animator->SetInteger("n", 4);
    f.Frames(2);
    // The clip is at 0.5 by now, so a curve that had found the new child would have moved it to x
    // = 0.5.
    EXPECT_FLOAT_EQ(late->transform()->localPosition().x, 0) << "bindings are kept until Rebind";

    f.animator->Rebind();
    // n was set to 4 above; 1 is the default from the document.
    EXPECT_EQ(f.animator->GetInteger("n"), 1);
    EXPECT_FLOAT_EQ(f.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
    // Counted from the rewound clip, two frames reach 0.25 s, and the curve from 0 to 1 gives x =
    // 0.25. Without the rewind it would stand at 0.75.
    f.Frames(2);
    EXPECT_NEAR(late->transform()->localPosition().x, 0.25f, 1e-5);
}

// A call that does not fit the parameters must neither throw nor change a value, and a document
// that cannot be read must not replace the one in use.
TEST(AnimAnimator, ParameterMisuseWarnsAndChangesNothing) {
    Fixture f;
    Json params = Json::array({Param("on", "Bool")});
    ASSERT_TRUE(f.animator->SetController(TwoStates(Json::array(), params)));
    LogCapture log;
    // "on" exists but is a Bool, and "missing" on the next line does not exist at all. Each
    // mistake gives one warning, which makes the two counted below.
    f.animator->SetTrigger("on");
    f.animator->SetBool("missing", true);
    EXPECT_FALSE(f.animator->GetBool("on"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_FALSE(f.animator->SetController(Json{{"states", "not a list"}}));
    EXPECT_EQ(f.State(), "A") << "a bad document leaves the controller as it was";
}

// Runs the same sequence with the flag off and on. The trigger is spent on reaching B in the first
// frame, so an animator that was reset has nothing left to take it out of A again.
TEST(AnimAnimator, DisablingReturnsToTheDefaultStateUnlessKept) {
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "reset");
        Fixture f;
        Json t = Json::array(
            {{{"from", "A"}, {"to", "B"}, {"conditions", Json::array({Cond("go", "If")})}}});
        ASSERT_TRUE(f.animator->SetController(TwoStates(t, Json::array({Param("go", "Trigger")}))));
        f.animator->keepAnimatorStateOnDisable = keep;
        f.animator->SetTrigger("go");
        f.Frames(1);
        // Off and on again with no frame between, so the reset has to come from the switching
        // itself and not from a step spent inactive.
        f.go->SetActive(false);
        f.go->SetActive(true);
        f.Frames(1);
        EXPECT_EQ(f.State(), keep ? "B" : "A");
    }
}

// What belongs to the component's setup, the controller and the speed, goes over to the copy; what
// belongs to playing, the current state, does not.
TEST(AnimAnimator, CopiesShareTheControllerButStartFresh) {
    Fixture f;
    Json t = Json::array(
        {{{"from", "A"}, {"to", "B"}, {"conditions", Json::array({Cond("go", "If")})}}});
    ASSERT_TRUE(f.animator->SetController(TwoStates(t, Json::array({Param("go", "Trigger")}))));
    f.animator->speed = 2;
    f.animator->SetTrigger("go");
    f.Frames(1);
    // Copied while the original is already in B. The frame below then shows the copy in A, so
    // neither the state nor the used trigger came along.
    GameObject* copy = Instantiate(f.go);
    auto* a = copy->GetComponent<Animator>();
    EXPECT_EQ(a->controller(), f.animator->controller());
    EXPECT_FLOAT_EQ(a->speed, 2);
    f.Frames(1);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "A");
    EXPECT_EQ(f.State(), "B");
}

// Plays a controller read from a JSON file, so the frame numbers expected here depend on the clip
// lengths and event times in that file.
TEST(AnimAnimator, DoorFixtureCallsItsBoundMethodsAtTheirTimes) {
    Fixture f;
    GameObject* lid = f.world.CreateGameObject("Lid", f.go->transform());
    ASSERT_TRUE(f.animator->LoadController(std::string(ZENTRIX_SOURCE_DIR) +
                                           "/tests/engine/fixtures/anim/door.controller.json"));
    f.Frames(2);
    f.animator->SetBool("locked", true);
    // Set while locked and never set again: the trigger has to stay pending through these two
    // frames, since it is what opens the door once the lock is cleared.
    f.animator->SetTrigger("open");
    f.Frames(2);
    EXPECT_EQ(f.State(), "Closed") << "locked";
    f.animator->SetBool("locked", false);
    f.Frames(1);  // the transition: Opening starts at 0
    EXPECT_EQ(f.State(), "Opening");
    f.Frames(4);
    // Opening starts in frame 5, so the events at 7 and 9 come 0.25 s and 0.5 s into it. The
    // second falls in the frame that already reports Open below, so leaving a state must not
    // swallow the event at its end.
    EXPECT_EQ(f.lines, (std::vector<std::string>{"OnLidHalfway(7)@7", "OnOpened(door)@9"}));
    EXPECT_NEAR(lid->transform()->localPosition().y, 2, 1e-5);
    EXPECT_EQ(f.State(), "Open");
}
