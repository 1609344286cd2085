#include "engine/random/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// xoshiro128** would do as well; splitmix64 feeding xorshift64* keeps it tiny and portable.
std::uint64_t g_state = 0x9E3779B97F4A7C15ull;
} // namespace

void Random::seed(std::uint64_t seed) {
    // Splitmix so that small seeds (0, 1, 2) still start far apart.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    g_state = (z ^ (z >> 31)) | 1;
}

std::uint64_t Random::nextU64() {
    g_state ^= g_state >> 12;
    g_state ^= g_state << 25;
    g_state ^= g_state >> 27;
    return g_state * 0x2545F4914F6CDD1Dull;
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
    return float(nextU64() >> 40) / float((1u << 24) - 1);
}

float Random::range(float minInclusive, float maxInclusive) {
    float v = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding of the span can carry the top draw one step past the far end.
    float lo = std::min(minInclusive, maxInclusive), hi = std::max(minInclusive, maxInclusive);
    return math::clamp(v, lo, hi);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - minInclusive);
    return int(std::int64_t(minInclusive) + std::int64_t(nextU64() % span));
}

Vec2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * math::Pi;
    float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace engine
