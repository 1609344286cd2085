/*
 * Counts a warning down on game time and pulses the banner's opacity until it runs out. Show sets
 * both timers and activates the object, Update advances them and deactivates it at the end.
 */
#include "Battle/BossWarning.h"

#include <cmath>

#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"

void BossWarning::Awake() {
    instance = this;
}

void BossWarning::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void BossWarning::Show(float seconds) {
    _left = seconds;
    // A second Show during a warning restarts the countdown and the pulse instead of adding to
    // them.
    _age = 0;
    gameObject()->setActive(seconds > 0);
    SoundManager::PlaySfx(Sfx::BossWarning);
}

bool BossWarning::IsShowing() const {
    return gameObject()->activeSelf();
}

void BossWarning::Update() {
    const float dt = engine::Time::deltaTime();
    _age += dt;
    _left -= dt;
    if (_left <= 0) {
        gameObject()->setActive(false);
        return;
    }
    // Pulses just under full strength; the last quarter second fades it away.
    const float pulse = 0.85f + 0.15f * std::cos(_age * kPulsesPerSecond * 6.2831853f);
    // The pulse swings between 0.7 and 1.0. With 0.1 s left the fade factor is 0.4, so the opacity
    // lies between 0.28 and 0.4.
    if (engine::CanvasGroup* group = getComponent<engine::CanvasGroup>())
        group->alpha = pulse * std::fmin(1.0f, _left * 4);
}
