#pragma once
// A short shake of the battle camera on a heavy blow to the hero. It moves the view only: the
// camera's follow target and the hero stay where they are, and the offset decays to exactly
// nothing. It runs on game time, so a frozen game (a level-up choice, the pause) holds it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

class CameraShake : public engine::ComponentT<CameraShake> {
  public:
    static constexpr float kSeconds = 0.28f;
    // World units at full strength: a few pixels of a phone screen, never a lurch.
    static constexpr float kAmplitude = 0.22f;

    // The shake on the main camera, or null when it has none.
    static CameraShake* Main();

    // strength 0..1; a stronger blow during a shake restarts it at the stronger strength.
    void Shake(float strength);
    bool IsShaking() const { return _left > 0; }
    // The view's offset `elapsed` seconds into a shake of `strength`; 0 from kSeconds on.
    static engine::Vec2 OffsetAt(float elapsed, float strength);

    void Update() override;
    void OnDisable() override;

  private:
    void Write(engine::Vec2 offset);
    float _left = 0;
    float _strength = 0;
};
