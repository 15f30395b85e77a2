// Contacts between colliders: which pairs report, and enter / stay / exit through scripts.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;
using Lines = std::vector<std::string>;

namespace {

// Turns a body kind into a word for the failure trace. None has no case of its own and falls to
// the default, so a kind added later would also print as "none".
const char* NameOf(Body b) {
    switch (b) {
        case Body::Dynamic:
            return "dynamic";
        case Body::Kinematic:
            return "kinematic";
        case Body::Static:
            return "static";
        default:
            return "none";
    }
}

}  // namespace

// Row: body of A, column: body of B (dynamic, kinematic, static, none). Triggers report when
// either side has a Rigidbody2D; collisions need a dynamic side.
TEST(PhysicsContacts, PairRuleTable) {
    // The order here is the row and column order of both tables below, so a reordering has to
    // touch all three.
    const Body kinds[] = {Body::Dynamic, Body::Kinematic, Body::Static, Body::None};
    // The one zero is none against none: with no body on either side, even a trigger stays silent.
    const bool triggerReports[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}};
    // The ones fill the first row and first column, where a side is dynamic. Kinematic against
    // static is entry [1][2], which is 0.
    const bool collisionReports[4][4] = {{1, 1, 1, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    for (bool trigger : {true, false})
        for (bool enabled : {true, false})
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    // The loops run 64 combinations through the same expectations, so the trace is
                    // what tells which one failed.
                    SCOPED_TRACE(std::string(trigger ? "trigger " : "solid ") + NameOf(kinds[i]) +
                                 " vs " + NameOf(kinds[j]) + (enabled ? "" : ", disabled"));
                    // A new world for each combination keeps contacts and log lines of the
                    // previous one out of the exact comparison below.
                    PhysicsWorld f;
                    GameObject* a = f.Box("A", {0, 0}, kinds[i], trigger);
                    // The boxes are 1 wide, so this offset leaves them overlapping by 0.5 in x and
                    // 0.8 in y from the start, and no movement is needed for a contact.
                    f.Box("B", {0.5f, 0.2f}, kinds[j]);
                    // The switch comes before the first step, so a disabled collider has never
                    // touched anything and owes no exit either.
                    a->GetComponent<BoxCollider2D>()->SetEnabled(enabled);
                    // Two steps are the least that show both callbacks: the first gives Enter, the
                    // second Stay.
                    f.Steps(2);
                    bool expected =
                        enabled && (trigger ? triggerReports[i][j] : collisionReports[i][j]);
                    std::string kind = trigger ? "Trigger" : "Collision";
                    Lines want =
                        expected ? Lines{"A." + kind + "Enter:B", "A." + kind + "Stay:B"} : Lines{};
                    // The whole list is compared, so a callback of the wrong kind, a repeated
                    // Enter or an early Exit fails as well as a missing line.
                    EXPECT_EQ(f.Lines("A."), want);
                    EXPECT_EQ(f.Count("B." + kind + "Enter:A"), expected ? 1 : 0);
                }
}

