/*
 * Checks the engine's shared random generator: integer and float ranges, seeding, scoped state and
 * points in unit shapes. The draws come from one static stream, so a test that needs repeatable
 * values first seeds it with RandomScope or InitState, or places it with SeekToExtreme. The
 * statistical tests use fixed seeds, so a given generator passes or fails them the same way on
 * each run. Two helpers search the raw stream for the rare words that turn value() into exactly 0
 * or 1.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace engine {
namespace {

// value() uses the upper 24 bits of a word, so the low 8 bits are masked off and may be anything
// in a match.
constexpr uint32_t kTop24 = 0xFFFFFF00u;

// A generator state from seed 1 whose next raw word has its top 24 bits equal to `top`.
Random::State StateBeforeWord(uint32_t top) {
    Random::State probe(1);
    Random::State blockStart = probe;  // copied once per 624 words to keep the search cheap
    // No bound is set: a given 24-bit pattern turns up about once in 2^24 words, so the search may
    // read many millions of them.
    for (uint64_t sinceBlock = 0;; ++sinceBlock) {
        if (sinceBlock == 624) {
            blockStart = probe;
            sinceBlock = 0;
        }
        // Reading the word moves probe past it, so the match is rebuilt from the older copy. A hit
        // at sinceBlock 3 discards three words and leaves the fourth as the next one out.
        if ((static_cast<uint32_t>(probe()) & kTop24) == top) {
            blockStart.discard(sinceBlock);
            return blockStart;
        }
    }
}

// Positions the shared stream so that its next value() is exactly 0 or exactly 1.
void SeekToExtreme(bool one) {
    // Both searches run on the first call, whichever end is asked for; later calls just copy a
    // stored state.
    static const Random::State beforeOne = StateBeforeWord(kTop24);
    static const Random::State beforeZero = StateBeforeWord(0);
    Random::SetState(one ? beforeOne : beforeZero);
}

TEST(RandomRange, IntegerRangeExcludesMaxAndReachesEveryOtherValue) {
    struct Case {
        int min, max;
    };
    const std::vector<Case> cases = {{0, 10}, {-5, 5}, {7, 8}, {-3, -1}, {0, 2}};
    RandomScope scope(123);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // With the bounds asserted above, a set of max - min distinct values can have no gaps:
        // {-3, -1} must give exactly -3 and -2.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
    }
}

TEST(RandomRange, IntegerRangeEdges) {
    RandomScope scope(7);
    struct Case {
        int min, max, expected;
    };
    // An empty or reversed range gives back min rather than failing, even when max - min does not
    // fit in an int.
    for (const Case& c : std::vector<Case>{{5, 5, 5}, {5, 3, 5}, {INT_MAX, INT_MIN, INT_MAX}}) {
        EXPECT_EQ(Random::Range(c.min, c.max), c.expected);
    }
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 200; ++i) {
        // This span is 2^32 - 1, too wide for a signed subtraction; a wrapped span would show up
        // as values of one sign or out of range.
        const int v = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

// A span of 3 * 2^30 does not divide 2^32: folding raw words onto it without rejecting the
// remainder would make the lowest third of the range come up half the time.
TEST(RandomRange, LargeIntegerSpansAreUnbiased) {
    RandomScope scope(4242);
    constexpr int kMin = INT_MIN;
    constexpr int kMax = 1 << 30;          // INT_MIN + 3 * 2^30
    constexpr int kThirdEnd = -(1 << 30);  // INT_MIN + 2^30
    constexpr int kDraws = 6000;
    int lowThird = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int v = Random::Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        lowThird += v < kThirdEnd ? 1 : 0;
    }
    // At 6000 draws the standard deviation is about 0.006, so 0.04 leaves wide room for chance yet
    // still catches the biased share of 0.5.
    EXPECT_NEAR(double(lowThird) / kDraws, 1.0 / 3.0, 0.04);
}

TEST(RandomRange, FloatRangeStaysWithinEitherOrderOfBounds) {
    struct Case {
        float a, b;
    };
    // The pair of -FLT_MAX and FLT_MAX is here because b - a overflows to infinity, which the
    // isfinite check would catch.
    const std::vector<Case> cases = {
        {0.0f, 1.0f}, {1.0f, 0.0f},        {-2.5f, 7.25f},   {10.0f, -10.0f},
        {3.0f, 3.0f}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f},
    };
    RandomScope scope(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float lo = std::fmin(c.a, c.b);
        const float hi = std::fmax(c.a, c.b);
        for (int i = 0; i < 500; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(RandomRange, BothFloatEndsAreReachable) {
    struct Case {
        float a, b;
    };
    // With the bounds reversed, the top draw must still give the larger one. Plain a + (b - a) * t
    // would return -2.5 for {7.25, -2.5} at t = 1.
    const std::vector<Case> cases = {{0.0f, 1.0f}, {-2.5f, 7.25f}, {7.25f, -2.5f}, {0.1f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " .. " << c.b);
        const float lo = std::fmin(c.a, c.b);
        const float hi = std::fmax(c.a, c.b);
        SeekToExtreme(true);
        EXPECT_EQ(Random::Range(c.a, c.b), hi);
        SeekToExtreme(false);
        EXPECT_EQ(Random::Range(c.a, c.b), lo);
    }
    SeekToExtreme(true);
    EXPECT_EQ(Random::value(), 1.0f);
    SeekToExtreme(false);
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST(RandomSeed, SameSeedSameSequenceAcrossEveryDraw) {
    const auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::value());
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-3.0f, 3.0f));
            const Vector2 c = Random::insideUnitCircle();
            const Vector3 s = Random::insideUnitSphere();
            const Vector2 o = Random::onUnitCircle();
            out.insert(out.end(), {c.x, c.y, s.x, s.y, s.z, o.x, o.y});
        }
        return out;
    };
    RandomScope scope(2024);
    const auto first = draw();
    // The first run was seeded by RandomScope, so equality also shows that the scope and InitState
    // seed alike.
    Random::InitState(2024);
    EXPECT_EQ(draw(), first);
    Random::InitState(2025);
    EXPECT_NE(draw(), first);
}

// The raw stream of a seeded generator is fixed by its algorithm, so these numbers hold on every
// platform; a change here breaks replays and seeded level layouts.
TEST(RandomSeed, SeededValuesMatchTheRawGenerator) {
    // The expected integers are remainders added to min: 3499211612 mod 100 is 12, 581869302 mod
    // 100 is 2, and 10 + 3890346734 mod 10 is 14.
    RandomScope scope(5489);
    // The first three words for this seed are 3499211612, 581869302 and 3890346734.
    EXPECT_EQ(Random::Range(0, 100), 12);
    EXPECT_EQ(Random::Range(0, 100), 2);
    EXPECT_EQ(Random::Range(10, 20), 14);
    Random::InitState(5489);
    // The divisor is 2^24 - 1, the largest 24-bit value, which is why value() can reach exactly 1.
    EXPECT_EQ(Random::value(), static_cast<float>(3499211612u >> 8) / 16777215.0f);
}

TEST(RandomSeed, ScopeRestoresTheStateItFound) {
    Random::InitState(1);
    const float a1 = Random::value();
    const float a2 = Random::value();
    const float a3 = Random::value();

    Random::InitState(1);
    EXPECT_EQ(Random::value(), a1);
    {
        RandomScope outer(77);
        const float seeded = Random::value();
        {
            RandomScope inner(88);
            Random::value();
        }
        // Reseeding inside the scope must be undone as well: after the block the stream goes on
        // with a2, as if nothing had been drawn in it.
        Random::InitState(77);
        EXPECT_EQ(Random::value(), seeded);
    }
    EXPECT_EQ(Random::value(), a2);
    EXPECT_EQ(Random::value(), a3);
}

TEST(RandomShapes, PointsLieInsideOrOnTheirShapes) {
    RandomScope scope(31);
    bool quadrant[4] = {};
    for (int i = 0; i < 2000; ++i) {
        const Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        // The index has bit 0 for negative x and bit 1 for negative y, so (-0.3, 0.4) marks
        // quadrant 1.
        quadrant[(c.x < 0 ? 1 : 0) + (c.y < 0 ? 2 : 0)] = true;

        const Vector3 s = Random::insideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);

        const Vector2 o = Random::onUnitCircle();
        ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(quadrant[0] && quadrant[1] && quadrant[2] && quadrant[3]);
}

}  // namespace
}  // namespace engine
