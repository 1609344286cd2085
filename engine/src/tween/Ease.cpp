/*
 * Turns progress from 0 to 1 into an eased fraction that starts at 0 and ends at 1, though the
 * Back curves leave that range on the way. evaluateEase picks the formula and hands two of the
 * two-sided curves to helpers; only the Back cases use overshoot.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {
namespace {
constexpr float HalfPi = math::Pi * 0.5f;

float inOutBack(float t, float s) {
    // Penner widens the overshoot for the two-sided curve so each half looks like the one-sided one.
    s *= 1.525f;
    // Doubling t gives each half a unit range, and the second is then shifted to -1..0. Both
    // formulas meet at 0.5 in the middle.
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float inOutExpo(float t) {
    // Without the pin, the first half would give about 0.0005 at 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
    return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
}
} // namespace

float evaluateEase(Ease ease, float t, float overshoot) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4 * t * t * t;
        float u = 2 * t - 2;
        return 0.5f * u * u * u + 1;
    }
    case Ease::InSine:
        return 1 - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(math::Pi * t) - 1);
    // The exponential curves are pinned at their ends: 2^-10 is not quite 0.
    case Ease::InExpo:
        return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
        return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return inOutExpo(t);
    // With an overshoot of 1, a t of 0.25 gives 0.0625 * (0.5 - 1), about -0.03: the value dips
    // below its start first.
    case Ease::InBack:
        return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack: {
        float u = t - 1;
        return u * u * ((overshoot + 1) * u + overshoot) + 1;
    }
    case Ease::InOutBack:
        return inOutBack(t, overshoot);
    }
    return t;
}

} // namespace engine
