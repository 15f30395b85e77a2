/*
 * Checks the easing curves by number and their lookup by name. One test pins each curve at t = 0,
 * 0.5 and 1, and another samples between those points and compares the curves of a family with
 * each other, so a wrong shape that still hits the pinned values is caught. The last sends every
 * ease through its name and back, then tries an unknown name.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(TweenEase, KnownValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The number is the value at t = 0.5: InCubic gives 0.5 cubed = 0.125 and OutCubic gives 1 -
    // 0.125 = 0.875. Back and Elastic overshoot, so their values may lie below 0 or above 1.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.5f},       {Ease::InSine, 0.2928932f},    {Ease::OutSine, 0.7071068f},
        {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
        {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.1339746f},    {Ease::OutCirc, 0.8660254f},
        {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.mid, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
    }
}

// Each family's out curve is its in curve turned round, and (apart from Back and Elastic, whose
// in-out forms use their own constants) its in-out curve is the in curve at double speed.
TEST(TweenEase, FamiliesAreConsistentAcrossTheCurve) {
    struct Family {
        Ease in, out, inOut;
        bool inOutFromIn;
    };
    const std::vector<Family> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(EaseName(f.in));
        // Samples 0.05, 0.15 and so on up to 0.95, which keeps clear of the three points pinned
        // above.
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-4f) << t;
            if (f.inOutFromIn && t < 0.5f) {
                // For InOutQuad at t = 0.25 both sides are 0.125: InQuad(0.5) is 0.25, halved.
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-4f) << t;
            }
            EXPECT_NEAR(Evaluate(f.inOut, 1.0f - t), 1.0f - Evaluate(f.inOut, t), 1e-4f) << t;
        }
    }
}

TEST(TweenEase, NamesAreFoundIgnoringCaseAndUnknownNamesFallBack) {
    // Walks the numeric values from 0 to InOutBounce, so an ease added after InOutBounce is not
    // covered until this bound moves.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    }
    EXPECT_EQ(EaseFromName("OUTQUAD"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("inoutback"), Ease::InOutBack);

    // Opened after the valid lookups, so the one warning counted belongs to the unknown name.
    LogCapture log;
    EXPECT_EQ(EaseFromName("wobbly"), kDefaultEase);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("wobbly"));
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace engine
