#pragma once
// The one seedable random generator of the game. Same seed, same sequence, on every
// platform (no std:: distributions, whose output differs between libraries).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
  public:
    static void seed(std::uint64_t seed);
    static std::uint64_t nextU64();
    // Both ends included.
    static float range(float minInclusive, float maxInclusive);
    // Upper end excluded; returns min when max <= min.
    static int range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1].
    static float value();
    static Vec2 insideUnitCircle();
};

} // namespace engine
