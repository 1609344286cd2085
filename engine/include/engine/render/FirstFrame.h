#pragma once
// When the frames of a windowed run reach the screen, for the start-up benchmark. With
// ARCANEPAWS_FIRST_FRAME naming a file, the renderer writes there the steady clock in
// nanoseconds when the first frame was swapped and when the first frame that waited for no
// art was swapped, then every second the frames swapped so far and when the last one was:
//   first_frame_ns <n>
//   art_ready_ns <n>
//   frames <count>
//   last_frame_ns <n>
// The steady clock is CLOCK_MONOTONIC, so the launching process compares it with its own.
#include <cstdint>

namespace engine {

class FirstFrame {
  public:
    // After each swap: `artReady` is false while some sprite waited for its page.
    static void swapped(bool artReady);
    static std::int64_t frames();
    static bool done();
    // For tests: forget the marks (the next swap is a first one again).
    static void reset();
    static std::int64_t firstFrameNs();
    static std::int64_t artReadyNs();
};

} // namespace engine
