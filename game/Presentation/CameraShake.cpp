#include "Presentation/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace {
// Two unrelated frequencies (radians per second) so the view wobbles rather than slides;
// no random numbers, so a seeded run stays the same.
constexpr float kWobbleX = 71.0f;
constexpr float kWobbleY = 53.0f;
} // namespace

CameraShake* CameraShake::Main() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->getComponent<CameraShake>() : nullptr;
}

void CameraShake::Shake(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength <= 0) return;
    // A weaker blow during a stronger shake changes nothing.
    if (_left > 0 && strength < _strength * (_left / kSeconds)) return;
    _strength = strength;
    _left = kSeconds;
}

engine::Vec2 CameraShake::OffsetAt(float elapsed, float strength) {
    if (elapsed >= kSeconds || elapsed < 0) return {};
    float fade = 1 - elapsed / kSeconds;
    float size = kAmplitude * strength * fade * fade;
    return {size * std::sin(elapsed * kWobbleX), size * std::cos(elapsed * kWobbleY)};
}

void CameraShake::Update() {
    if (_left <= 0) return;
    _left -= engine::Time::deltaTime();
    if (_left <= 0) {
        _left = 0;
        Write({});
        return;
    }
    Write(OffsetAt(kSeconds - _left, _strength));
}

void CameraShake::OnDisable() {
    _left = 0;
    Write({});
}

void CameraShake::Write(engine::Vec2 offset) {
    if (engine::Camera* camera = getComponent<engine::Camera>()) camera->shakeOffset = offset;
}
