/*
 * Drives the tween system through a stepped world and checks values, callbacks and handle state at
 * exact frames. Most tests are tables: each row builds a tween, the loop steps the world at 1/60
 * second a frame, and the result is compared with numbers worked out from duration, ease, loops
 * and delay. A tween made by a call is configured before the next step and advances when the world
 * steps, so the order of create, configure and step matters throughout. Rows that could leave
 * tweens running end with KillAll, because the fixture's world is shared by all rows of a test.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Stand-ins for the components the template shortcuts serve.
class Tint : public Component {
public:
    Color color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }

private:
    // White with full alpha is the start value that the ToColor and Fade rows count on.
    Color _color = Color::white;
};

// Offers just the getter and setter pair that the AnchorPos shortcut is instantiated with.
class Anchor : public Component {
public:
    Vector2 anchoredPosition() const { return _p; }
    void SetAnchoredPosition(Vector2 p) { _p = p; }

private:
    Vector2 _p;
};

// Its one way of changing position is MovePosition, so a shortcut aimed at this type has to write
// through it.
class Body : public Component {
public:
    Vector2 position() const { return _p; }
    void MovePosition(Vector2 p) {
        _p = p;
        ++moves;
    }
    int moves = 0;

private:
    Vector2 _p;
};

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

class TweenWorld : public ::testing::Test {
protected:
    // Sixty steps make one second, which is the basis of the frame counts in the tests below.
    TweenWorld() { world.SetFixedFrameTime(1.0 / 60); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step();
    }
    Transform* Make(const char* name = "box", Vector3 at = Vector3::zero) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // Googletest builds a new fixture for each test, so tweens and objects do not carry over from
    // one test to the next.
    World world;
};

// ---- every tweener kind -------------------------------------------------------------------

// One kind of tween from its start value to `end`, read back through `read` (x of a vector).
struct KindCase {
    std::string name;
    // Creates the tween and, for the rows that animate a plain variable, first resets that
    // variable to the row's start value.
    std::function<Tween(GameObject*)> make;
    // Packs the animated value into a Vector3, so one distance check serves numbers, colours,
    // positions and rotations alike.
    std::function<Vector3(GameObject*)> read;
    Vector3 start;
    Vector3 end;
};

// The animated variables are static because the lambdas run after this function has returned;
// ordinary locals captured by reference would be gone by then.
std::vector<KindCase> AllKinds() {
    static float f;
    static int n;
    static Vector2 v2;
    static Vector3 v3;
    static Color col;
    static Quaternion q;
    auto pos = [](GameObject* g) { return g->transform()->position(); };
    auto local = [](GameObject* g) { return g->transform()->localPosition(); };
    auto scale = [](GameObject* g) { return g->transform()->localScale(); };
    auto euler = [](GameObject* g) { return g->transform()->eulerAngles(); };
    // Reads a rotation as the direction of the up axis, which avoids comparing angles that can be
    // written in several ways. A quarter turn about z takes (0, 1, 0) to (-1, 0, 0).
    auto upAxis = [](GameObject* g) { return g->transform()->up(); };
    return {
        {"float",
         [](GameObject*) {
             f = 2;
             return Tweens::To([] { return f; }, [](float v) { f = v; }, 6.0f, 1);
         },
         [](GameObject*) { return Vector3(f, 0, 0); },
         {2, 0, 0},
         {6, 0, 0}},
        {"int",
         [](GameObject*) {
             n = 0;
             // The range is 120 so that each frame adds 2 and frame 59 reads 118. With an end of
             // 10, frame 59 would be at 9.83, which rounds to 10 and would look finished one frame
             // early.
             return Tweens::To([] { return n; }, [](int v) { n = v; }, 120, 1);
         },
         [](GameObject*) { return Vector3(static_cast<float>(n), 0, 0); },
         {0, 0, 0},
         {120, 0, 0}},
        {"Vector2",
         [](GameObject*) {
             v2 = {1, 1};
             return Tweens::To([] { return v2; }, [](Vector2 v) { v2 = v; }, Vector2(3, -1), 1);
         },
         [](GameObject*) { return Vector3(v2); },
         {1, 1, 0},
         {3, -1, 0}},
        {"Vector3",
         [](GameObject*) {
             v3 = {};
             return Tweens::To([] { return v3; }, [](Vector3 v) { v3 = v; }, Vector3(1, 2, 3), 1);
         },
         [](GameObject*) { return v3; },
         {0, 0, 0},
         {1, 2, 3}},
        {"Color",
         [](GameObject*) {
             col = Color::black;
             return Tweens::To([] { return col; }, [](Color c) { col = c; }, Color::red, 1);
         },
         [](GameObject*) { return Vector3(col.r, col.g, col.b); },
         {0, 0, 0},
         {1, 0, 0}},
        {"Quaternion",
         [](GameObject*) {
             q = Quaternion::identity;
             // The rotation is checked by turning the right axis, since q and its negation are the
             // same rotation but differ in their components.
             return Tweens::To([] { return q; }, [](Quaternion v) { q = v; },
                               Quaternion::Euler(0, 0, 90), 1);
         },
         [](GameObject*) { return q * Vector3::right; },
         {1, 0, 0},
         {0, 1, 0}},
        {"Move",
         [](GameObject* g) {
             return Tweens::Move(g->transform(), {4, 0, 0}, 1);
         },
         pos,
         {0, 0, 0},
         {4, 0, 0}},
        {"MoveX",
         [](GameObject* g) { return Tweens::MoveX(g->transform(), -3, 1); },
         pos,
         {0, 0, 0},
         {-3, 0, 0}},
        {"MoveY",
         [](GameObject* g) { return Tweens::MoveY(g->transform(), 2, 1); },
         pos,
         {0, 0, 0},
         {0, 2, 0}},
        {"MoveZ",
         [](GameObject* g) { return Tweens::MoveZ(g->transform(), 5, 1); },
         pos,
         {0, 0, 0},
         {0, 0, 5}},
        {"LocalMove",
         [](GameObject* g) {
             return Tweens::LocalMove(g->transform(), {0, 3, 0}, 1);
         },
         local,
         {0, 0, 0},
         {0, 3, 0}},
        {"LocalMoveX",
         [](GameObject* g) { return Tweens::LocalMoveX(g->transform(), 2, 1); },
         local,
         {0, 0, 0},
         {2, 0, 0}},
        {"Scale",
         [](GameObject* g) { return Tweens::Scale(g->transform(), Vector3(2, 3, 1), 1); },
         scale,
         {1, 1, 1},
         {2, 3, 1}},
        {"ScaleUniform",
         [](GameObject* g) { return Tweens::Scale(g->transform(), 0.5f, 1); },
         scale,
         {1, 1, 1},
         {0.5f, 0.5f, 0.5f}},
        {"RotateFast",
         [](GameObject* g) {
             return Tweens::Rotate(g->transform(), {0, 0, 90}, 1);
         },
         upAxis,
         {0, 1, 0},
         {-1, 0, 0}},
        {"RotateBeyond360",
         [](GameObject* g) {
             return Tweens::Rotate(g->transform(), {0, 0, 270}, 1, RotateMode::FastBeyond360);
         },
         euler,
         {0, 0, 0},
         {0, 0, 270}},
        {"LocalRotateAxisAdd",
         [](GameObject* g) {
             // A half turn about z points the up axis straight down.
             return Tweens::LocalRotate(g->transform(), {0, 0, 180}, 1, RotateMode::LocalAxisAdd);
         },
         upAxis,
         {0, 1, 0},
         {0, -1, 0}},
        {"Jump",
         [](GameObject* g) {
             return Tweens::Jump(g->transform(), {6, 0, 0}, 2, 3, 1);
         },
         pos,
         {0, 0, 0},
         {6, 0, 0}},
        {"ToColor",
         [](GameObject* g) { return Tweens::ToColor(g->GetComponent<Tint>(), Color::blue, 1); },
         [](GameObject* g) {
             Color c = g->GetComponent<Tint>()->color();
             return Vector3(c.r, c.g, c.b);
         },
         {1, 1, 1},
         {0, 0, 1}},
        {"Fade",
         [](GameObject* g) { return Tweens::Fade(g->GetComponent<Tint>(), 0, 1); },
         [](GameObject* g) {
             Color c = g->GetComponent<Tint>()->color();
             // Red travels along as the second number: it has to stay 1 while alpha goes from 1 to
             // 0, which shows that fading leaves the colour itself alone.
             return Vector3(c.a, c.r, 0);
         },
         {1, 1, 0},
         {0, 1, 0}},
        {"AnchorPos",
         [](GameObject* g) {
             return Tweens::AnchorPos(g->GetComponent<Anchor>(), {10, 20}, 1);
         },
         [](GameObject* g) { return Vector3(g->GetComponent<Anchor>()->anchoredPosition()); },
         {0, 0, 0},
         {10, 20, 0}},
        {"BodyMove",
         [](GameObject* g) {
             return Tweens::BodyMove(g->GetComponent<Body>(), {-2, 1}, 1);
         },
         [](GameObject* g) { return Vector3(g->GetComponent<Body>()->position()); },
         {0, 0, 0},
         {-2, 1, 0}},
    };
}

TEST_F(TweenWorld, EveryKindEndsExactlyOnFrameSixtyAndCompletesOnce) {
    for (const KindCase& k : AllKinds()) {
        SCOPED_TRACE(k.name);
        // Each kind gets its own world inside the fixture's, so the count of active tweens at the
        // end concerns this kind alone.
        World w;
        w.SetFixedFrameTime(1.0 / 60);
        GameObject* go = GameObject::Create("kind");
        // The components are added for every kind, used or not, because the rows fetch them with
        // GetComponent inside make and read.
        go->AddComponent<Tint>();
        go->AddComponent<Anchor>();
        go->AddComponent<Body>();
        int completes = 0;
        // Linear easing is what makes the frame 59 check work. The default OutQuad would be within
        // 1/3600 of the end by then, which over a distance of 1 is inside the 1e-3 tolerance and
        // would pass for finished.
        Tween t = k.make(go).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        EXPECT_TRUE(Near(k.read(go), k.start)) << "nothing is written inside the creating call";
        for (int i = 0; i < 59; ++i) w.Step();
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(t.IsActive());
        // One linear frame is 1/60 of the distance. Even the shortest travel, the uniform scale
        // from 1 to 0.5, is still about 0.014 away, well outside the tolerance.
        EXPECT_FALSE(Near(k.read(go), k.end, 1e-3f)) << "still short of the end on frame 59";
        w.Step();
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(Near(k.read(go), k.end, 1e-3f));
        EXPECT_FALSE(t.IsActive());
        // Ten more steps show that a finished tween does not complete a second time.
        for (int i = 0; i < 10; ++i) w.Step();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(Tweens::CountActive(), 0);
    }
}

TEST_F(TweenWorld, MidwayValuesFollowTheEase) {
    struct Case {
        std::function<void(Tween&)> configure;
        float expected;
    };
    // Expected x at half time on a move from 0 to 10. OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of
    // the way, hence 7.5, and InQuad 0.25, hence 2.5. The string row also covers setting an ease
    // by name.
    const std::vector<Case> cases = {
        {[](Tween&) {}, 7.5f},  // OutQuad when none is given
        {[](Tween& t) { t.SetEase(Ease::Linear); }, 5.0f},
        {[](Tween& t) { t.SetEase("inQuad"); }, 2.5f},
        {[](Tween& t) { t.SetEase(Ease::InOutQuad); }, 5.0f},
    };
    for (const Case& c : cases) {
        Transform* box = Make();
        Tween t = Tweens::MoveX(box, 10, 1);
        c.configure(t);
        Frames(30);
        EXPECT_NEAR(box->position().x, c.expected, 1e-3f);
        EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
        EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-4f);
        EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
        // The tween is only half done here and would otherwise run on into the next row.
        Tweens::KillAll();
    }
}

TEST_F(TweenWorld, JumpArcsAboveTheLineAndShakesComeHome) {
    Transform* jumper = Make("jumper");
    // Two jumps of height 2 share the second, so each takes 30 frames. On frame 15 a quarter of
    // the 4 units is covered and the height is full, giving (1, 2); on frame 30 x is 2 and the
    // height is back to 0.
    Tweens::Jump(jumper, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Frames(15);  // top of the first arc
    EXPECT_TRUE(Near(jumper->position(), {1, 2, 0}, 1e-3f));
    Frames(15);  // between the two jumps
    EXPECT_TRUE(Near(jumper->position(), {2, 0, 0}, 1e-3f));

    struct Case {
        std::string name;
        std::function<Tween(Transform*)> make;
    };
    const std::vector<Case> cases = {
        {"shake position", [](Transform* t) { return Tweens::ShakePosition(t, 1, 2.0f); }},
        {"shake rotation",
         [](Transform* t) {
             return Tweens::ShakeRotation(t, 1, {0, 0, 45});
         }},
        {"shake scale",
         [](Transform* t) {
             return Tweens::ShakeScale(t, 1, {1, 1, 0}, 20, 90, false);
         }},
        {"punch position",
         [](Transform* t) {
             return Tweens::PunchPosition(t, {0, 1, 0}, 1);
         }},
        {"punch rotation",
         [](Transform* t) {
             return Tweens::PunchRotation(t, {0, 0, 30}, 1, 5, 0);
         }},
        {"punch scale",
         [](Transform* t) {
             return Tweens::PunchScale(t, {0.5f, 0.5f, 0}, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start pose is neither at the origin nor unrotated, so a shake that ends by writing
        // zeros instead of the original pose fails the checks below.
        Transform* t = Make("shaken", {3, 4, 0});
        t->SetLocalEulerAngles({0, 0, 10});
        const Vector3 pos = t->localPosition();
        const Quaternion rot = t->localRotation();
        const Vector3 scale = t->localScale();
        c.make(t);
        float furthest = 0;
        for (int i = 0; i < 60; ++i) {
            world.Step();
            // Takes the largest change in position, rotation or scale, though the units differ.
            // That is enough here, since the question is just whether something moved; without it
            // a tween that did nothing would pass as having come home.
            furthest = std::max({furthest, (t->localPosition() - pos).magnitude(),
                                 Quaternion::Angle(t->localRotation(), rot),
                                 (t->localScale() - scale).magnitude()});
        }
        EXPECT_GT(furthest, 0.05f) << "it moved on the way";
        EXPECT_TRUE(Near(t->localPosition(), pos));
        EXPECT_LT(Quaternion::Angle(t->localRotation(), rot), 0.01f);
        EXPECT_TRUE(Near(t->localScale(), scale));
    }
}

// ---- loops ---------------------------------------------------------------------------------

TEST_F(TweenWorld, LoopTypesRepeatReverseAndAccumulate) {
    struct Case {
        std::string name;
        int loops;
        LoopType type;
        int frames;
        float x;
        // Laps finished so far, the last one included: a two-lap tween that has ended reports 2.
        int steps;
        bool active;
    };
    // A lap lasts 60 frames and moves x by 1. Frame 645 is 10.75 laps, and as laps count from 0,
    // lap 10 runs forwards and x is 0.75. Frame 585 is 9.75 laps, lap 9 runs backwards, and x is
    // 0.25. Incremental laps add up, so frame 150 gives 2.5.
    const std::vector<Case> cases = {
        {"restart midway through lap two", 2, LoopType::Restart, 90, 0.5f, 1, true},
        {"restart done", 2, LoopType::Restart, 120, 1.0f, 2, false},
        {"yoyo on the way back", 2, LoopType::Yoyo, 75, 0.75f, 1, true},
        {"yoyo done, back at the start", 2, LoopType::Yoyo, 120, 0.0f, 2, false},
        {"yoyo three laps ends at the end", 3, LoopType::Yoyo, 180, 1.0f, 3, false},
        {"incremental midway through lap three", 3, LoopType::Incremental, 150, 2.5f, 2, true},
        {"incremental done", 3, LoopType::Incremental, 200, 3.0f, 3, false},
        {"endless keeps going", -1, LoopType::Restart, 630, 0.5f, 10, true},
        {"endless yoyo keeps going", -1, LoopType::Yoyo, 645, 0.75f, 10, true},
        {"endless yoyo on an odd lap", -1, LoopType::Yoyo, 585, 0.25f, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* box = Make();
        int steps = 0;
        int completes = 0;
        Tween t = Tweens::MoveX(box, 1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        Frames(c.frames);
        EXPECT_NEAR(box->position().x, c.x, 1e-3f);
        EXPECT_EQ(steps, c.steps);
        // A tween that is still active must not have completed, and one that has ended must have
        // done so exactly once, however many laps it ran.
        EXPECT_EQ(completes, c.active ? 0 : 1);
        EXPECT_EQ(t.IsActive(), c.active);
        // The endless rows do not end by themselves, so they have to be killed before the next
        // row.
        Tweens::KillAll();
    }
}

// ---- sequences -----------------------------------------------------------------------------

TEST_F(TweenWorld, SequencePlacesAppendJoinInsertIntervalsAndCallbacks) {
    Transform* box = Make();
    std::vector<std::string> events;
    float at = 0;
    auto mark = [&](std::string what) {
        // Turns the running time into a frame number; adding a half before the cut to int absorbs
        // the float error from summing 1/60 many times.
        events.push_back(what + "@" + std::to_string(int(at * 60 + 0.5f)));
    };
    Sequence s = Tweens::Sequence();
    // Before the prepend, the first move and the scale fill 0 to 1, the y move 0.5 to 1, the
    // second x move 1 to 2 and the interval 2 to 2.5. PrependInterval comes last and shifts all of
    // it by 0.25, so the callback placed at 0 fires on frame 15 and the total is 2.75 seconds.
    s.Append(Tweens::MoveX(box, 1, 1).SetEase(Ease::Linear).OnComplete([&] { mark("first"); }))
        .Join(Tweens::Scale(box, 2, 1).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(box, 3, 1).SetEase(Ease::Linear))
        .Insert(0.5f, Tweens::MoveY(box, 1, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { mark("callback"); })
        .InsertCallback(0, [&] { mark("zero"); })
        .PrependInterval(0.25f);
    s.OnComplete([&] { mark("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.75f);

    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock advances before the step, so a callback running inside the step records
            // the frame it belongs to.
            at += 1.0f / 60;
            world.Step();
        }
    };
    run(15);  // still in the prepended gap
    EXPECT_TRUE(Near(box->position(), {0, 0, 0}));
    run(30);  // 0.5 s into the moves
    EXPECT_TRUE(Near(box->position(), {0.5f, 0, 0}, 1e-3f));
    EXPECT_TRUE(Near(box->localScale(), {1.5f, 1.5f, 1.5f}, 1e-3f));
    run(15);  // the inserted move halfway
    EXPECT_TRUE(Near(box->position(), {0.75f, 0.5f, 0}, 1e-3f));
    run(45);  // second move halfway
    // Frame 105 is 1.5 seconds into the shifted contents. The second x move was created while x
    // was 0 but takes its start when its turn comes: halfway from 1 to 3 is 2, whereas from 0 it
    // would read 1.5.
    EXPECT_TRUE(Near(box->position(), {2, 1, 0}, 1e-3f));
    run(30);
    EXPECT_TRUE(Near(box->position(), {3, 1, 0}, 1e-3f));
    run(29);
    EXPECT_TRUE(s.IsActive()) << "the interval is still running";
    run(1);
    EXPECT_FALSE(s.IsActive());
    // The list also fixes the order within one frame: on frame 165 the appended callback runs
    // before the sequence's own completion.
    EXPECT_EQ(events,
              (std::vector<std::string>{"zero@15", "first@75", "callback@165", "done@165"}));
}

TEST_F(TweenWorld, SequenceLoopsDriveItsMembersAndPausingItHoldsThem) {
    struct Case {
        LoopType type;
        int frames;
        float x;
    };
    // One lap is two moves of a second each, 120 frames. At frame 150 a yoyo is half a second into
    // its way back, at 1.5 seconds of the contents, so x is 1.5; a restart is half a second into
    // its second lap, so x is 0.5.
    const std::vector<Case> cases = {
        {LoopType::Yoyo, 150, 1.5f},     // on the way back, halfway through the second move
        {LoopType::Yoyo, 240, 0.0f},     // both laps done: back at the start
        {LoopType::Restart, 150, 0.5f},  // second lap, halfway through the first move
        {LoopType::Restart, 240, 2.0f},
    };
    for (const Case& c : cases) {
        Transform* box = Make();
        int memberCompletes = 0;
        int steps = 0;
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::MoveX(box, 1, 1).SetEase(Ease::Linear).OnComplete([&] {
             ++memberCompletes;
         })).Append(Tweens::MoveX(box, 2, 1).SetEase(Ease::Linear));
        s.SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        // The Restart rows also spend 60 frames paused. Those do not count towards the row's
        // frames: 30 run before the pause and the rest after it.
        if (c.type == LoopType::Restart) {
            Frames(30);
            s.Pause();
            Frames(60);
            EXPECT_NEAR(box->position().x, 0.5f, 1e-3f) << "a paused sequence holds its members";
            s.Play();
            Frames(c.frames - 30);
        } else {
            Frames(c.frames);
        }
        EXPECT_NEAR(box->position().x, c.x, 1e-3f) << static_cast<int>(c.type) << " " << c.frames;
        EXPECT_EQ(steps, c.frames >= 240 ? 2 : 1);
        // At frame 150 a restarted sequence is only halfway through the first move of lap two, so
        // that member has completed once; by frame 240 it has completed twice.
        EXPECT_EQ(memberCompletes, c.type == LoopType::Restart && c.frames >= 240 ? 2 : 1)
            << "members complete again on each lap forwards, never backwards";
        Tweens::KillAll();
    }
}

// ---- kill, complete, pause -----------------------------------------------------------------

TEST_F(TweenWorld, KillsWithAndWithoutCompletion) {
    struct Killer {
        std::string name;
        // Returns how many tweens were killed. Killing through a handle reports no count, so that
        // row supplies the 1 itself.
        std::function<int(Tween&, Transform*, bool)> kill;
    };
    const std::vector<Killer> killers = {
        {"handle",
         [](Tween& t, Transform*, bool c) {
             t.Kill(c);
             return 1;
         }},
        {"transform", [](Tween&, Transform* b, bool c) { return Tweens::Kill(b, c); }},
        {"game object",
         [](Tween&, Transform* b, bool c) { return Tweens::Kill(b->gameObject(), c); }},
        {"int id", [](Tween&, Transform*, bool c) { return Tweens::KillById(7, c); }},
        {"string id", [](Tween&, Transform*, bool c) { return Tweens::KillById("slide", c); }},
        {"all", [](Tween&, Transform*, bool c) { return Tweens::KillAll(c); }},
    };
    for (const Killer& k : killers) {
        for (bool complete : {false, true}) {
            SCOPED_TRACE(k.name + (complete ? " completing" : ""));
            Transform* box = Make();
            std::vector<std::string> calls;
            Tween t = Tweens::MoveX(box, 10, 1);
            // A tween holds one id, so the row that kills by name needs the string and the others
            // get the number.
            if (k.name == "string id")
                t.SetId("slide");
            else
                t.SetId(7);
            t.OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
                calls.push_back("kill");
            });
            Frames(30);
            EXPECT_EQ(k.kill(t, box, complete), 1);
            EXPECT_FALSE(t.IsActive());
            // A plain kill leaves x where OutQuad had brought it after half a second, at 7.5; a
            // completing kill jumps to the end value, 10.
            EXPECT_NEAR(box->position().x, complete ? 10.0f : 7.5f, 1e-3f);
            // When both callbacks fire, completion comes before the kill.
            const std::vector<std::string> expected =
                complete ? std::vector<std::string>{"complete", "kill"}
                         : std::vector<std::string>{"kill"};
            EXPECT_EQ(calls, expected);
            // Enough frames to have finished the move, so a tween that was still running after its
            // kill would show up as a changed x or an extra call.
            Frames(30);
            EXPECT_NEAR(box->position().x, complete ? 10.0f : 7.5f, 1e-3f);
            EXPECT_EQ(calls.size(), complete ? 2u : 1u);
        }
    }
}

TEST_F(TweenWorld, KillByTargetLeavesOtherTargetsAndMatchesNothingForStrangers) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Tint* tint = a->gameObject()->AddComponent<Tint>();
    Tweens::MoveX(a, 1, 1);
    Tweens::Fade(tint, 0, 1);
    Tweens::MoveX(b, 1, 1).SetId(3);
    // A getter and setter tween is tied to an object by SetTarget, here to the game object and not
    // to its transform, which is what separates it from the tween on the line above.
    Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).SetTarget(b->gameObject());
    EXPECT_EQ(Tweens::Kill(Make("stranger")), 0);
    EXPECT_EQ(Tweens::KillById(4), 0);
    EXPECT_TRUE(Tweens::IsTweening(tint));
    // Four tweens are live at this point. This kill takes two, the kill through b's transform
    // takes one, and the tween aimed at b's object is the one left for the final count.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 2) << "its transform and its other component";
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_FALSE(Tweens::IsTweening(tint));
    EXPECT_EQ(Tweens::Kill(b), 1) << "a transform does not reach tweens aimed at its object";
    EXPECT_TRUE(Tweens::IsTweening(b->gameObject()));
    EXPECT_EQ(Tweens::CountActive(), 1);
}

TEST_F(TweenWorld, TweensByIdAreTheLiveOnesInTheOrderMade) {
    Transform* box = Make();
    Tween first = Tweens::MoveX(box, 1, 1).SetId("row");
    Tween second = Tweens::MoveY(box, 1, 2).SetId("row");
    Tweens::MoveZ(box, 1, 1).SetId(3);
    Tweens::Scale(box, 2, 1);
    // Killed and followed by one frame, so that its slot is free by the time the third tween is
    // made.
    first.Kill();
    Frames(1);
    // Made after the second but in the first one's recycled slot.
    Tween third = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).SetId("row");
    // Pausing keeps this one-second tween alive through the sixty frames further down; a paused
    // tween still counts as live in lookups by id.
    third.Pause();
    // Becomes a member of the sequence below and must still be found by its own id there.
    Tween member = Tweens::LocalMoveX(box, 1, 1).SetId("row");
    Sequence seq = Tweens::Sequence();
    seq.Append(member);

    // The expected order is that of creation. The third tween sits in the first one's old slot, so
    // a plain walk over the slots would list it ahead of the second.
    EXPECT_EQ(Tweens::TweensById("row"), (std::vector<Tween>{second, third, member}));
    EXPECT_TRUE(Tweens::IsTweeningById("row"));
    EXPECT_EQ(Tweens::TweensById(3).size(), 1u);
    // A number and a name that reads like it are different ids.
    EXPECT_TRUE(Tweens::TweensById("3").empty());
    EXPECT_FALSE(Tweens::IsTweeningById("3"));
    EXPECT_FALSE(Tweens::IsTweeningById(4));
    EXPECT_TRUE(Tweens::Manager().TweensById(TweenId()).empty()) << "no id matches nothing";
    EXPECT_FALSE(Tweens::Manager().IsTweeningById(TweenId()));

    // Ended ones drop out, however they ended.
    Frames(60);
    // After 61 frames the one-second member has finished, the second tween has run about half of
    // its two seconds, and the third is still paused.
    EXPECT_EQ(Tweens::TweensById("row"), (std::vector<Tween>{second, third}));
    EXPECT_FALSE(Tweens::IsTweeningById(3));
    // A tween carries one id: naming it again, or anew, moves it.
    second.SetId("row");
    third.SetId("other");
    EXPECT_EQ(Tweens::TweensById("row"), (std::vector<Tween>{second}));
    EXPECT_EQ(Tweens::KillById("other"), 1);
    EXPECT_FALSE(Tweens::IsTweeningById("other"));
    // Completing kills jump to the end value, which is why y reads 1 below although the move was
    // cut short.
    for (Tween t : Tweens::TweensById("row")) t.Kill(true);
    EXPECT_TRUE(Tweens::TweensById("row").empty());
    EXPECT_FALSE(Tweens::IsTweeningById("row"));
    EXPECT_NEAR(box->position().y, 1.0f, 1e-4f);
}

TEST_F(TweenWorld, PauseAndPlayOneByTargetOrAll) {
    struct Case {
        std::string name;
        std::function<void(Tween&, Transform*)> pause;
        std::function<void(Tween&, Transform*)> play;
    };
    // The target row pauses through the game object and resumes through the transform, so both
    // forms have to reach the same tween.
    const std::vector<Case> cases = {
        {"handle", [](Tween& t, Transform*) { t.Pause(); }, [](Tween& t, Transform*) { t.Play(); }},
        {"target", [](Tween&, Transform* b) { Tweens::Pause(b->gameObject()); },
         [](Tween&, Transform* b) { Tweens::Play(b); }},
        {"all", [](Tween&, Transform*) { Tweens::PauseAll(); },
         [](Tween&, Transform*) { Tweens::PlayAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* box = Make();
        int plays = 0;
        Tween t = Tweens::MoveX(box, 1, 1).SetEase(Ease::Linear).OnPlay([&] { ++plays; });
        Frames(30);
        // The play callback fires when the tween first starts and again on resuming. The second
        // count is read right after the play call, before any step.
        EXPECT_EQ(plays, 1);
        c.pause(t, box);
        EXPECT_FALSE(t.IsPlaying());
        Frames(60);
        EXPECT_NEAR(box->position().x, 0.5f, 1e-3f);
        EXPECT_TRUE(t.IsActive());
        c.play(t, box);
        EXPECT_EQ(plays, 2);
        EXPECT_TRUE(t.IsPlaying());
        // Thirty frames ran before the pause and the sixty paused ones do not count, so frame 29
        // after resuming is the last one on which the tween is active.
        Frames(29);
        EXPECT_TRUE(t.IsActive());
        Frames(1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(box->position().x, 1.0f, 1e-4f);
    }
}

// ---- life ----------------------------------------------------------------------------------

TEST_F(TweenWorld, DestroyedTargetIsKilledWithoutCompletion) {
    struct Case {
        std::string name;
        std::function<Tween(Transform*)> make;
    };
    const std::vector<Case> cases = {
        {"shortcut",
         [](Transform* t) {
             return Tweens::Move(t, {1, 1, 1}, 1);
         }},
        {"getter and setter",
         [](Transform* t) {
             // This tween works through its own getter and setter, so it needs SetTarget to be
             // linked to the object's life; the Move shortcuts get their target from the transform
             // they are given.
             Ref<Transform> ref(t);
             return Tweens::To([ref] { return ref->position(); },
                               [ref](Vector3 v) { ref->SetPosition(v); }, Vector3(1, 1, 1), 1)
                 .SetTarget(t->gameObject());
         }},
        {"sequence",
         [](Transform* t) {
             Sequence s = Tweens::Sequence();
             s.Append(Tweens::Move(t, {1, 1, 1}, 1));
             s.SetTarget(t);
             return Tween(s);
         }},
        {"in its delay",
         [](Transform* t) {
             // The delay is far longer than the test, so the kill has to come from the target's
             // end even though the tween has not begun to move anything.
             return Tweens::Move(t, {1, 1, 1}, 1).SetDelay(5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Transform* box = Make();
        int completes = 0;
        int kills = 0;
        Tween t = c.make(box).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        Frames(10);
        Destroy(box->gameObject());
        Frames(1);  // destroyed at the end of this frame
        Frames(1);  // the tween notices at its next step
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(completes, 0);
        Frames(60);
        EXPECT_EQ(kills, 1);
        // The end of a target is an ordinary event, so it must leave no error in the log.
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        EXPECT_EQ(Tweens::CountActive(), 0);
    }
}

TEST_F(TweenWorld, CompletionStartsTheNextLapOnTheSameTarget) {
    Transform* box = Make();
    int laps = 0;
    // A named std::function captured by reference lets the callback hand itself to the next tween;
    // a lambda held in auto could not refer to itself this way.
    std::function<void()> lap = [&] {
        ++laps;
        Tweens::Kill(box);  // a tidy-up before restarting must not reach the new lap
        // The parity of laps picks the direction: after the first lap it is 1 and the box heads
        // back to 0, after the second it is 2 and the box heads to 1 again.
        Tweens::MoveX(box, laps % 2 ? 0.0f : 1.0f, 1).SetEase(Ease::Linear).OnComplete(lap);
    };
    Tweens::MoveX(box, 1, 1).SetEase(Ease::Linear).OnComplete(lap);
    Frames(60);
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(Tweens::CountActive(), 1);
    Frames(30);
    EXPECT_NEAR(box->position().x, 0.5f, 1e-3f) << "the new lap moves from the next frame";
    // 240 frames in total make four laps of 60. The fourth was started with laps at 3, so it ended
    // at 0, and a fifth has only just been made.
    Frames(150);
    EXPECT_EQ(laps, 4);
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);
}

TEST_F(TweenWorld, CallbacksMayKillTheirOwnTweenOthersOrEverything) {
    struct Case {
        std::string name;
        // Runs inside the first tween's callback with both handles.
        std::function<void(Tween& self, Tween& other)> inCallback;
        bool fromUpdate;
        // Expected counts after 40 frames. A tween that finishes by itself also fires its kill
        // callback, so selfKills is 1 in each row, and selfCompletes tells the two endings apart.
        int selfKills, selfCompletes, otherKills;
        bool otherActive;
    };
    const std::vector<Case> cases = {
        {"complete kills itself", [](Tween& s, Tween&) { s.Kill(); }, false, 1, 1, 0, true},
        {"complete completes itself", [](Tween& s, Tween&) { s.Complete(); }, false, 1, 1, 0, true},
        {"complete kills all", [](Tween&, Tween&) { Tweens::KillAll(); }, false, 1, 1, 1, false},
        {"complete kills all completing", [](Tween&, Tween&) { Tweens::KillAll(true); }, false, 1,
         1, 1, false},
        {"update kills itself", [](Tween& s, Tween&) { s.Kill(); }, true, 1, 0, 0, true},
        {"update completes itself", [](Tween& s, Tween&) { s.Kill(true); }, true, 1, 1, 0, true},
        {"update kills the other", [](Tween&, Tween& o) { o.Kill(); }, true, 1, 1, 1, false},
        {"update kills all", [](Tween&, Tween&) { Tweens::KillAll(); }, true, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* box = Make();
        int selfKills = 0, selfCompletes = 0, otherKills = 0, updates = 0;
        // Declared ahead of act, which captures them by reference: the callback runs during a
        // later step, when self and other have been assigned.
        Tween self;
        Tween other;
        Tween spawned;
        auto act = [&] {
            c.inCallback(self, other);
            // A tween made inside the callback survives whatever the callback killed.
            spawned = Tweens::MoveY(box, 1, 1);
        };
        self = Tweens::MoveX(box, 1, 0.5f).OnKill([&] { ++selfKills; }).OnComplete([&] {
            ++selfCompletes;
        });
        if (c.fromUpdate)
            self.OnUpdate([&] {
                // Testing for exactly 5 runs the action once, well before the tween's 30 frames
                // are over, even in the row where self goes on updating.
                if (++updates == 5) act();
            });
        else
            self.OnComplete([&] {
                // Setting OnComplete again replaces the counter set above and does not add to it,
                // so one completion still counts as one.
                ++selfCompletes;
                act();
            });
        other = Tweens::MoveZ(box, 1, 2).OnKill([&] { ++otherKills; });
        Frames(40);
        EXPECT_EQ(selfKills, c.selfKills);
        EXPECT_EQ(selfCompletes, c.selfCompletes);
        EXPECT_EQ(otherKills, c.otherKills);
        EXPECT_EQ(other.IsActive(), c.otherActive);
        EXPECT_TRUE(spawned.IsActive());
        // Selects the rows in which self was killed part way without completing.
        if (c.fromUpdate && c.selfKills == 1 && c.selfCompletes == 0) {
            EXPECT_LT(box->position().x, 1.0f) << "a plain kill leaves the value where it was";
        }
        // Long enough for the spawned tween to finish. The kills of other are not compared again,
        // because a surviving one reaches its own end on frame 120 and fires its kill callback
        // then.
        Frames(200);
        EXPECT_EQ(selfKills, c.selfKills);
        EXPECT_FALSE(spawned.IsActive());
        EXPECT_NEAR(box->position().y, 1.0f, 1e-4f);
        Tweens::KillAll();
    }
}

TEST_F(TweenWorld, CallbacksReplacedWhileRunningTakeOver) {
    Transform* box = Make();
    std::vector<std::string> calls;
    Tween t = Tweens::MoveX(box, 1, 1).SetLoops(3);
    t.OnStepComplete([&] {
        calls.push_back("first step");
        // The running callback replaces itself. The step in progress must finish with the old one,
        // and the laps ending on frames 120 and 180 must use the new one.
        t.OnStepComplete([&] { calls.push_back("later step"); });
    });
    t.OnComplete([&] { calls.push_back("old complete"); });
    Frames(90);
    // Set in the middle of lap two; the completion on frame 180 looks up the callback current at
    // that time, so the old one does not run.
    t.OnComplete([&] { calls.push_back("new complete"); });
    Frames(120);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first step", "later step", "later step", "new complete"}));
}

TEST_F(TweenWorld, ThrowingCallbackIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Transform* box = Make();
    int kills = 0;
    // The kill callback must still fire after the completion callback has thrown.
    Tweens::MoveX(box, 1, 1).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([&] {
        ++kills;
    });
    // The setter throws when it is first called to write a value, and that ends this tween; the
    // one made after it must keep stepping.
    Tween bad = Tweens::To([] { return 0.0f; },
                           [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1);
    Tween other = Tweens::MoveY(box, 1, 2);
    Frames(60);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("bad setter"));
    EXPECT_FALSE(bad.IsActive()) << "a failing setter ends its tween";
    EXPECT_TRUE(other.IsActive());
    Frames(60);
    EXPECT_NEAR(box->position().y, 1.0f, 1e-4f);
}

// ---- modes ---------------------------------------------------------------------------------

TEST_F(TweenWorld, SpeedBasedRelativeFromSnappingAndDelay) {
    struct Case {
        std::string name;
        Vector3 start;
        std::function<Tween(Transform*)> make;
        // Position before any step. It differs from the start only in the two From rows, which
        // write at once.
        Vector3 rightAfterCreation;
        int doneOnFrame;
        Vector3 end;
    };
    const std::vector<Case> cases = {
        {"speed-based: 5 units at 5 a second",
         {0, 0, 0},
         [](Transform* t) {
             // With SetSpeedBased the last argument is a speed: the distance from the origin to
             // (3, 4) is 5, so at 5 a second it takes one second.
             return Tweens::Move(t, {3, 4, 0}, 5).SetSpeedBased();
         },
         {0, 0, 0},
         60,
         {3, 4, 0}},
        {"speed-based: 1 unit at 2 a second",
         {1, 0, 0},
         [](Transform* t) { return Tweens::MoveX(t, 2, 2).SetSpeedBased(); },
         {1, 0, 0},
         30,
         {2, 0, 0}},
        {"relative",
         {1, 2, 0},
         [](Transform* t) {
             return Tweens::Move(t, {2, 0, 0}, 1).SetRelative();
         },
         {1, 2, 0},
         60,
         {3, 2, 0}},
        {"relative and speed-based",
         {1, 0, 0},
         [](Transform* t) {
             // The speed applies to the offset: 3 units at 3 a second is one second. Measured to
             // (0, 3) as a fixed point, the distance from (1, 0) would be longer and the end frame
             // later.
             return Tweens::Move(t, {0, 3, 0}, 3).SetRelative().SetSpeedBased();
         },
         {1, 0, 0},
         60,
         {1, 3, 0}},
        {"from",
         {1, 1, 0},
         [](Transform* t) {
             // From swaps the ends: the box jumps to the given point inside this call and then
             // travels back to where it stood.
             return Tweens::Move(t, {5, 5, 0}, 1).From();
         },
         {5, 5, 0},
         60,
         {1, 1, 0}},
        {"relative from",
         {1, 1, 0},
         [](Transform* t) {
             // Passing true makes the given value an offset, so the box jumps to (1, 1) + (0, 2) =
             // (1, 3) and returns to (1, 1).
             return Tweens::Move(t, {0, 2, 0}, 1).From(true);
         },
         {1, 3, 0},
         60,
         {1, 1, 0}},
        {"delay",
         {0, 0, 0},
         [](Transform* t) { return Tweens::MoveX(t, 1, 1).SetDelay(0.5f); },
         {0, 0, 0},
         90,
         {1, 0, 0}},
        {"time scale of its own",
         {0, 0, 0},
         [](Transform* t) { return Tweens::MoveX(t, 1, 1).SetTimeScale(2); },
         {0, 0, 0},
         30,
         {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* box = Make("m", c.start);
        int completes = 0;
        Tween t = c.make(box).OnComplete([&] { ++completes; });
        EXPECT_TRUE(Near(box->position(), c.rightAfterCreation));
        // Stops one frame short, so a duration that is off by a single frame in either direction
        // is caught.
        Frames(c.doneOnFrame - 1);
        EXPECT_EQ(completes, 0);
        Frames(1);
        EXPECT_EQ(completes, 1);
        EXPECT_TRUE(Near(box->position(), c.end, 1e-3f));
    }
}

TEST_F(TweenWorld, StartWaitsForTheDelayAndSnappingWritesWholeNumbers) {
    Transform* box = Make();
    int startedOn = -1;
    // Declared outside the loop because the start callback captures it and records the frame being
    // stepped.
    int frame = 0;
    // The delay of 0.25 seconds is 15 frames and the move takes 60 more, which gives the 75 steps
    // below.
    Tweens::MoveX(box, 10, 1).SetDelay(0.25f).SetSnapping().OnStart([&] { startedOn = frame; });
    bool allWhole = true;
    for (frame = 1; frame <= 75; ++frame) {
        world.Step();
        const float x = box->position().x;
        // Stays false once any frame has shown a fraction, so intermediate values are checked as
        // well as the last one.
        allWhole = allWhole && x == std::round(x);
        if (frame < 15) {
            EXPECT_EQ(x, 0.0f);
        }
    }
    EXPECT_EQ(startedOn, 15);
    EXPECT_TRUE(allWhole);
    EXPECT_EQ(box->position().x, 10.0f);
}

TEST_F(TweenWorld, RealTimeRunsUnderTimeScaleZeroAndScaledTimeWaits) {
    Time::SetTimeScale(0);
    Transform* box = Make();
    int realCalls = 0;
    int scaledCalls = 0;
    int calledOn = -1;
    // DelayedCall runs on real time unless its last argument is false, as in the second call,
    // which therefore waits while the time scale is 0.
    Tweens::DelayedCall(1, [&] {
        ++realCalls;
        calledOn = Time::frameCount();
    });
    Tweens::DelayedCall(
        1, [&] { ++scaledCalls; }, false);
    Tween scaled = Tweens::MoveX(box, 1, 1);
    Tween real = Tweens::MoveY(box, 1, 1).SetUpdate(true);
    Frames(120);
    EXPECT_EQ(realCalls, 1);
    EXPECT_EQ(calledOn, 60);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_TRUE(Near(box->position(), {0, 1, 0}));
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_FALSE(real.IsActive());

    // At half speed one scaled second needs 120 frames. None of the first 120 frames counted, so
    // both scaled tweens end on the last frame here, not earlier.
    Time::SetTimeScale(0.5f);
    Frames(119);
    EXPECT_TRUE(scaled.IsActive());
    Frames(1);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_FALSE(scaled.IsActive());
    // The time scale is set through a static call and not on the fixture, so the test puts it back
    // itself.
    Time::SetTimeScale(1);
}

// ---- handles -------------------------------------------------------------------------------

TEST_F(TweenWorld, HandlesStayInertAfterTheirTweenEnds) {
    Tween none;
    Sequence noSequence;
    // A default handle refers to no tween. The chained calls must do nothing and still return a
    // handle, and the callback would fail the test if it ever ran.
    none.SetEase(Ease::InBack).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
    none.Play();
    noSequence.Append(none).AppendInterval(1);
    EXPECT_FALSE(none.IsActive());
    EXPECT_EQ(none.Elapsed(), 0.0f);
    EXPECT_EQ(noSequence.Duration(), 0.0f);

    Transform* box = Make();
    Tween done = Tweens::MoveX(box, 1, 0.5f);
    Frames(30);
    ASSERT_FALSE(done.IsActive());
    Tween next = Tweens::MoveX(box, 5, 1);  // may reuse the slot
    // These calls go through the ended handle. If it were matched by slot alone, they would kill,
    // pause or rewind the new tween.
    done.Kill();
    done.Pause();
    done.Restart();
    done.Goto(0);
    EXPECT_TRUE(next.IsActive());
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_FALSE(done == next);

    // Declared outside the block so that the handle outlives the world in which its tween was
    // made.
    Tween fromGoneWorld;
    {
        World other;
        fromGoneWorld = Tweens::DelayedCall(1, [] {});
        EXPECT_TRUE(fromGoneWorld.IsActive());
    }
    EXPECT_FALSE(fromGoneWorld.IsActive());
    fromGoneWorld.Kill();
}

TEST_F(TweenWorld, RestartAndGotoShowTheRightState) {
    Transform* box = Make();
    int starts = 0;
    Tween t =
        Tweens::MoveX(box, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnStart([&] {
            ++starts;
        });
    Frames(30);
    // Goto takes time over all laps and writes at once, with no step needed. At 1.5 seconds one
    // lap is done and the yoyo is halfway back, so x is 5.
    t.Goto(1.5f);
    EXPECT_NEAR(box->position().x, 5.0f, 1e-3f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    // Passing false leaves out finished laps, so 1.5 seconds reads as 0.5; the duration below
    // covers both laps.
    EXPECT_NEAR(t.Elapsed(false), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
    t.Restart();
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);
    EXPECT_EQ(t.CompletedLoops(), 0);
    Frames(60);
    EXPECT_NEAR(box->position().x, 10.0f, 1e-3f);
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(box->position().x, 0.0f, 1e-4f);
    // Restart rewinds the tween, yet the start callback does not fire again.
    EXPECT_EQ(starts, 1);
}

}  // namespace
}  // namespace engine
