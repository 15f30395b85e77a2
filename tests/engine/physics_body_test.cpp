// Bodies: gravity, following their transforms, moves, constraints, mass and copies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/data/ObjectFile.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/Tweens.h"
#include "physics_support.h"

using namespace engine;
using namespace physics_test;

namespace {

GameObject* Ball(PhysicsWorld& f, Vector2 at, float gravityScale = 1) {
    // The position is set before the body and collider are added, so they start out where the test
    // wants them. A gravity scale of 0 leaves only the test's own actions to move the ball.
    GameObject* go = f.world.CreateGameObject("Ball");
    go->transform()->SetPosition(Vector3(at.x, at.y, 0));
    go->AddComponent<Rigidbody2D>()->SetGravityScale(gravityScale);
    go->AddComponent<CircleCollider2D>();
    return go;
}

}  // namespace

TEST(PhysicsBody, GravityMovesDynamicBodiesOnly) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float gravityScale;
        Vector2 gravity;
        float expectedY;  // after one second: g t^2 / 2, plus the stepping's half-step excess
    };
    // 50 steps of 0.02 make one second. Speed is updated before position, so the fall is g *
    // 0.02^2 * (1 + 2 + ... + 50): 9.81 * 0.0004 * 1275 = 5.0 rather than the exact 4.905. The
    // same sum with gravity 4 gives 2.04.
    std::vector<Case> cases = {
        {"falls", RigidbodyType2D::Dynamic, 1, {0, -9.81f}, -5.0f},
        {"rises under negative scale", RigidbodyType2D::Dynamic, -1, {0, -9.81f}, 5.0f},
        {"falls twice as far", RigidbodyType2D::Dynamic, 2, {0, -9.81f}, -10.0f},
        {"world gravity upwards", RigidbodyType2D::Dynamic, 1, {0, 4}, 2.04f},
        {"kinematic ignores gravity", RigidbodyType2D::Kinematic, 1, {0, -9.81f}, 0},
        {"static ignores gravity", RigidbodyType2D::Static, 1, {0, -9.81f}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        // The previous row changed the gravity, so this also checks that a new world starts from
        // the default again.
        EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
        Physics2D::SetGravity(c.gravity);
        GameObject* ball = Ball(f, {0, 0}, c.gravityScale);
        ball->GetComponent<Rigidbody2D>()->SetBodyType(c.type);
        f.Steps(50);
        // Transform and body are read separately because the step has to keep the two in
        // agreement.
        EXPECT_NEAR(ball->transform()->position().y, c.expectedY, 0.1f);
        EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->position().y, c.expectedY, 0.1f);
        EXPECT_NEAR(ball->transform()->position().x, 0, 1e-4f);
    }
}

TEST(PhysicsBody, FollowsItsTransformWhenCodeMovesIt) {
    PhysicsWorld f;
    GameObject* ball = Ball(f, {0, 0}, 0);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetVelocity({1, 0});
    f.Steps(5);
    // Five steps of 0.02 at 1 unit per second make 0.1. This also puts the body in motion before
    // its transform is moved.
    EXPECT_NEAR(rb->position().x, 0.1f, 1e-4f);

    ball->transform()->SetPosition(Vector3(4, 3, 7));
    ball->transform()->SetEulerAngles(Vector3(0, 0, 90));
    f.Steps(1);
    // The transform's new position wins over the body's own, and then the step adds 1 * 0.02 to
    // it.
    EXPECT_NEAR(rb->position().x, 4.02f, 1e-4f) << "teleported, then kept its velocity";
    EXPECT_NEAR(rb->position().y, 3, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 90, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().z, 7, 1e-6f) << "depth is the game's, not ours";
    // The point is 0.4 above the ball's new centre, so the query finds it only if the collider has
    // moved along with the body.
    EXPECT_EQ(Physics2D::OverlapPoint({4.02f, 3.4f}), ball->GetComponent<Collider2D>());
}

TEST(PhysicsBody, BodylessColliderMovedByCodeIsFoundWhereItNowIs) {
    PhysicsWorld f;
    GameObject* box = f.Box("Box", {0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box->GetComponent<Collider2D>());
    // No step runs between this move and the queries below, so the query itself has to take up the
    // new position.
    box->transform()->SetPosition(Vector3(10, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10.4f, 0}), box->GetComponent<Collider2D>());
}