// Separates the first step from the later ones: one step must give Enter alone, and four more must
// give four stays on both sides without a second Enter.
TEST(PhysicsContacts, EnterOnFirstStepThenStayEveryStep) {
    struct Case {
        const char* name;
        Body mover;
        bool trigger;
        // Spliced into the expected log lines, so "Trigger" becomes "A.TriggerEnter:B".
        std::string kind;
    };
    std::vector<Case> cases = {
        {"dynamic trigger", Body::Dynamic, true, "Trigger"},
        {"kinematic trigger on a static collider", Body::Kinematic, true, "Trigger"},
        {"dynamic body on a static collider", Body::Dynamic, false, "Collision"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        f.Box("A", {0, 0}, c.mover, c.trigger);
        // Without a body of its own, B plays the static collider that the case names speak of.
        f.Box("B", {0.5f, 0}, Body::None);
        f.Steps(1);
        EXPECT_EQ(f.Lines("A."), Lines{"A." + c.kind + "Enter:B"});
        f.Steps(4);
        EXPECT_EQ(f.Count("A." + c.kind + "Stay:B"), 4);
        EXPECT_EQ(f.Count("B." + c.kind + "Stay:A"), 4);
        // Counted over all five steps, so a contact that broke and formed again would show up as a
        // second Enter.
        EXPECT_EQ(f.Count("A." + c.kind + "Enter:B"), 1);
    }
}

// Neither object moves here. The contact has to come from the new collider alone, found by a
// kinematic trigger that has been at rest for three steps.
TEST(PhysicsContacts, ColliderAddedOntoAnOverlapEntersOnTheNextStep) {
    PhysicsWorld f;
    f.Box("A", {0, 0}, Body::Kinematic, true);
    f.Steps(3);
    // With no partner the trigger must log nothing, which also means the lines checked below come
    // from the one step after B appears.
    EXPECT_TRUE(f.log.empty());
    f.Box("B", {0.3f, 0.3f}, Body::None);
    f.Steps(1);
    EXPECT_EQ(f.Lines("A."), Lines{"A.TriggerEnter:B"});
    EXPECT_EQ(f.Lines("B."), Lines{"B.TriggerEnter:A"});
}

// Each case ends the same overlap in another way. A must hear exactly one exit each time, while B
// hears its own only if its object and script outlive the removal.
TEST(PhysicsContacts, LeavingTheSimulationSendsExitToWhoIsStillThere) {
    struct Case {
        const char* name;
        // Receives B after the contact is established and ends the contact in the way the case
        // names.
        std::function<void(GameObject* b)> remove;
        Lines bSees;  // what B's own script gets after removal
    };
    // Taking away or moving just the collider leaves B's script in place to hear the exit.
    // Destroying or deactivating the whole object takes the script out too, hence the empty lists.
    std::vector<Case> cases = {
        {"collider disabled",
         [](GameObject* b) { b->GetComponent<BoxCollider2D>()->SetEnabled(false); },
         {"B.TriggerExit:A"}},
        {"collider destroyed now",
         [](GameObject* b) { DestroyImmediate(b->GetComponent<BoxCollider2D>()); },
         {"B.TriggerExit:A"}},
        {"object destroyed at frame end", [](GameObject* b) { Destroy(b); }, {}},
        {"object destroyed now", [](GameObject* b) { DestroyImmediate(b); }, {}},
        {"object deactivated", [](GameObject* b) { b->SetActive(false); }, {}},
        {"moved away",
         [](GameObject* b) { b->transform()->SetPosition(Vector3(9, 0, 0)); },
         {"B.TriggerExit:A"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        f.Box("A", {0, 0}, Body::Kinematic, true);
        GameObject* b = f.Box("B", {0.5f, 0}, Body::None);
        f.Steps(2);
        // Drops the Enter and Stay lines of the setup, so that what remains was caused by the
        // removal.
        f.log.clear();
        c.remove(b);
        // More steps than an exit needs: the frame-end destroy gets time to take effect, and an
        // exit sent twice would show in the list.
        f.Steps(3);
        // A frame-end destroy still overlaps in that frame's step; only the exit matters here.
        std::erase_if(f.log,
                      [](const std::string& l) { return l.find("Stay") != std::string::npos; });
        EXPECT_EQ(f.Lines("A."), Lines{"A.TriggerExit:B"});
        EXPECT_EQ(f.Lines("B."), c.bSees);
    }
}

// Switching off simulation leaves the object and its scripts active, so unlike a destroyed object,
// A still hears its own exit, and so does B.
TEST(PhysicsContacts, SolidContactExitsWhenTheBodyIsNoLongerSimulated) {
    PhysicsWorld f;
    GameObject* a = f.Box("A", {0, 0}, Body::Dynamic);
    // The half heights add up to 1, so a distance of 0.95 gives a shallow overlap of 0.05 and a
    // contact from the first step.
    f.Box("B", {0, -0.95f}, Body::None);
    f.Steps(2);
    f.log.clear();
    a->GetComponent<Rigidbody2D>()->SetSimulated(false);
    f.Steps(2);
    EXPECT_EQ(f.Lines("A."), Lines{"A.CollisionExit:B"});
    EXPECT_EQ(f.Lines("B."), Lines{"B.CollisionExit:A"});
}

// Callbacks that tear the scene apart mid-dispatch must leave no dangling calls behind.
TEST(PhysicsContacts, CallbacksMayDestroyDisableAndAdd) {
    PhysicsWorld f;
    GameObject* a = f.Box("A", {0, 0}, Body::Kinematic, true);
    // B, C and D each sit 0.5 from A and overlap it, so the first step has three enters to
    // dispatch while the callback below changes the scene.
    f.Box("B", {0.5f, 0}, Body::None);
    f.Box("C", {-0.5f, 0}, Body::None);
    f.Box("D", {0, 0.5f}, Body::None);
    // Runs inside the dispatch of A's enters. The reference to the world is needed because the
    // callback creates an object through it.
    a->GetComponent<ContactLog>()->onTriggerEnter = [&](ContactLog& self, Collider2D* other) {
        if (other->name() == "B") {
            // B goes away at once, not at frame end, while its own side of this contact may still
            // be waiting for its call.
            DestroyImmediate(other->gameObject());
            // C is also one of the overlapping pairs, so this alters a contact of the same step,
            // other than the one being reported.
            GameObject::Find("C")->GetComponent<BoxCollider2D>()->SetEnabled(false);
            f.Box("E", {0, -0.5f}, Body::None);
        }
        if (other->name() == "D") self.GetComponent<BoxCollider2D>()->SetEnabled(false);
    };
    f.Steps(3);
    // B entered and died; C and D entered A, then left with A's collider; E arrived afterwards
    // and never met an enabled A.
    EXPECT_EQ(f.Count("A.TriggerEnter:B"), 1);
    // C's collider is off from the first step on, so no later step may find it still in contact.
    EXPECT_EQ(f.Count("A.TriggerStay:C"), 0);
    EXPECT_EQ(f.Count("A.TriggerEnter:E"), 0);
    // The counts are compared with each other because the order of the pairs within a step is not
    // fixed here: one enter with one exit passes, and so does none with none. An enter left
    // without its exit fails.
    EXPECT_EQ(f.Count("D.TriggerExit:A"), f.Count("D.TriggerEnter:A"));
    EXPECT_EQ(f.Count("C.TriggerExit:A"), f.Count("C.TriggerEnter:A"));
    // B was destroyed in A's callback, before its own script was called, so even its Enter must be
    // dropped.
    EXPECT_EQ(f.Lines("B."), Lines{});
}

// The body is on the parent and the collider on the child. Both objects' scripts hear the contact,
// while the other side is told of the child.
TEST(PhysicsContacts, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    PhysicsWorld f;
    GameObject* parent = f.world.CreateGameObject("P");
    parent->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    parent->AddComponent<ContactLog>()->log = &f.log;
    GameObject* child = f.world.CreateGameObject("C", parent->transform());
    // The circle's centre lands at x = 3, which is the left edge of T's box (3.5 - 0.5), so the
    // two overlap.
    child->transform()->SetLocalPosition(Vector3(3, 0, 0));
    child->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    child->AddComponent<ContactLog>()->log = &f.log;
    f.Box("T", {3.5f, 0}, Body::None);
    f.Steps(1);
    EXPECT_EQ(f.Lines("P."), Lines{"P.TriggerEnter:T"});
    EXPECT_EQ(f.Lines("C."), Lines{"C.TriggerEnter:T"});
    // A single line naming C: T hears the contact once, although two objects on the other side
    // receive it, and the name is that of the collider's object, not the body's.
    EXPECT_EQ(f.Lines("T."), Lines{"T.TriggerEnter:C"});
    EXPECT_EQ(child->GetComponent<Collider2D>()->attachedRigidbody(),
              parent->GetComponent<Rigidbody2D>());
}

// Checks which side each field of the collision describes, as seen by the ball that receives it.
TEST(PhysicsContacts, CollisionCarriesPointsNormalAndApproachVelocity) {
    PhysicsWorld f;
    GameObject* ground = f.Box("Ground", {0, 0}, Body::None);
    // Stretches the ground sideways only. Its top stays at y = 0.5, the height expected of the
    // contact point.
    ground->transform()->SetLocalScale(Vector3(10, 1, 1));
    GameObject* ball = f.world.CreateGameObject("Ball");
    ball->transform()->SetPosition(Vector3(0, 2, 0));
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();
    auto* log = ball->AddComponent<ContactLog>();
    log->log = &f.log;
    // Stops at the first collision, so the record read below is the landing. The limit of 100
    // steps keeps a ball that never lands from hanging the test.
    for (int i = 0; i < 100 && log->collisions.empty(); ++i) f.Steps(1);
    // Has to be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(log->collisions.empty());
    const Collision2D& c = log->collisions.front();
    EXPECT_EQ(c.gameObject(), ground);
    // The fields with "other" in their name hold the receiver's own collider and body, and the
    // plain ones hold what it ran into.
    EXPECT_EQ(c.otherCollider.get(), ball->GetComponent<Collider2D>());
    EXPECT_EQ(c.otherRigidbody.get(), ball->GetComponent<Rigidbody2D>());
    // The ground carries no body, so this is null and callers must check it before use.
    EXPECT_EQ(c.rigidbody.get(), nullptr);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).normal.x, 0, 1e-3);
    // The normal points from the ground towards the ball, thus up for the one that landed.
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-3);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.05f);
    // The ball's velocity is subtracted from the ground's: falling at -4 it would give 0 - (-4) =
    // 4. The opposite order would fail on the sign.
    EXPECT_GT(c.relativeVelocity.y, 3.0f) << "ground seen from a falling ball comes up at it";
    EXPECT_EQ(f.Count("Ground.CollisionEnter:Ball"), 1);
    EXPECT_TRUE(ball->GetComponent<Collider2D>()->IsTouching(ground->GetComponent<Collider2D>()));
}

