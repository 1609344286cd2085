/*
 * Checks that normalizing a zero vector gives zero instead of dividing by zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

TEST(Math, NormalizedOfZeroIsZero) {
    EXPECT_EQ(engine::Vec2{}.normalized(), engine::Vec2{});
    EXPECT_NEAR(engine::Vec2(3, 4).normalized().magnitude(), 1.0f, 1e-6f);
}
