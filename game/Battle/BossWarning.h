#pragma once
// The banner that warns of a boss a few seconds before it arrives: it pulses across the
// middle of the HUD with the warning sound, then hides. It runs on game time, so a pause
// holds it where it is. The HUD document builds it hidden but awake, so it is known at once.
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

class BossWarning : public engine::ComponentT<BossWarning> {
  public:
    static inline BossWarning* instance = nullptr;
    static constexpr float kPulsesPerSecond = 2.5f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Shows the banner for `seconds` and plays the warning.
    void Show(float seconds);
    bool IsShowing() const;

  private:
    float _left = 0;
    float _age = 0;
};
