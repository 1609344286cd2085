#include <gtest/gtest.h>

#include "engine/time/FramePacer.h"

namespace {

using engine::FramePacer;

constexpr double kPeriod = 1.0 / 60;

struct PacerCase {
    const char* what;
    double untilDeadline, frameSeconds;
    bool swapWaits;
    double sleep;
};

// The swap paces only when it evidently waited; the deadline otherwise, woken early by the
// yield margin; a late frame never rests.
TEST(FramePacerTest, SleepsOnlyForWhatNoOtherClockWaits) {
    const PacerCase cases[] = {
        {"no vsync: sleep to the deadline, less the margin", 0.010, 0.006, false, 0.010 - FramePacer::kYieldMargin},
        {"vsync swap that blocked: the display paces", 0.002, 0.015, true, 0},
        {"vsync asked but the swap returned at once", 0.012, 0.004, true, 0.012 - FramePacer::kYieldMargin},
        {"late frame", -0.003, 0.020, false, 0},
        {"inside the margin: yield only", FramePacer::kYieldMargin / 2, 0.016, false, 0},
    };
    for (const PacerCase& c : cases)
        EXPECT_NEAR(FramePacer::sleepSeconds(c.untilDeadline, c.frameSeconds, kPeriod, c.swapWaits), c.sleep, 1e-12)
            << c.what;
    EXPECT_TRUE(FramePacer::keepYielding(0.0001));
    EXPECT_FALSE(FramePacer::keepYielding(0));
}

} // namespace
