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

// How long the main thread waits, once, for a stand-in's file work (on its worker thread) that
// has fallen due, before it looks again a frame later. Short in the game, so a stalled network
// folder never freezes a frame for long; tests on a loaded machine set it long, so that an
// answer comes in the frame it is due in, as the deterministic headless runs expect.
void setServiceWorkSettleSeconds(double seconds);
double serviceWorkSettleSeconds();

} // namespace engine
