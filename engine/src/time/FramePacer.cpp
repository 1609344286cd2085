/*
 * Works out how long the loop may sleep before its next frame, leaving a margin for yielding.
 */
#include "engine/time/FramePacer.h"

namespace engine {

namespace {
bool g_swapWaits = false;
}

double FramePacer::sleepSeconds(double untilDeadline, double frameSeconds, double period, bool swapWaitsForDisplay) {
    if (untilDeadline <= 0) return 0;
    // At 60 fps, a frame of about 8.4 ms or more skips the sleep and leaves the waiting to the
    // swap.
    if (swapWaitsForDisplay && period > 0 && frameSeconds >= period / 2) return 0;
    double sleep = untilDeadline - kYieldMargin;
    return sleep > 0 ? sleep : 0;
}

void FramePacer::setSwapWaitsForDisplay(bool waits) {
    g_swapWaits = waits;
}

bool FramePacer::swapWaitsForDisplay() {
    return g_swapWaits;
}

} // namespace engine
