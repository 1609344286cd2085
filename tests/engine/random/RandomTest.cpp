/*
 * Pins down the random generator's contract: repeatable sequences, range limits and even spread.
 * The generator is one shared static state, so the tests seed it before drawing and the results do
 * not depend on test order. Float ranges include both ends, while integer ranges leave out the
 * upper one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/random/Random.h"

using engine::Random;

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<std::uint64_t> out;
        for (int i = 0; i < 32; ++i)
            out.push_back(Random::nextU64());
        out.push_back(std::uint64_t(Random::range(0, 1000)));
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(1), draw(2)); // neighbouring seeds start far apart
    EXPECT_NE(draw(0), draw(1));
}

TEST(Random, FloatRangeStaysWithinBothEndsAndReachesNearThem) {
    struct Case {
        float lo, hi;
    };
    const Case cases[] = {{0, 1}, {-13, 13}, {2.5f, 2.75f}, {-1.19158386e-07f, 1.69044498e-07f}};
    Random::seed(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hi);
        // Starting from the opposite ends lets the first draw replace both values.
        float seenLo = c.hi, seenHi = c.lo;
        for (int i = 0; i < 200000; ++i) {
            float v = Random::range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        float span = c.hi - c.lo;
        // With 200000 even draws the nearest one lies about 1/200000 of the span from an end, so
        // 1e-4 leaves a margin of some twenty times.
        EXPECT_LT(seenLo - c.lo, span * 1e-4f);
        EXPECT_LT(c.hi - seenHi, span * 1e-4f);
    }
    EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}

TEST(Random, FloatRangeMeetsItsEndsExactlyWhenTheDrawDoes) {
    // Seeds found by search whose first draw is the largest, respectively the smallest, of all.
    const std::uint64_t drawsOne = 12191409, drawsZero = 8727627;
    const float lo = -1.19158386e-07f, hi = 1.69044498e-07f;
    Random::seed(drawsOne);
    EXPECT_EQ(Random::value(), 1.0f);
    Random::seed(drawsOne);
    // The result must be held to hi after the arithmetic, since rounding alone can carry it
    // beyond. Reseeding before each check replays the same first draw.
    EXPECT_EQ(Random::range(lo, hi), hi); // lo + (hi - lo) rounds past hi here
    Random::seed(drawsOne);
    EXPECT_EQ(Random::range(-13.0f, 13.0f), 13.0f);
    Random::seed(drawsZero);
    EXPECT_EQ(Random::value(), 0.0f);
    Random::seed(drawsZero);
    EXPECT_EQ(Random::range(lo, hi), lo);
}

TEST(Random, IntRangeExcludesTheUpperEnd) {
    Random::seed(3);
    std::vector<int> counts(5, 0);
    for (int i = 0; i < 50000; ++i) {
        int v = Random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts -2..2 to the indexes 0..4. An even spread puts about 10000 of the 50000 draws in
        // each.
        ++counts[std::size_t(v + 2)];
    }
    for (int n : counts)
        EXPECT_GT(n, 9000); // every value of the range comes up, about evenly
    // An empty or reversed range gives its lower bound instead of failing.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 2), 5);
    // This span is 2^32 - 1, which does not fit in an int, so the width has to be computed in a
    // wider or unsigned type.
    int wide = Random::range(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, InsideUnitCircleStaysWithinRadiusOne) {
    Random::seed(5);
    float furthest = 0;
    // Reaching beyond 0.9 on all four sides shows that no half of the circle is left out; the
    // radius check alone would pass for a single direction.
    bool left = false, right = false, up = false, down = false;
    for (int i = 0; i < 200000; ++i) {
        engine::Vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.sqrMagnitude(), 1.0f) << p.x << ", " << p.y;
        furthest = std::max(furthest, p.magnitude());
        left |= p.x < -0.9f;
        right |= p.x > 0.9f;
        up |= p.y > 0.9f;
        down |= p.y < -0.9f;
    }
    EXPECT_GT(furthest, 0.999f);
    EXPECT_TRUE(left && right && up && down);
}