TEST(PhysicsBody, MovesAndConstraints) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        int constraints;
        // Runs after the body type and the constraints are set and before the single step, so each
        // row acts on a body that is already configured.
        std::function<void(Rigidbody2D*)> act;
        Vector2 position;  // after one step
        Vector2 velocity;
    };
    std::vector<Case> cases = {
        {"kinematic move reaches the target and keeps its velocity",
         RigidbodyType2D::Kinematic,
         0,
         [](Rigidbody2D* rb) {
             // Covering this distance in one step of 0.02 means moving at 100 units a second along
             // x. That speed serves only the move; the body must report 0 afterwards, or it would
             // fly on.
             rb->MovePosition({2, 1});
         },
         {2, 1},
         {0, 0}},
        {"dynamic move",
         RigidbodyType2D::Dynamic,
         0,
         [](Rigidbody2D* rb) {
             rb->MovePosition({-1, 0});
         },
         {-1, 0},
         {0, 0}},
        {"static move",
         RigidbodyType2D::Static,
         0,
         [](Rigidbody2D* rb) {
             // A static body isn't driven by the simulation, yet an explicit move must still take
             // it there.
             rb->MovePosition({0, 3});
         },
         {0, 3},
         {0, 0}},
        {"freeze x",
         RigidbodyType2D::Dynamic,
         RigidbodyConstraints2D::FreezePositionX,
         [](Rigidbody2D* rb) {
             // Both axes are given a speed of 5, but the frozen one must lose it: x stays at 0
             // with no velocity, while y moves 5 * 0.02 = 0.1.
             rb->SetVelocity({5, 5});
         },
         {0, 0.1f},
         {0, 5}},
        {"freeze y",
         RigidbodyType2D::Dynamic,
         RigidbodyConstraints2D::FreezePositionY,
         [](Rigidbody2D* rb) {
             rb->SetVelocity({5, 5});
         },
         {0.1f, 0},
         {5, 0}},
        {"impulse over mass 2",
         RigidbodyType2D::Dynamic,
         0,
         [](Rigidbody2D* rb) {
             rb->SetMass(2);
             // An impulse changes the speed at once: 4 / 2 = 2, which moves the ball 0.04 in the
             // step.
             rb->AddForce({4, 0}, ForceMode2D::Impulse);
         },
         {0.04f, 0},
         {2, 0}},
        {"force over mass 2 for one step",
         RigidbodyType2D::Dynamic,
         0,
         [](Rigidbody2D* rb) {
             rb->SetMass(2);
             // A plain force acts over the step's time: 100 / 2 * 0.02 = 1, which moves the ball
             // 0.02. The mass is set first so that it counts for this force.
             rb->AddForce({100, 0});
         },
         {0.02f, 0},
         {1, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        GameObject* ball = Ball(f, {0, 0}, 0);
        auto* rb = ball->GetComponent<Rigidbody2D>();
        rb->SetBodyType(c.type);
        rb->SetConstraints(c.constraints);
        c.act(rb);
        f.Steps(1);
        EXPECT_NEAR(ball->transform()->position().x, c.position.x, 1e-3f);
        EXPECT_NEAR(ball->transform()->position().y, c.position.y, 1e-3f);
        EXPECT_NEAR(rb->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, c.velocity.y, 1e-3f);
    }
}

TEST(PhysicsBody, FreezeRotationAndMoveRotation) {
    PhysicsWorld f;
    GameObject* a = Ball(f, {0, 0}, 0);
    GameObject* b = Ball(f, {5, 0}, 0);
    a->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    // Frozen rotation must cancel a torque impulse, which would otherwise start the ball spinning
    // at once.
    a->GetComponent<Rigidbody2D>()->AddTorque(5, ForceMode2D::Impulse);
    b->GetComponent<Rigidbody2D>()->MoveRotation(45);
    // The second step shows that the ball turned by MoveRotation stays at 45 and isn't still
    // spinning.
    f.Steps(2);
    EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->angularVelocity(), 0, 1e-4f);
    EXPECT_NEAR(b->transform()->eulerAngles().z, 45, 1e-2f);
    EXPECT_NEAR(b->GetComponent<Rigidbody2D>()->angularVelocity(), 0, 1e-3f);
}

TEST(PhysicsBody, RestingBodySleepsAndWakesWhenItsGroundGoes) {
    PhysicsWorld f;
    GameObject* ground = f.Box("Ground", {0, -1});
    GameObject* ball = Ball(f, {0, -0.02f});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Two seconds of simulation give the ball time to settle and fall asleep.
    f.Steps(100);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(ball->transform()->position().y, 0, 0.05f);
    // A sleeping body isn't moved by the simulation, so losing its support has to wake it, or it
    // would hang in the air.
    ground->GetComponent<Collider2D>()->SetEnabled(false);
    f.Steps(10);
    EXPECT_FALSE(rb->IsSleeping());
    // Ten steps are 0.2 seconds, in which a free fall covers about 0.2, well past the 0.1 asked
    // for.
    EXPECT_LT(ball->transform()->position().y, -0.1f);
}