// A trigger dragged by setting its transform each frame passes over a static target.
class Drag : public Script {
public:
    float x = -3.1f;

protected:
    void Update() override {
        // The step is added before the position is set, so the first frame already places the
        // object at -2.85.
        x += 0.25f;
        transform()->SetPosition(Vector3(x, 0, 0));
    }
};

TEST(PhysicsContacts, DraggedKinematicTriggerEntersAndLeavesStaticTarget) {
    PhysicsWorld f;
    GameObject* hand = f.Box("Hand", {-3.1f, 0}, Body::Kinematic, true);
    hand->AddComponent<Drag>();
    f.Box("Target", {0, 0}, Body::None);
    // Thirty updates carry the centre to -3.1 + 30 * 0.25 = 4.4, well past the target, so the exit
    // falls inside the run.
    f.Steps(30);
    // Folds neighbouring repeats into one line, so the order can be compared without the number of
    // stays. A second Enter after a Stay would survive, as its neighbours differ.
    auto collapse = [](Lines lines) {
        Lines out;
        for (auto& l : lines)
            if (out.empty() || out.back() != l) out.push_back(l);
        return out;
    };
    EXPECT_EQ(
        collapse(f.Lines("Hand.")),
        (Lines{"Hand.TriggerEnter:Target", "Hand.TriggerStay:Target", "Hand.TriggerExit:Target"}));
    EXPECT_EQ(
        collapse(f.Lines("Target.")),
        (Lines{"Target.TriggerEnter:Hand", "Target.TriggerStay:Hand", "Target.TriggerExit:Hand"}));
    // Boxes 1 wide overlap while the centres are under 1 apart: x = -0.85 ... 0.9, 8 steps.
    EXPECT_EQ(f.Count("Hand.TriggerStay:Target"), 7);
}

