/*
 * Runs the click bounce as two chained scale tweens, the second started when the first completes.
 * Both are kept in one handle, so a new click can stop whichever is running.
 */
#include "UI/CustomButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {
engine::Tween ScaleTo(const engine::Ref<engine::Transform>& t, float scale) {
    return engine::Tweens::to([t] { return t ? t->localScale() : engine::Vec3{1, 1, 1}; },
                              [t](engine::Vec3 v) {
                                  if (t) t->setLocalScale(v);
                              },
                              engine::Vec3{scale, scale, scale}, CustomButton::kBounceSeconds)
        .setUpdate(true);
}
} // namespace

CustomButton::CustomButton() {
    onClick.addListener([this] { Bounce(); });
}

CustomButton::CustomButton(const CustomButton& other) : ComponentT<CustomButton, engine::Button>(other) {
    // The listener captures this, so the copy needs one bound to itself.
    onClick.addListener([this] { Bounce(); });
}

void CustomButton::Bounce() {
    engine::Ref<engine::Transform> t(&gameObject()->transform());
    engine::Ref<CustomButton> self(this);
    // Without this, two tweens would write the same scale. The getter reads the current scale, so
    // a click at 0.4 shrinks from 0.4 to 0 and then grows to 1.
    _bounce.kill();
    _bounce = ScaleTo(t, 0).onComplete([self, t] {
        if (self) self->_bounce = ScaleTo(t, 1);
    });
}
