// The platformer controller on a real body: runs, turns, jumps, lands and crouches.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/CharacterController2D.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// A hero one unit tall, standing on level ground, with counters for the controller's events. The
// listeners hold `this`, so the fixture must stay where it was built.
struct Fixture {
    World world;
    GameObject* hero = nullptr;
    CharacterController2D* controller = nullptr;
    Rigidbody2D* body = nullptr;
    int landings = 0;
    std::vector<bool> crouches;

    Fixture() {
        world.SetFixedFrameTime(0.02);
        // Set to the same 0.02 as the world's frame, so that one world.Step() runs one physics
        // step. This one is a global setting and not part of the world.
        Time::SetFixedDeltaTime(0.02f);
        GameObject* ground = world.CreateGameObject("Ground");
        // The ground is 1 high and centred at -0.5, so its top lies at y = 0, where the hero's
        // box, centred at 0.5, has its lower edge.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});

        hero = world.CreateGameObject("Hero");
        hero->transform()->SetPosition({0, 0.5f, 0});
        body = hero->AddComponent<Rigidbody2D>();
        // Keeps the box upright, so the feet below stay at its lower edge.
        body->SetFreezeRotation(true);
        auto* box = hero->AddComponent<BoxCollider2D>();
        box->SetSize({0.5f, 1});
        box->SetFriction(0);  // so the run speed is the controller's alone
        GameObject* feet = world.CreateGameObject("Feet", hero->transform());
        feet->transform()->SetLocalPosition({0, -0.5f, 0});
        controller = hero->AddComponent<CharacterController2D>();
        controller->groundCheck = feet->transform();
        controller->OnLandEvent.AddListener([this] { ++landings; });
        controller->OnCrouchEvent.AddListener([this](bool on) { crouches.push_back(on); });
    }
    // One frame of one fixed step, with the move given before it.
    void Step(float move, bool crouch = false, bool jump = false) {
        // The move goes in first, so its effect is part of the very step that follows.
        controller->Move(move, crouch, jump);
        world.Step();
    }
};

}  // namespace

// Landing must be reported once per touchdown, not on every grounded step: once on settling and
// once after each completed jump.
TEST(AnimCharacterController, StandsJumpsAndLandsOnce) {
    Fixture f;
    for (int i = 0; i < 10; ++i) f.Step(0);
    EXPECT_TRUE(f.controller->grounded());
    EXPECT_EQ(f.landings, 1) << "it starts by settling on the ground";

    f.Step(0, false, true);
    EXPECT_FALSE(f.controller->grounded());
    float top = 0;
    int airborne = 0;
    // The limit of 200 steps, 4 s, lets a hero that never lands fail the check below instead of
    // looping for ever.
    for (int i = 0; i < 200 && !f.controller->grounded(); ++i, ++airborne) {
        f.Step(0);
        top = std::max(top, f.hero->transform()->position().y);
    }
    EXPECT_TRUE(f.controller->grounded());
    EXPECT_EQ(f.landings, 2);
    EXPECT_GT(top, 1.5f) << "400 over a 0.02 s step is 8 units a second upwards";
    EXPECT_GT(airborne, 20);

    float lowTop = 0;
    // Half the force gives half the take-off speed, 200 * 0.02 = 4 units a second.
    f.controller->jumpForce = 200;
    f.Step(0, false, true);
    for (int i = 0; i < 200 && !f.controller->grounded(); ++i) {
        f.Step(0);
        lowTop = std::max(lowTop, f.hero->transform()->position().y);
    }
    EXPECT_LT(lowTop, top) << "a weaker jump stays lower";
    EXPECT_EQ(f.landings, 3);

    f.Step(0, false, true);
    f.Step(0, false, true);  // in the air: no second jump
    EXPECT_EQ(f.landings, 3);
}

// Thirty steps, 0.6 s, give the speed time to settle before each check. A move of 0.5 is expected
// to end near 5 units a second, and the sign of the move sets the facing.
TEST(AnimCharacterController, RunsTurnsAndCrouches) {
    Fixture f;
    for (int i = 0; i < 10; ++i) f.Step(0);
    for (int i = 0; i < 30; ++i) f.Step(0.5f);
    EXPECT_NEAR(f.body->velocity().x, 5, 0.2f);
    EXPECT_TRUE(f.controller->facingRight());
    EXPECT_GT(f.hero->transform()->localScale().x, 0);

    for (int i = 0; i < 30; ++i) f.Step(-0.5f);
    EXPECT_FALSE(f.controller->facingRight());
    EXPECT_LT(f.hero->transform()->localScale().x, 0) << "turned by mirroring";
    EXPECT_NEAR(f.body->velocity().x, -5, 0.2f);

    for (int i = 0; i < 30; ++i) f.Step(-0.5f, true);
    EXPECT_NEAR(f.body->velocity().x, -5 * f.controller->crouchSpeed, 0.2f);
    f.Step(0, false);
    // Thirty crouched steps leave a single true, so the event marks a change and not a state; the
    // one upright step adds the false.
    EXPECT_EQ(f.crouches, (std::vector<bool>{true, false}));
}

TEST(AnimCharacterController, GroundProbeCanBeReplaced) {
    Fixture f;
    // Replaces the ground check with one that always says no. The hero stands on the box all the
    // same, so it stays ungrounded only if the controller relies on the probe alone, for landing
    // as well as for jumping.
    f.controller->groundProbe = [](Vector2, float) { return false; };
    for (int i = 0; i < 10; ++i) f.Step(0, false, true);
    EXPECT_FALSE(f.controller->grounded());
    EXPECT_EQ(f.landings, 0);
    EXPECT_NEAR(f.body->velocity().y, 0, 0.5f) << "never jumped: standing on the box";
}