// The overlap exists throughout and the layer rule alone changes, so the contact has to start when
// the rule is lifted, not when the boxes meet.
TEST(PhysicsContacts, IgnoredLayerPairsDoNotReport) {
    PhysicsWorld f;
    GameObject* a = f.Box("A", {0, 0}, Body::Dynamic, true);
    GameObject* b = f.Box("B", {0.5f, 0}, Body::Kinematic, true);
    // The layers are given after the colliders were made but before the first step, so the
    // simulation has to use the current values.
    a->layer = 8;
    b->layer = 9;
    Physics2D::IgnoreLayerCollision(8, 9);
    f.Steps(2);
    EXPECT_TRUE(f.log.empty());
    // Passing false makes the pair collide again. Nobody moves, yet the next step must report an
    // Enter, since the pair had no contact until now.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    f.Steps(1);
    EXPECT_EQ(f.Lines("A."), Lines{"A.TriggerEnter:B"});
}

// Receivers are whoever is on the object at the time: a script that comes later hears stays.
TEST(PhysicsContacts, ScriptAddedDuringAContactGetsItsStays) {
    struct Case {
        const char* name;
        bool trigger;
        // Zero for the trigger, which nothing would hold up.
        float gravity;  // a solid box is held on the ground by its weight
        std::string line;
    };
    const Case cases[] = {
        {"trigger", true, 0, "A.TriggerStay:B"},
        {"solid", false, 1, "A.CollisionStay:B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        GameObject* a = f.world.CreateGameObject("A");
        // The solid box starts 0.01 into B, whose top is at 0.5: resting exactly on it would put
        // the centre at 1. The trigger can sit deeper, since it is not pushed out.
        a->transform()->SetPosition(Vector3(0, c.trigger ? 0.3f : 0.99f, 0));
        a->AddComponent<Rigidbody2D>()->SetGravityScale(c.gravity);
        a->AddComponent<BoxCollider2D>()->SetIsTrigger(c.trigger);
        GameObject* b = f.world.CreateGameObject("B");
        b->AddComponent<BoxCollider2D>()->SetSize({4, 1});
        // The Enter passes in these steps while A has no script to hear it.
        f.Steps(3);
        auto* log = a->AddComponent<ContactLog>();
        log->log = &f.log;
        f.Steps(2);
        // Exactly two stays for two steps: the late script gets no Enter made up for it.
        EXPECT_EQ(f.Lines("A."), (Lines{c.line, c.line}));
        if (!c.trigger) {
            // Stays store their collision as well, and the last one must still bring contact
            // points though nobody on A listened when the contact began.
            ASSERT_EQ(log->collisions.size(), 2u);
            EXPECT_GE(log->collisions.back().contactCount(), 1);
        }
    }
}

// Shape values changed by code mid-contact reach the simulation on the next step, on a collider
// a body carries as on one standing alone.
TEST(PhysicsContacts, ShapeChangedMidContactIsResynced) {
    struct Case {
        const char* name;
        // Decides which object has its collider replaced by the tested shape and changed later.
        // The other keeps a plain box.
        bool onBody;  // change the dynamic side's collider, else the bodyless one's
        bool circle;
        Vector2 size;
        float radius;
        Vector2 offset;
    };
    // A sits at 0 and B at 0.7, so each change must open a gap. Shrinking A's box to 0.2 moves its
    // right edge to 0.1, short of B's left edge at 0.2. Shrinking B instead puts its left edge at
    // 0.6, beyond A's right edge at 0.5.
    const Case cases[] = {
        {"box on a body shrinks", true, false, {0.2f, 0.2f}, 0, {0, 0}},
        {"box on a body shifts", true, false, {1, 1}, 0, {-2, 0}},
        {"circle on a body shrinks", true, true, {}, 0.1f, {0, 0}},
        {"circle on a body shifts", true, true, {}, 0.5f, {0, 3}},
        {"bodyless box shrinks", false, false, {0.2f, 0.2f}, 0, {0, 0}},
        {"bodyless box shifts", false, false, {1, 1}, 0, {0, -2}},
        {"bodyless circle shrinks", false, true, {}, 0.1f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        GameObject* sides[2] = {f.world.CreateGameObject("A"), f.world.CreateGameObject("B")};
        sides[1]->transform()->SetPosition(Vector3(0.7f, 0, 0));
        sides[0]->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        GameObject* changed = sides[c.onBody ? 0 : 1];
        for (GameObject* go : sides) {
            // The cast to the base class is needed because the two branches give unrelated pointer
            // types, which the conditional operator cannot unite by itself.
            Collider2D* col = go == changed && c.circle
                                  ? static_cast<Collider2D*>(go->AddComponent<CircleCollider2D>())
                                  : go->AddComponent<BoxCollider2D>();
            col->SetIsTrigger(go == sides[0]);
            go->AddComponent<ContactLog>()->log = &f.log;
        }
        f.Steps(2);
        // Fatal, because an exit proves nothing unless the contact was there first.
        ASSERT_EQ(f.Lines("A."), (Lines{"A.TriggerEnter:B", "A.TriggerStay:B"}));
        if (c.circle) {
            auto* circle = changed->GetComponent<CircleCollider2D>();
            circle->SetRadius(c.radius);
            circle->SetOffset(c.offset);
        } else {
            auto* box = changed->GetComponent<BoxCollider2D>();
            // Both setters run in each case, so one of them often writes the value already held.
            // The two changes together must still give one exit.
            box->SetSize(c.size);
            box->SetOffset(c.offset);
        }
        f.Steps(1);
        EXPECT_EQ(f.Lines("A.").back(), "A.TriggerExit:B");
        EXPECT_EQ(f.Count("B.TriggerExit:A"), 1);
        // The bounds must follow the new offset too: the bodyless box that shifts has to be
        // centred at (0.7, -2).
        Rect bounds = changed->GetComponent<Collider2D>()->bounds();
        Vector2 at{changed->transform()->position().x, changed->transform()->position().y};
        EXPECT_NEAR(bounds.center().x, at.x + c.offset.x, 1e-3f);
        EXPECT_NEAR(bounds.center().y, at.y + c.offset.y, 1e-3f);
    }
}

// A collider moved or scaled on its body (not with it) is re-made where it now is.
TEST(PhysicsContacts, ColliderPlacedAnewOnItsBodyIsResynced) {
    struct Case {
        const char* name;
        bool onChild;
        Vector3 localPosition;
        Vector3 localScale;
    };
    const Case cases[] = {
        {"child collider shifted", true, {-2, 0, 0}, {1, 1, 1}},
        {"child collider shrunk", true, {0, 0, 0}, {0.2f, 0.2f, 1}},
        {"body's own collider shrunk", false, {0, 0, 0}, {0.2f, 0.2f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        GameObject* a = f.world.CreateGameObject("A");
        a->AddComponent<Rigidbody2D>()->SetGravityScale(0);
        a->AddComponent<ContactLog>()->log = &f.log;
        // The script stays on A in either case. With the collider on the child, its lines arrive
        // because A is the object of the body.
        GameObject* holder = c.onChild ? f.world.CreateGameObject("Part", a->transform()) : a;
        holder->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        GameObject* b = f.Box("B", {0.7f, 0});
        f.Steps(2);
        ASSERT_EQ(f.Lines("A."), (Lines{"A.TriggerEnter:B", "A.TriggerStay:B"}));
        // Moving the child leaves the body where it was, so the body's own position gives no hint
        // of the change. At -2 the box ends at -1.5, far from B's left edge at 0.2.
        holder->transform()->SetLocalPosition(c.localPosition);
        holder->transform()->SetLocalScale(c.localScale);
        f.Steps(1);
        EXPECT_EQ(f.Lines("A.").back(), "A.TriggerExit:B");
        // The direct question has to agree with the callbacks, so the pair may not linger as
        // touching after its exit.
        EXPECT_FALSE(holder->GetComponent<Collider2D>()->IsTouching(b->GetComponent<Collider2D>()));
    }
}

namespace {

// Hears only the start of a collision.
class EnterCounter : public Script {
public:
    int enters = 0;
    // No stay handler is overridden, which makes this the side that does not listen for stays.
    void OnCollisionEnter2D(const Collision2D&) override { ++enters; }
};

}  // namespace

// Each side's scripts are asked for what they hear: a side with nothing that listens for stays
// does not stop the other side hearing them, and a listener that comes to the body's object of
// a child collider mid-contact hears the next stay.
TEST(PhysicsContacts, StaysReachTheScriptsThatHearThem) {
    PhysicsWorld f;
    GameObject* a = f.world.CreateGameObject("A");
    a->transform()->SetPosition(Vector3(0, 0.99f, 0));
    a->AddComponent<Rigidbody2D>();
    GameObject* part = f.world.CreateGameObject("Part", a->transform());
    part->AddComponent<BoxCollider2D>();
    // The counter sits with the collider on the child and A itself has no script yet, so nothing
    // on this side hears stays at first.
    auto* counter = part->AddComponent<EnterCounter>();
    GameObject* b = f.world.CreateGameObject("B");
    b->AddComponent<BoxCollider2D>()->SetSize({4, 1});
    auto* bLog = b->AddComponent<ContactLog>();
    bLog->log = &f.log;
    f.Steps(3);
    EXPECT_EQ(counter->enters, 1);
    // B's lines name Part, the collider's object, and the stays come in although the other side
    // ignores them.
    EXPECT_EQ(f.Lines("B."),
              (Lines{"B.CollisionEnter:Part", "B.CollisionStay:Part", "B.CollisionStay:Part"}));
    ASSERT_FALSE(bLog->collisions.empty());
    EXPECT_GE(bLog->collisions.back().contactCount(), 1);

    // Joins the object of the body, not that of the collider, while the contact is already
    // running.
    a->AddComponent<ContactLog>()->log = &f.log;
    f.Steps(1);
    // A Stay without an Enter before it: the late listener is picked up on the very next step.
    EXPECT_EQ(f.Lines("A."), Lines{"A.CollisionStay:B"});
    EXPECT_EQ(counter->enters, 1);
}