TEST(PhysicsBody, ASleepingBodyFeelsANewGravityScaleAtOnce) {
    PhysicsWorld f;
    f.Box("Ground", {0, -1});
    GameObject* ball = Ball(f, {0, 0});
    auto* body = ball->GetComponent<Rigidbody2D>();
    f.Steps(100);
    ASSERT_TRUE(body->IsSleeping());
    // The resting height is measured instead of assumed, so the later check depends only on how
    // far the ball rises.
    const float rest = ball->transform()->position().y;
    body->SetGravityScale(-2);  // the phone turned over
    // Checked before the next step, because the setter itself must wake the body. If it slept on,
    // the new scale would have no effect.
    EXPECT_TRUE(body->IsAwake());
    f.Steps(20);
    // The upward pull is 2 * 9.81 for 0.4 seconds, about 1.6 units, so 0.5 leaves plenty of room.
    EXPECT_GT(ball->transform()->position().y, rest + 0.5f);
}

TEST(PhysicsBody, ColliderShapesFollowWorldScale) {
    PhysicsWorld f;
    GameObject* parent = f.world.CreateGameObject("Panel");
    // A flat interface panel: z scale 0 must not matter to 2D shapes.
    parent->transform()->SetLocalScale(Vector3(100, 50, 0));
    GameObject* go = f.world.CreateGameObject("Button", parent->transform());
    auto* box = go->AddComponent<BoxCollider2D>();
    box->SetSize({1, 1});
    // The box takes the parent's scale and becomes 100 by 50, reaching 50 to the side and 25 up.
    // So (49, 24) is inside and (51, 0) is outside.
    EXPECT_EQ(Physics2D::OverlapPoint({49, 24}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({51, 0}), nullptr);
    Rect b = box->bounds();
    EXPECT_NEAR(b.width, 100, 1e-3f);
    EXPECT_NEAR(b.height, 50, 1e-3f);

    // The child's scale multiplies the parent's: 2 * 100 is 200 wide, so x = 99 is now inside,
    // where 51 was outside before.
    go->transform()->SetLocalScale(Vector3(2, 1, 1));
    EXPECT_EQ(Physics2D::OverlapPoint({99, 0}), box) << "re-made at the new scale";

    auto* circle = f.world.CreateGameObject("Dot")->AddComponent<CircleCollider2D>();
    circle->transform()->SetPosition(Vector3(-500, 0, 0));
    // A circle can't be stretched unevenly, so the larger scale is used for its radius: 0.5 * 3 =
    // 1.5. The two points lie 1.4 and 1.6 from the centre.
    circle->transform()->SetLocalScale(Vector3(3, 1, 1));
    EXPECT_TRUE(circle->OverlapPoint({-501.4f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({-501.6f, 0}));
}

TEST(PhysicsBody, CopiesTakeSettingsAndGetTheirOwnBody) {
    PhysicsWorld f;
    GameObject* tpl = f.world.CreateGameObject("Crate", nullptr, kSceneTemplates);
    auto* rb = tpl->AddComponent<Rigidbody2D>();
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetMass(3);
    rb->SetGravityScale(-2);
    auto* box = tpl->AddComponent<BoxCollider2D>();
    box->SetSize({2, 3});
    box->SetIsTrigger(true);

    GameObject* a = Instantiate(tpl);
    GameObject* b = Instantiate(tpl);
    // Moves the second copy out of the first one's way, so that each query below can find only one
    // of them.
    b->transform()->SetPosition(Vector3(10, 0, 0));
    auto* ra = a->GetComponent<Rigidbody2D>();
    EXPECT_EQ(ra->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(ra->mass(), 3);
    EXPECT_EQ(ra->gravityScale(), -2);
    EXPECT_EQ(a->GetComponent<BoxCollider2D>()->size(), Vector2(2, 3));
    EXPECT_TRUE(a->GetComponent<BoxCollider2D>()->isTrigger());

    ra->SetVelocity({1, 0});
    f.Steps(1);
    // The velocity was set on one copy for one step: 1 * 0.02.
    EXPECT_NEAR(a->transform()->position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().x, 10, 1e-4f) << "each copy moves on its own";
    // The copied size of 2 by 3 reaches 1 to the side and 1.5 up, so this point, 0.9 and 1.4 from
    // the centre, is inside only if the size was copied.
    EXPECT_EQ(Physics2D::OverlapPoint({10.9f, 1.4f}), b->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0.1f, 1.4f}), a->GetComponent<Collider2D>());
    // The template was never moved from the origin, so a second hit here would mean that it had
    // entered the simulation.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u) << "the template never simulates";
}

TEST(PhysicsBody, RemovingTheBodyLeavesItsCollidersStatic) {
    PhysicsWorld f;
    GameObject* ball = Ball(f, {0, 0});
    auto* collider = ball->GetComponent<Collider2D>();
    EXPECT_EQ(collider->attachedRigidbody(), ball->GetComponent<Rigidbody2D>());
    // The body goes at once rather than at the end of a frame, so the steps below run without it.
    // Its gravity scale was 1, so a body still there would have fallen about 0.2.
    DestroyImmediate(ball->GetComponent<Rigidbody2D>());
    f.Steps(10);
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    EXPECT_NEAR(ball->transform()->position().y, 0, 1e-5f);
    // The collider must remain in the world and be found by queries even though its body is gone.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), collider);
}

// The body takes the transform's new angle, whatever turned it and however it was spinning.
TEST(PhysicsBody, TakesTheAngleCodeOrATweenGivesItsTransform) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
        float spin;  // degrees per second before the turn
        bool tween;
        float angle;
    };
    const Case cases[] = {
        {"resting body, set", RigidbodyType2D::Dynamic, 0, false, 30},
        {"spinning body, set", RigidbodyType2D::Dynamic, 200, false, -40},
        {"kinematic body, set", RigidbodyType2D::Kinematic, 0, false, 120},
        {"resting body, tween", RigidbodyType2D::Dynamic, 0, true, 90},
        {"kinematic body, tween", RigidbodyType2D::Kinematic, 0, true, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld f;
        GameObject* go = Ball(f, {0, 0}, 0);
        auto* rb = go->GetComponent<Rigidbody2D>();
        rb->SetBodyType(c.type);
        rb->SetAngularVelocity(c.spin);
        // The spinning row turns about 12 degrees here, so the body has an angle and a speed of
        // its own before the transform is set.
        f.Steps(3);
        if (c.tween) {
            Tweens::Rotate(go->transform(), {0, 0, c.angle}, 0.2f);
            // 20 steps are 0.4 seconds, twice the tween's length, so it has ended before the angle
            // is read.
            f.Steps(20);
        } else {
            go->transform()->SetEulerAngles({0, 0, c.angle});
            // Stops the earlier spin, which would add 200 * 0.02 = 4 degrees in the next step and
            // hide whether the new angle was taken.
            rb->SetAngularVelocity(0);
            f.Steps(1);
        }
        // Compared through DeltaAngle, because -40 and 320 are the same angle.
        EXPECT_NEAR(Mathf::DeltaAngle(rb->rotation(), c.angle), 0, 0.05f);
        f.Steps(5);
        // Checked again after more steps, to show that the body neither turns back to its old
        // angle nor keeps spinning.
        EXPECT_NEAR(Mathf::DeltaAngle(rb->rotation(), c.angle), 0, 0.05f);
        EXPECT_NEAR(Mathf::DeltaAngle(go->transform()->eulerAngles().z, c.angle), 0, 0.05f);
    }
}

// A level asks for continuous collision on a body that must not pass through thin walls; a body
// left discrete is placed step to step and jumps over a wall thinner than one step's travel.
TEST(PhysicsBody, ContinuousBodyFromALevelFileStopsAtAThinWall) {
    struct Case {
        const char* mode;
        bool stops;
    };
    const Case cases[] = {{"Continuous", true}, {"Discrete", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PhysicsWorld f;
        // 200 units a second: 4 a step, against a wall 0.05 thick at x = 5.
        nlohmann::json doc = nlohmann::json::parse(R"({"name": "Shot", "children": [
            {"name": "Wall", "transform": {"position": [5, 0]},
             "components": [{"type": "BoxCollider2D", "fields": {"size": [0.05, 10]}}]},
            {"name": "Ball", "components": [
                {"type": "Rigidbody2D", "fields": {"gravityScale": 0, "collisionDetectionMode": ")" +
                                                   std::string(c.mode) + R"("}},
                {"type": "CircleCollider2D", "fields": {"radius": 0.1}}]}]})");
        // Loaded as a template and then copied by Instantiate, so the collision mode has to
        // survive both the file and the copy.
        ObjectFileResult file = BuildObjectFile(doc, "Shot.json", FileShape::Template);
        ASSERT_TRUE(file.ok());
        GameObject* shot = Instantiate(file.roots[0]);
        auto* ball = shot->transform()->Find("Ball")->gameObject()->GetComponent<Rigidbody2D>();
        // Checks the setting itself first, so a mode lost on loading can be told apart from one
        // that has no effect.
        EXPECT_EQ(ball->collisionDetectionMode(), c.stops ? CollisionDetectionMode2D::Continuous
                                                          : CollisionDetectionMode2D::Discrete);
        ball->SetVelocity({200, 0});
        // The discrete ball stands at 4 after one step and at 8 after the next. With a radius of
        // 0.1 it touches the wall at neither place, so it passes through. The continuous one is
        // tested along the path between them and stays short of 5.
        f.Steps(4);
        if (c.stops)
            EXPECT_LT(ball->position().x, 5.0f);
        else
            EXPECT_GT(ball->position().x, 5.0f);
    }
}
