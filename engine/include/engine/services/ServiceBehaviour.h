#pragma once
// How a service stand-in behaves like the real thing on a phone: every answer comes later,
// on the main thread, and some answers are failures. Delays run on unscaled time, so they
// go on while the game is paused and are exact frame counts in headless runs. Failures are
// drawn from the stand-in's own generator, never the game's, so service noise cannot change
// a battle.
#include <cstdint>

namespace engine {

struct ServiceBehaviour {
    double delaySeconds = 0.1;
    // 0 never fails, 1 always fails.
    double failureRate = 0;
    std::uint64_t seed = 1;
};

} // namespace engine
