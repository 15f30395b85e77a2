/*
 * Checks the engine's scalar helpers, vectors, quaternions, colours and rectangles by calling them
 * on literal inputs and comparing with results worked out by hand. Many tests hold a local table
 * of cases and loop over it, streaming the inputs into the failure message so that a broken row
 * names itself. Two helpers at the top do the comparisons that plain equality is too strict or too
 * vague for: one by distance between vectors, one by what a rotation does. The tests keep no state
 * between them, so their order doesn't matter. The == on the vector types is itself tolerant,
 * which one test pins down because many others lean on it through EXPECT_EQ.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    // The tolerance applies to the length of the difference, not to each component. A NaN in
    // either vector makes the comparison false, so it ends in the failure branch.
    if ((actual - expected).magnitude() <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tol << " of " << expected;
}

// Same rotation, whichever sign the quaternion carries.
::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected, float deg = 0.01f) {
    // A rotation is linear, so two that agree on three perpendicular axes agree on every vector.
    // Comparing the components instead would reject q against -q, which turn things the same way.
    const Vector3 probes[] = {Vector3::right, Vector3::up, Vector3::forward};
    for (Vector3 p : probes) {
        // The allowance is an angle in degrees for each axis, and callers widen it where a
        // conversion loses precision.
        if (Vector3::Angle(actual * p, expected * p) > deg)
            return ::testing::AssertionFailure() << actual << " and " << expected << " send " << p
                                                 << " to " << actual * p << " and " << expected * p;
    }
    return ::testing::AssertionSuccess();
}

// ---- Mathf ----------------------------------------------------------------------------------

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in;
        float out;
    };
    // Ties go to the even neighbour, so 0.5 and 2.5 go down while 1.5 and 3.5 go up. 2.4999998 and
    // 2.5000002 are the floats right beside 2.5 and must round normally. 16777216 is 2^24, from
    // which a float holds no fraction, so it must come back unchanged.
    const std::vector<Case> cases = {
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4999998f, 2.0f},
        {2.5000002f, 3.0f},
        {-3.7f, -4.0f},
        {16777216.0f, 16777216.0f},
    };
    for (const Case& c : cases) {
        // Exact comparison works because results are whole numbers, and for -0.5 it accepts either
        // 0 or -0, since the two compare equal.
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, FloorAndCeilToIntGoTowardTheirSideForNegatives) {
    // A plain cast to int truncates toward zero and would give 0 here. The 2.1 case below catches
    // the same shortcut in the ceiling, which would give 2 instead of 3.
    EXPECT_EQ(Mathf::FloorToInt(-0.1f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.9f), 0);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
}

TEST(Mathf, RepeatWrapsIntoHalfOpenRange) {
    struct Case {
        float t, length, out;
    };
    // The result lies in [0, length) even for negative input, where std::fmod would keep the minus
    // sign. For -0.5 and length 2 one length is added, giving 1.5; for -725 and 360 three are,
    // giving 355. An exact multiple such as 4 with length 2 gives 0, not the length.
    const std::vector<Case> cases = {
        {5.5f, 2.0f, 1.5f},        {-0.5f, 2.0f, 1.5f},     {-2.0f, 2.0f, 0.0f},
        {4.0f, 2.0f, 0.0f},        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
        {-725.0f, 360.0f, 355.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.out, 1e-4f) << c.t << " mod " << c.length;
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    struct Case {
        float t, out;
    };
    // The wave repeats every 4, twice the length, climbing to 2 and then falling. So t = 3 gives 4
    // - 3 = 1, and t = -1 lands at the same place in the period as 3, also giving 1.
    const std::vector<Case> cases = {
        {0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f},  {3.0f, 1.0f},
        {4.0f, 0.0f}, {5.0f, 1.0f}, {-1.0f, 1.0f}, {-3.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, 2.0f), c.out, 1e-5f) << c.t;
}

TEST(Mathf, DeltaAngleTakesTheShortWayAcross360) {
    struct Case {
        float current, target, out;
    };
    // Results lie in (-180, 180]. From 10 to 350 the plain difference of 340 becomes -20, and from
    // 0 to 190 it becomes -170. A half turn is reported as +180 whether the target is written 180
    // or -180.
    const std::vector<Case> cases = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},    {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {0.0f, 190.0f, -170.0f},   {720.0f, 0.0f, 0.0f},
        {-30.0f, 30.0f, 60.0f},  {-170.0f, 170.0f, -20.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.out, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, MoveTowardsStepsWithoutPassingTarget) {
    struct Case {
        float current, target, maxDelta, out;
    };
    // The step is cut to the distance left, so 0 toward 10 by 20 stops at 10. The direction comes
    // from the target, so maxDelta stays positive even when moving down, as in 10 toward 0 by 3
    // giving 7.
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 3.0f, 3.0f}, {0.0f, 10.0f, 20.0f, 10.0f},
        {10.0f, 0.0f, 3.0f, 7.0f}, {0.0f, -10.0f, 3.0f, -3.0f},
        {5.0f, 5.0f, 1.0f, 5.0f},  {0.0f, 10.0f, -1.0f, -1.0f},  // a negative step moves away
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.out)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(Mathf, MoveTowardsAngleWrapsAt360) {
    struct Case {
        float current, target, maxDelta, out;
    };
    // The step follows the short way round: 10 to 350 is a turn of -20, so a step of 5 gives 5.
    // While still on the way the result is current plus the step; once the remaining turn fits in
    // maxDelta, the target itself is returned.
    const std::vector<Case> cases = {
        {350.0f, 10.0f, 5.0f, 355.0f},  // steps forward through 360
        {350.0f, 10.0f, 30.0f, 10.0f},  // arrives at the target as given, not at 370
        {10.0f, 350.0f, 5.0f, 5.0f},    // steps backward through 0
        {0.0f, 180.0f, 200.0f, 180.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta), c.out, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, LerpAngleBlendsTheShortWayAndClampsT) {
    struct Case {
        float a, b, t, out;
    };
    // The result is a plus t times the short turn and isn't wrapped back into 0 to 360. Halfway
    // from 350 to 10 is 350 + 10 = 360, and t = 7 is cut to 1, giving 370. From 0 to 270 the short
    // turn is -90, so the end reads -90 rather than 270.
    const std::vector<Case> cases = {
        {350.0f, 10.0f, 0.5f, 360.0f}, {350.0f, 10.0f, 7.0f, 370.0f}, {10.0f, 350.0f, 0.5f, 0.0f},
        {0.0f, 270.0f, 1.0f, -90.0f},  {0.0f, 90.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.out, 1e-4f)
            << c.a << " " << c.b << " " << c.t;
}

TEST(Mathf, LerpClampsTButLerpUnclampedExtrapolates) {
    struct Case {
        float t, clamped, unclamped;
    };
    // The values blend from 2 to 10, so the unclamped result is 2 + 8t: t = 2 gives 18 and t = -1
    // gives -6. Clamping holds those two at 10 and 2, and inside 0 to 1 both columns agree.
    const std::vector<Case> cases = {
        {-1.0f, 2.0f, -6.0f}, {0.0f, 2.0f, 2.0f},   {0.25f, 4.0f, 4.0f},
        {1.0f, 10.0f, 10.0f}, {2.0f, 10.0f, 18.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 10.0f, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 10.0f, c.t), c.unclamped) << c.t;
        // The same expected numbers are reused on the other types, so that their clamping can't
        // drift away from the scalar version.
        EXPECT_EQ(Vector2::Lerp(Vector2(2, 0), Vector2(10, 0), c.t), Vector2(c.clamped, 0));
        EXPECT_EQ(Vector3::LerpUnclamped(Vector3(2, 0, 2), Vector3(10, 0, 10), c.t),
                  Vector3(c.unclamped, 0, c.unclamped));
        // The endpoints 0.2 and 1 are the scalar endpoints divided by ten, which is why the
        // expected red is c.clamped / 10.
        EXPECT_EQ(Color::Lerp(Color(0.2f, 0, 0), Color(1, 0, 0), c.t),
                  Color(c.clamped / 10.0f, 0, 0));
    }
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0), Color32(200, 100, 0), 3.0f), Color32(200, 100, 0));
    // At t = 3 the red and green channels would be 600 and 300, which a byte would wrap to 88 and
    // 44.
    EXPECT_EQ(Color32::LerpUnclamped(Color32(0, 0, 0), Color32(200, 100, 0), 3.0f),
              Color32(255, 255, 0));  // saturates instead of wrapping
    // With t cut to 1 the rotation stops at 90 degrees. SlerpUnclamped with the same arguments
    // goes on to 180, as a later test shows.
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 0, 90), 2.0f),
                     Quaternion::Euler(0, 0, 90)));
}

TEST(Mathf, InverseLerpClampsAndHandlesEmptyRange) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 2.5f), 0.25f);
    // A range given backwards still works: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 0.0f, 2.5f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, 15.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(0.0f, 10.0f, -5.0f), 0.0f);
    // A range of zero length would divide 0 by 0, so the answer is fixed at 0 instead of NaN.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, ApproximatelyUsesRelativeToleranceWithTinyFloor) {
    struct Case {
        float a, b;
        bool same;
    };
    // The tolerance grows with the size of the numbers: a gap of 0.5 passes at a million, while a
    // gap of 0.00001 already fails at 1. Next to zero a relative tolerance shrinks to nothing, so
    // a tiny fixed floor takes over, which lets 1e-45 count as zero but not 1e-40.
    const std::vector<Case> cases = {
        {1.0f, 1.0000001f, true},   {1.0f, 1.00001f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-45f, true},    {0.0f, 1e-40f, false},
        {-2.0f, -2.0f, true},       {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(Mathf, SignTreatsZeroAsPositiveAndMixedArgumentsPickFloat) {
    // Zero counts as positive, so the result is 1 or -1 here and can be used as a direction factor
    // without dropping to 0.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it also counts as positive; testing the sign bit
    // would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    // Ported calls often mix an int literal with a float.
    EXPECT_FLOAT_EQ(Mathf::Max(0, -2.5f), 0.0f);
    // The int must be promoted to float. If the float were converted to the int's type instead,
    // 0.5 would become 0.
    EXPECT_FLOAT_EQ(Mathf::Min(1, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(1.5f, 0, 1), 1.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::Max({3.0f, -1.0f, 7.5f, 2.0f}), 7.5f);
    EXPECT_EQ(Mathf::Min({4, -2, 9}), -2);
    // An empty list has no smallest element, so the function must check for it before reading one;
    // the agreed answer is 0.
    EXPECT_FLOAT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int in;
        bool isPow;
        int next, closest;
    };
    // Zero and negatives aren't powers of two, and both searches answer 1 for them. A number that
    // is already a power maps to itself. Closest picks by distance, so 90 goes to 64 (26 away
    // against 38) and 100 goes to 128 (28 against 36). A tie goes up: 6 is 2 from both 4 and 8 and
    // gives 8.
    const std::vector<Case> cases = {
        {-4, false, 1, 1},  {0, false, 1, 1},     {1, true, 1, 1},        {2, true, 2, 2},
        {3, false, 4, 4},   {5, false, 8, 4},     {6, false, 8, 8},       {7, false, 8, 8},
        {64, true, 64, 64}, {90, false, 128, 64}, {100, false, 128, 128}, {1025, false, 2048, 1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.in), c.isPow) << c.in;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.in), c.next) << c.in;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.in), c.closest) << c.in;
    }
}

TEST(Mathf, SmoothStepEasesAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t^2 - 2t^3. At t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    // Out-of-range t is clamped first, as the next two checks show; without that, the cubic would
    // turn back on itself.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
}

TEST(SmoothDamp, ApproachesMonotonicallyNeverOvershootsAndStopsDead) {
    float value = 0.0f;
    // Velocity is passed by reference and carries the motion from one call to the next, so it must
    // live outside the loop and be kept together with its value.
    float velocity = 0.0f;
    // 300 steps of 1/60 second make five seconds, long enough against a smoothing time of 0.3 to
    // settle on the target.
    for (int i = 0; i < 300; ++i) {
        const float next =
            Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1 / 60.f);
        // Each step may only move toward 10 and never past it. ASSERT stops at the first bad step,
        // so the log isn't flooded by the steps that follow from it.
        ASSERT_GE(next, value) << "step " << i;
        ASSERT_LE(next, 10.0f) << "step " << i;
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // The target (-6, 8) is 10 from the origin, so bounding the length by 10 catches an overshoot
    // along the path. The mixed signs check that the motion works in both directions.
    Vector2 pos{0, 0};
    Vector2 vel{0, 0};
    for (int i = 0; i < 300; ++i) {
        pos = Vector2::SmoothDamp(pos, Vector2(-6, 8), vel, 0.3f, Mathf::Infinity, 1 / 60.f);
        ASSERT_LE(pos.magnitude(), 10.0f + 1e-4f) << "step " << i;
    }
    // This relies on the tolerant Vector2 equality; the velocity must also have died down, or the
    // next call would carry the value on.
    EXPECT_EQ(pos, Vector2(-6, 8));
    EXPECT_LT(vel.magnitude(), 1e-2f);
}

TEST(SmoothDamp, RespectsMaxSpeedAndZeroDeltaTime) {
    float value = 0.0f;
    float velocity = 0.0f;
    // With a smoothing time of 0.1 the value would cover most of the 100 units within this second,
    // so the limit of 2 units per second is what holds it back.
    for (int i = 0; i < 60; ++i)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 2.0f, 1 / 60.f);
    EXPECT_LE(value, 2.0f + 1e-3f);  // one second at 2 units per second
    // The lower bound makes sure the cap slows the motion rather than stopping it.
    EXPECT_GT(value, 1.0f);

    // A zero time step must return the current value and leave the velocity as it was. Working out
    // a velocity as distance over time would otherwise divide by zero and spoil later calls.
    velocity = 3.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(4.0f, 9.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 4.0f);
    EXPECT_FLOAT_EQ(velocity, 3.0f);

    Vector3 v3{1, 2, 3};
    // Current, target and velocity are all the same vector here, so nothing is left to travel; the
    // position must still come back instead of a NaN.
    EXPECT_EQ(Vector3::SmoothDamp(v3, v3, v3, 0.3f, Mathf::Infinity, 0.0f), Vector3(1, 2, 3));
}

// ---- Vectors --------------------------------------------------------------------------------

TEST(Vector, EqualityIsApproximate) {
    // The tolerance sits between these two checks: a difference of 0.000005 is equal, one of
    // 0.0001 is not. Tests that use EXPECT_EQ on vectors can't see errors smaller than that.
    EXPECT_EQ(Vector2(1, 2), Vector2(1.000005f, 2.0f));
    EXPECT_NE(Vector2(1, 2), Vector2(1.0001f, 2.0f));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000005f));
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.000005f));
    EXPECT_NE(Vector4(1, 2, 3, 4), Vector4(1, 2, 3, 4.0001f));
}

TEST(Vector, NormalizedIsZeroForTinyVectors) {
    EXPECT_EQ(Vector2(3, 4).normalized(), Vector2(0.6f, 0.8f));
    // Below a small length the direction is mostly rounding noise, so the result is zero rather
    // than a unit vector. Callers must be ready for a normalized vector of length 0.
    EXPECT_EQ(Vector2(1e-6f, 0).normalized(), Vector2::zero);
    EXPECT_EQ(Vector3(0, 0, 1e-6f).normalized(), Vector3::zero);
    Vector3 v{0, -5, 0};
    // Normalize changes the vector in place, whereas normalized() returns the result and can be
    // called on a temporary.
    v.Normalize();
    EXPECT_EQ(v, Vector3::down);
}

TEST(Vector, ConversionsBetweenDimensions) {
    // Written with = so that it compiles only while the conversion is implicit. Going up a
    // dimension fills the new component with 0, and going down drops the extra ones.
    const Vector3 lifted = Vector2(1, 2);
    EXPECT_EQ(lifted, Vector3(1, 2, 0));
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector4 wide = Vector3(1, 2, 3);
    EXPECT_EQ(wide, Vector4(1, 2, 3, 0));
    const Vector3 narrow = Vector4(1, 2, 3, 4);
    EXPECT_EQ(narrow, Vector3(1, 2, 3));
    // A 2D point keeps its layer ordering out of rotations.
    const Vector2 turned = Quaternion::Euler(0, 0, 90) * Vector2(2, 0);
    // The point is lifted to z = 0, turned, and flattened again when assigned to a Vector2.
    EXPECT_EQ(turned, Vector2(0, 2));
}

TEST(Vector, IndexingChecksBounds) {
    Vector3 v{1, 2, 3};
    // Indexing a non-const vector gives a reference, so writing through it must change z itself.
    v[2] = 9;
    EXPECT_EQ(v.z, 9.0f);
    EXPECT_EQ(Vector2(4, 5)[1], 5.0f);
    EXPECT_THROW(v[3], std::out_of_range);
    // A negative index must be refused as well, not only one past the end.
    EXPECT_THROW(Vector2(1, 2)[-1], std::out_of_range);
    // A quaternion has four components, so 4 is its first invalid index, where a Vector3 already
    // stops at 3.
    EXPECT_THROW(Quaternion::identity[4], std::out_of_range);
}

TEST(Vector, AngleIsUnsignedAndSignedAngleIsCounterClockwisePositive) {
    struct Case {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Lengths don't matter, as the (0, 3) and (0, 0.5) row shows. A zero vector has no direction
    // and yields 0. Opposite vectors give +180 for the signed angle, since neither way round is
    // shorter.
    const std::vector<Case> cases = {
        {Vector2::right, Vector2::up, 90.0f, 90.0f},
        {Vector2::up, Vector2::right, 90.0f, -90.0f},
        {Vector2::right, Vector2(1, 1), 45.0f, 45.0f},
        {Vector2::right, Vector2(1, -1), 45.0f, -45.0f},
        {Vector2(0, 3), Vector2(0, 0.5f), 0.0f, 0.0f},
        {Vector2::right, Vector2::left, 180.0f, 180.0f},
        {Vector2::zero, Vector2::up, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f) << c.from << " " << c.to;
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f)
            << c.from << " " << c.to;
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        // At 0 and 180 degrees the cross product of the two vectors vanishes, so an axis can't
        // settle the sign; those rows are skipped for the 3D signed angle.
        if (c.angle > 0.0f && c.angle < 180.0f) {
            EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::forward), c.signedAngle, 1e-3f);
            // Looking along the opposite axis turns counter-clockwise into clockwise, so the same
            // pair changes sign.
            EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::back), -c.signedAngle, 1e-3f);
        }
    }
}

TEST(Vector, MoveTowardsAndClampMagnitudeStopAtTheLimit) {
    // The distance is 5, so a step of 1 covers a fifth of (3, 4). The next checks take a step that
    // exactly reaches the target and one that would pass it.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3, 4), 1.0f), Vector2(0.6f, 0.8f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3, 4), 5.0f), Vector2(3, 4));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(3, 4), 50.0f), Vector2(3, 4));
    // Distance and step are both zero, so scaling the step by the distance would divide 0 by 0.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::one, Vector3::one, 0.0f), Vector3::one);
    // The length 5 is cut to 2.5, which halves both components. The next check shows that a vector
    // already under the limit isn't stretched up to it.
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(3, 4), 9.0f), Vector2(3, 4));
}

TEST(Vector, GeometryHelpers) {
    // Reflection removes the part along the normal twice: (1, -1) - 2 * (-1) * (0, 1) = (1, 1).
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    // Right cross up is forward, and swapping the operands flips the sign. SignedAngle and
    // LookRotation depend on this same handedness.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
    // The direction doesn't need to be unit length, because it is divided out: the dot product 8
    // over the squared length 4 gives 2, times (0, 2, 0). A zero direction would divide by zero,
    // so the next check expects zero.
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::up), Vector3(3, 0, 5));
    EXPECT_EQ(Vector2(6, 8) / Vector2(2, 4), Vector2(3, 2));
    EXPECT_EQ(Vector2::Scale(Vector2(2, 3), Vector2(4, -1)), Vector2(8, -3));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -2), Vector3(3, 0, -1)), Vector3(3, 5, -1));
}

TEST(Vector3, SlerpFollowsTheArcAndBlendsLength) {
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up, 0.5f),
                     Vector3(0.70710678f, 0.70710678f, 0)));
    // Direction and length blend separately: halfway turned by 45 degrees, with length 2 between 1
    // and 3. A straight blend would give (0.5, 1.5, 0) instead.
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, 3.0f * Vector3::up, 0.5f),
                     2.0f * Vector3(0.70710678f, 0.70710678f, 0)));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::up, 5.0f), Vector3::up));
    // Opposite vectors still pass through a perpendicular direction.
    const Vector3 mid = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // A straight blend of opposite vectors would be zero at this point. Any perpendicular
    // direction is accepted, because the two ends don't single one out.
    EXPECT_NEAR(mid.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(mid, Vector3::right), 0.0f, 1e-5f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
    // The turn limit is in radians and the length limit in units, and each applies on its own. The
    // direction turns 30 of the 90 degrees, while the length goes from 1 toward 4 by at most 1,
    // reaching 2.
    const Vector3 r =
        Vector3::RotateTowards(Vector3::right, 4.0f * Vector3::up, 30.0f * Mathf::Deg2Rad, 1.0f);
    EXPECT_TRUE(Near(r, 2.0f * Vector3(0.8660254f, 0.5f, 0)));
    EXPECT_TRUE(
        Near(Vector3::RotateTowards(Vector3::right, Vector3::up, 10.0f, 10.0f), Vector3::up));
}

// ---- Quaternion -----------------------------------------------------------------------------

TEST(Quaternion, EulerAnglesRoundTripsWithinZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 angles;
    };
    // Each angle is brought into 0 to 360, so 750 reads as 30 and -20 as 340. A pitch beyond the
    // vertical is rewritten as an equal rotation with a smaller pitch, which is why (180, 0, 0)
    // comes back as (0, 180, 180). With the pitch at 90, the z angle is reported as 0 and the turn
    // goes into y.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, 90}, {0, 0, 90}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 0, 359}, {0, 0, 359}},
        {{0, 0, 750}, {0, 0, 30}},
        {{0, 0, -0.001f}, {0, 0, 359.999f}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 180, 90}, {0, 180, 90}},
        {{0, -180, 0}, {0, 180, 0}},
        {{180, 0, 0}, {0, 180, 180}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-20, 200, 10}, {340, 200, 10}},
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f) << c.in;
            // The upper end is excluded: a tiny negative angle must not be rounded up to exactly
            // 360 when it is wrapped.
            EXPECT_LT(e[i], 360.0f) << c.in;
            // Comparing through DeltaAngle lets 359.9999 count as close to 0, which a plain
            // subtraction would report as a full turn off.
            EXPECT_NEAR(Mathf::DeltaAngle(e[i], c.angles[i]), 0.0f, 2e-3f)
                << c.in << " gave " << e << " axis " << i;
        }
        // The angles alone aren't the goal; putting them back through Euler must rebuild the
        // rotation they were read from.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q)) << c.in << " gave " << e;
    }
}

TEST(Quaternion, EulerAnglesDescribesAnyRotation) {
    // Includes near-vertical pitches where y and z start to share an axis.
    for (float x : {-89.99f, -60.0f, -1.0f, 0.0f, 15.0f, 89.97f, 90.0f, 135.0f, 250.0f})
        for (float y : {0.0f, 45.0f, 179.0f, 300.0f})
            for (float z : {0.0f, 10.0f, 181.0f, 330.0f}) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                // Only the rotation is compared, not the angles, since different triples can
                // describe the same one. The limit is loosened to 0.05 degrees for the steep
                // pitches, where reading the angles back loses precision.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.05f))
                    << x << " " << y << " " << z << " gave " << q.eulerAngles();
            }
}

TEST(Quaternion, RotatesVectors) {
    struct Case {
        Quaternion q;
        Vector3 in, out;
    };
    // The axis (0, 0, 5) shows that AngleAxis normalizes its axis and that the rotation keeps
    // lengths. For Euler(90, 0, 90), z first takes right to up, then x takes up to forward;
    // applying x first would leave right alone and end at up.
    const std::vector<Case> cases = {
        {Quaternion::AngleAxis(90, Vector3::forward), Vector3::right, Vector3::up},
        {Quaternion::Euler(0, 0, 90), Vector3::right, Vector3::up},
        {Quaternion::Euler(0, 0, -90), Vector3::right, Vector3::down},
        {Quaternion::Euler(0, 180, 0), Vector3::right, Vector3::left},
        {Quaternion::AngleAxis(90, Vector3::up), Vector3::forward, Vector3::right},
        {Quaternion::AngleAxis(90, Vector3::right), Vector3::up, Vector3::forward},
        {Quaternion::AngleAxis(90, Vector3(0, 0, 5)), Vector3(2, 0, 0), Vector3(0, 2, 0)},
        {Quaternion::identity, Vector3(1, 2, 3), Vector3(1, 2, 3)},
        // Order of application: z, then x, then y.
        {Quaternion::Euler(0, 90, 90), Vector3::right, Vector3::up},
        {Quaternion::Euler(90, 0, 90), Vector3::right, Vector3::forward},
        {Quaternion::Euler(90, 90, 0), Vector3::up, Vector3::right},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(c.q * c.in, c.out)) << c.q;
}

TEST(Quaternion, CompositionInverseAndEquality) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 5, 70);
    const Vector3 v{1, -2, 0.5f};
    // In a product the right-hand rotation is applied first, so a * b turns by b and then by a.
    // Swapping them gives a different result for rotations about different axes.
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_EQ(a * Quaternion::Inverse(a), Quaternion::identity);
    EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v));
    EXPECT_EQ(a, Quaternion(-a.x, -a.y, -a.z, -a.w));  // same rotation
    EXPECT_NE(Quaternion::Euler(0, 0, 0), Quaternion::Euler(0, 0, 1));
    // A quaternion of zeros describes no rotation and can't be scaled to unit length, so it
    // becomes the identity instead of NaN.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity);
    EXPECT_EQ(Quaternion(0, 0, 2, 0).normalized(), Quaternion(0, 0, 1, 0));
}

TEST(Quaternion, AngleAxisRoundTrip) {
    // Starts at an impossible value, so that an output left unwritten shows up in the check.
    float angle = -1;
    Vector3 axis;
    // The axis goes in with length sqrt(2) and must come back at unit length.
    Quaternion::AngleAxis(120, Vector3(1, 1, 0)).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(0.70710678f, 0.70710678f, 0)));
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 0.0f, 1e-3f);
    // A rotation of zero has no axis of its own, so a fixed one is returned; callers still receive
    // a usable unit vector.
    EXPECT_EQ(axis, Vector3::right);
    // Without a direction to turn about, the angle is ignored.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float degrees;
    };
    const Quaternion q = Quaternion::Euler(0, 0, 90);
    // The angle is the smallest turn between the two: 350 and 10 are 20 apart, and q and -q are 0
    // apart. The half-degree row tests small angles, where the cosine is so close to 1 that a
    // float has few digits left to tell them apart.
    const std::vector<Case> cases = {
        {Quaternion::identity, q, 90.0f},
        {Quaternion::Euler(0, 0, 350), Quaternion::Euler(0, 0, 10), 20.0f},
        {Quaternion::identity, Quaternion::Euler(0, 180, 0), 180.0f},
        {q, Quaternion(-q.x, -q.y, -q.z, -q.w), 0.0f},
        {Quaternion::Euler(0, 0, 0.5f), Quaternion::identity, 0.5f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 2e-3f);
}

TEST(Quaternion, SlerpAndLerpTakeTheShortWay) {
    const Quaternion z90 = Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, z90, 0.5f),
                             Quaternion::Euler(0, 0, 45)));
    // Lerp is checked only halfway, where symmetry puts it on 45 degrees just like Slerp. At other
    // fractions a normalized straight blend doesn't turn evenly, so the quarter-way check below
    // uses Slerp alone.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::identity, z90, 0.5f),
                             Quaternion::Euler(0, 0, 45)));
    // Without clamping, t = 2 carries on along the same arc to twice the angle.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, z90, 2.0f),
                             Quaternion::Euler(0, 0, 180)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::identity, z90, 0.25f),
                             Quaternion::Euler(0, 0, 22.5f)));
    // Across 0/360, and with the target's sign flipped: still the 20 degree arc.
    const Quaternion to = Quaternion::Euler(0, 0, 10);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 0, 350), to, 0.5f),
                             Quaternion::identity));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Euler(0, 0, 350),
                                               Quaternion(-to.x, -to.y, -to.z, -to.w), 0.5f),
                             Quaternion::identity));
}

TEST(Quaternion, RotateTowardsCapsTheStep) {
    const Quaternion target = Quaternion::Euler(0, 0, 90);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 30),
                             Quaternion::Euler(0, 0, 30)));
    // A step of 100 is more than the 90 degrees left, so it must stop at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity, target, 100), target));
    // Start and target are equal, so the remaining angle is zero and the step can't be taken as a
    // fraction of it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(target, target, 5), target));
}

TEST(Quaternion, LookRotationFor2DTurnsAboutZ) {
    struct Case {
        Vector3 up;
        float zDegrees;
    };
    // With forward along z, the up vector alone decides the turn, counter-clockwise from up: left
    // is 90 and (1, 1, 0) is 315. Its length doesn't matter, as (-3, 3, 0) shows.
    const std::vector<Case> cases = {
        {Vector3::up, 0.0f},      {Vector3::left, 90.0f},     {Vector3::down, 180.0f},
        {Vector3::right, 270.0f}, {Vector3(1, 1, 0), 315.0f}, {Vector3(-3, 3, 0), 45.0f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(Vector3::forward, c.up);
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 0, c.zDegrees))) << c.up;
        EXPECT_TRUE(Near(q * Vector3::up, c.up.normalized())) << c.up;
        // Compared directly rather than through DeltaAngle, so up pointing right must read 270 and
        // not -90.
        EXPECT_NEAR(q.eulerAngles().z, c.zDegrees, 2e-3f) << c.up;
    }
}

TEST(Quaternion, LookRotationIn3DAndDegenerateInputs) {
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0)));
    const Vector3 dir = Vector3(1, 2, -3).normalized();
    const Quaternion q = Quaternion::LookRotation(dir, Vector3::up);
    EXPECT_TRUE(Near(q * Vector3::forward, dir));
    // A right axis that stays level means the view isn't tilted sideways, which is what passing up
    // as the reference asks for.
    EXPECT_NEAR((q * Vector3::right).y, 0.0f, 1e-5f);  // no roll
    // A zero direction gives nothing to look at, so the result is the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // Up along forward gives no roll reference; forward must still be honoured.
    EXPECT_TRUE(
        Near(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(Quaternion, FromToRotationMapsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite pairs are the hard rows: their cross product is zero, so some perpendicular axis
    // has to be chosen for the half turn. Equal directions must give no turn at all, and differing
    // lengths must not matter.
    const std::vector<Case> cases = {
        {Vector3::right, Vector3::up},        {Vector3::right, Vector3::left},
        {Vector3::up, Vector3::down},         {Vector3(1, 2, 3), Vector3(1, 2, 3)},
        {Vector3(2, 0, 0), Vector3(0, 0, 5)}, {Vector3(1, 1, 0), Vector3(-1, 0.5f, 2)},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " " << c.to;
        // Many rotations carry one direction onto another. Requiring the turn to equal the angle
        // between them rules out one that adds a twist about the target, which the check above
        // would let through.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.2f);
    }
}

// ---- Color ----------------------------------------------------------------------------------

TEST(Color, Color32RoundTripsEveryByte) {
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        // Green runs against red and alpha moves at half speed, so mixing up those channels would
        // show in the comparison.
        const Color32 c32(b, static_cast<std::uint8_t>(255 - v), b,
                          static_cast<std::uint8_t>(v / 2));
        const Color c = c32;
        // Dividing by 255 and multiplying back can land just under the whole number, so the
        // conversion must round; truncating could lose 1.
        const Color32 back = c;
        EXPECT_EQ(back, c32) << v;
    }
}

TEST(Color, ToColor32ClampsAndRoundsHalfToEven) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // The value is clamped, scaled by 255 and rounded: 0.5 gives 127.5, a tie that goes to the
    // even 128, and 0.25 gives 63.75 and so 64. Without the clamp, 1.3 would not fit in a byte.
    const std::vector<Case> cases = {
        {0.0f, 0}, {1.0f, 255}, {-0.2f, 0}, {1.3f, 255}, {0.5f, 128}, {0.25f, 64}, {0.2f, 51},
    };
    for (const Case& c : cases) {
        const Color32 c32 = Color(c.in, c.in, c.in, c.in);
        EXPECT_EQ(c32.r, c.out) << c.in;
        EXPECT_EQ(c32.a, c.out) << c.in;
    }
}

TEST(Color, FromHexAcceptsSixOrEightDigits) {
    struct Case {
        const char* text;
        Color32 out;
    };
    // The leading # is optional and the digits may be in either case. Six digits leave alpha at
    // 255, while a second pair such as 80 after the colour sets it to 128. In 1a2B3c the pairs
    // read 26, 43 and 60.
    const std::vector<Case> cases = {
        {"#FF8000", {255, 128, 0, 255}},
        {"ff800080", {255, 128, 0, 128}},
        {"#00000000", {0, 0, 0, 0}},
        {"1a2B3c", {26, 43, 60, 255}},
    };
    for (const Case& c : cases) {
        Color parsed;
        // ASSERT rather than EXPECT, because the parsed colour means nothing once parsing has
        // failed.
        ASSERT_TRUE(Color::FromHex(c.text, parsed)) << c.text;
        EXPECT_EQ(Color32(parsed), c.out) << c.text;
    }
}

TEST(Color, FromHexRejectsMalformedTextAndLeavesOutputAlone) {
    for (const char* text : {"", "#", "#FFF", "#FF80001", "#GG0000", "FF 000", "##FF0000",
                             "#FF0000FF00", "0xFF0000"}) {
        // Set to a known colour first, so a parser that stores channels before it meets a bad
        // digit is caught. The text "FF 000" has six characters, so counting them isn't enough:
        // the space itself must be refused.
        Color out = Color::cyan;
        EXPECT_FALSE(Color::FromHex(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, Color::cyan) << text;
    }
}

TEST(Color, ToHexIsUpperCaseRgbaAndParsesBack) {
    EXPECT_EQ(Color(1, 0.5f, 0).ToHex(), "FF8000FF");
    EXPECT_EQ(Color::clear.ToHex(), "00000000");
    // Channels are clamped before they are written: 2 becomes FF and -1 becomes 00. Then 0.2 is
    // 51, or 33 in hex, and 0.5 is 128, or 80.
    EXPECT_EQ(Color(2, -1, 0.2f, 0.5f).ToHex(), "FF003380");
    Color back;
    // ToHex writes no #, and FromHex takes the text with or without it; here it is added to cover
    // that form.
    ASSERT_TRUE(Color::FromHex("#" + Color::magenta.ToHex(), back));
    EXPECT_EQ(back, Color::magenta);
}

TEST(Color, HsvConversionsAgree) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full circle, so green is 1/3 and magenta 5/6. Value is the largest
    // channel, and saturation is the spread over it: (0.5 - 0.25) / 0.5 = 0.5. Greys have no hue
    // and report 0, and black must avoid dividing by its value of zero.
    const std::vector<Case> cases = {
        {Color::red, 0.0f, 1.0f, 1.0f},
        {Color::green, 1.0f / 3, 1.0f, 1.0f},
        {Color::blue, 2.0f / 3, 1.0f, 1.0f},
        {Color::magenta, 5.0f / 6, 1.0f, 1.0f},
        {Color::white, 0.0f, 0.0f, 1.0f},
        {Color::black, 0.0f, 0.0f, 0.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.4f), 0.5f, 0.5f, 0.4f},
    };
    for (const Case& c : cases) {
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        // Runs the same row backwards, so the two conversions can't agree on a shared mistake
        // without missing the table.
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);  // hue wraps
}

TEST(Color, ArithmeticAndGrayscale) {
    // Multiplication works channel by channel and includes alpha, which is 1 times 0.5 here.
    // Division by a number also scales alpha, as the next line shows.
    EXPECT_EQ(Color(0.5f, 0.5f, 1, 1) * Color(0.5f, 1, 0, 0.5f), Color(0.25f, 0.5f, 0, 0.5f));
    EXPECT_EQ(Color::white / 2.0f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    // Adding two opaque colours brings alpha to 2, so one is taken off again to match magenta.
    EXPECT_EQ(Color::red + Color::blue - Color(0, 0, 0, 1), Color::magenta);
    EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
    // Pure green shows its own weight in the grey value. White gives 1 because the three weights
    // add up to 1.
    EXPECT_FLOAT_EQ(Color::green.grayscale(), 0.587f);
    EXPECT_EQ(Color(1, 1, 1).a, 1.0f);
}

// ---- Rect -----------------------------------------------------------------------------------

TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool inside;
    };
    // The minimum edges belong to the rectangle and the maximum edges don't, so a point on the
    // border between two touching rectangles falls in just one of them.
    const std::vector<Case> cases = {
        {{0, 0}, true},  {{5, 2.5f}, true}, {{9.999f, 4.999f}, true}, {{10, 0}, false},
        {{0, 5}, false}, {{10, 5}, false},  {{-0.001f, 2}, false},    {{5, -0.001f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p;
        EXPECT_EQ(r.Contains(Vector3(c.p.x, c.p.y, -50.0f)), c.inside) << c.p;  // z ignored
    }
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    // A rectangle wholly inside another overlaps it, although none of their edges cross.
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // shares only an edge
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 10, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(Rect, EdgeSettersKeepTheOppositeEdge) {
    Rect r(1, 2, 10, 20);
    // Moving the left edge from 1 to 4 keeps the right edge at 11, so the width becomes 7. A
    // setter that only changed x would shift the whole rectangle.
    r.xMin(4);
    EXPECT_EQ(r, Rect(4, 2, 7, 20));
    r.yMin(-8);
    EXPECT_EQ(r, Rect(4, -8, 7, 30));
    r.xMax(5);
    r.yMax(0);
    // The maximum setters keep the minimum corner and change the size, leaving a width of 1 and a
    // height of 8.
    EXPECT_EQ(r, Rect::MinMaxRect(4, -8, 5, 0));
    // Setting the centre moves the rectangle without resizing it, so half of 1 by 8 lies on each
    // side of the origin.
    r.center(Vector2(0, 0));
    EXPECT_EQ(r.min(), Vector2(-0.5f, -4));
    EXPECT_EQ(r.max(), Vector2(0.5f, 4));
    EXPECT_EQ(r.size(), Vector2(1, 8));
}

// ---- Text -----------------------------------------------------------------------------------

TEST(Text, ToStringUsesTwoDecimals) {
    // Trailing zeros are kept, so whole numbers also show two decimals. Color32 is the exception:
    // its channels are bytes and print as integers.
    EXPECT_EQ(Vector2(1, 2).ToString(), "(1.00, 2.00)");
    EXPECT_EQ(Vector3(-1.5f, 0, 2.25f).ToString(), "(-1.50, 0.00, 2.25)");
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(Color::red.ToString(), "RGBA(1.00, 0.00, 0.00, 1.00)");
    EXPECT_EQ(Color32(255, 0, 7, 255).ToString(), "RGBA(255, 0, 7, 255)");
    EXPECT_EQ(Rect(1, 2, 3, 4).ToString(), "(x:1.00, y:2.00, width:3.00, height:4.00)");
}

}  // namespace
}  // namespace engine
