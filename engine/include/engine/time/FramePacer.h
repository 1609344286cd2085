#pragma once
// How long the windowed loop rests after a frame. Two clocks can pace a frame: our own
// deadline (the target frame rate) and a display swap that waits for the vertical blank.
// Pacing by both beats them against each other: the rest after a swap that already waited
// lands past the next blank, and the swap then waits a whole blank more (a 60 Hz display
// shows 30 to 40 frames a second while the core idles). So the swap alone paces when it
// evidently blocks; otherwise the loop sleeps to the deadline, waking a little early and
// yielding the last moment away, since a sleep may overshoot by a timer tick.
namespace engine {

class FramePacer {
  public:
    // Under this much time left, the loop yields rather than sleeps.
    static constexpr double kYieldMargin = 0.0005;

    // Seconds to sleep now: `untilDeadline` is the time left to the frame's deadline,
    // `frameSeconds` what the frame took (the swap included), `period` the target frame
    // time, `swapWaitsForDisplay` whether the swap was asked to wait for the blank. A swap
    // that returned in under half a period did not wait, so the deadline paces then.
    static double sleepSeconds(double untilDeadline, double frameSeconds, double period, bool swapWaitsForDisplay);
    // Whether the loop should yield once more before the next frame.
    static bool keepYielding(double untilDeadline) { return untilDeadline > 0; }

    // The platform says whether its swap waits for the display.
    static void setSwapWaitsForDisplay(bool waits);
    static bool swapWaitsForDisplay();
};

} // namespace engine
