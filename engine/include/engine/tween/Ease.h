#pragma once
// Easing curves (Robert Penner's equations). Each maps a progress in [0, 1] to an eased
// progress that starts at 0 and ends at 1; the Back curves overshoot on the way.

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

// The ease a new tween gets when none is set.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back curves overshoot when no overshoot is given (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

// `overshoot` only shapes the Back curves; the others ignore it.
float evaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

} // namespace engine
