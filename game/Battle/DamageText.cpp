#include "Battle/DamageText.h"

#include <string>

#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

std::string DamageText::DamageLabel(float damage, bool isDecimal) {
    return engine::formatText(isDecimal ? "{0:0.0}" : "{0:0}", damage);
}

void DamageText::SetDamage(float damage, bool isCritical, bool isDecimal) {
    if (engine::Text* label = _tmpDamage.get()) {
        label->text = DamageLabel(damage, isDecimal);
        label->color = isCritical ? Constant::COLOR_CRITICAL : engine::Color::white();
        label->outlineColor = isCritical ? kCriticalOutline : kOutline;
    }
    _isCritical = isCritical;
    isActive = true;
}

// The pool's first activation of a new copy carries no value and starts nothing.
void DamageText::OnEnable() {
    if (!isActive) return;
    FollowWorldPosition();
    engine::Ref<DamageText> self(this);
    engine::Tweens::to([self] { return self ? self->_worldPosition.y : 0.0f; },
                       [self](float y) {
                           if (self) self->_worldPosition.y = y;
                       },
                       _worldPosition.y + kRise, kRiseSeconds)
        .setTarget(this);
    StartSwell();
}

// Ordinary: a slow swell to 1.2 and a shrink. Critical: the same two tweens from a larger
// start, the first overshooting early (the pop) before it settles at its peak.
void DamageText::StartSwell() {
    engine::Ref<engine::Transform> t(transform());
    auto getScale = [t] { return t ? t->localScale() : engine::Vec3{}; };
    auto setScale = [t](engine::Vec3 s) {
        if (t) t->setLocalScale(s);
    };
    const float peak = _isCritical ? kCriticalPeakScale : 1.2f;
    const float end = _isCritical ? 0.9f : 0.6f;
    if (_isCritical) transform()->setLocalScale({kCriticalStartScale, kCriticalStartScale, kCriticalStartScale});
    engine::Tween swell = engine::Tweens::to(getScale, setScale, engine::Vec3{peak, peak, peak}, 0.7f);
    if (_isCritical)
        swell.setEase(engine::Ease::OutBack, kCriticalOvershoot);
    else
        swell.setEase(engine::Ease::Linear);
    swell.setTarget(this).onComplete([this, getScale, setScale, end] {
        engine::Tweens::to(getScale, setScale, engine::Vec3{end, end, end}, 0.3f)
            .setEase(engine::Ease::Linear)
            .setTarget(this);
    });
}

void DamageText::OnDisable() {
    engine::Tweens::kill(this);
    transform()->setLocalScale(Constant::VEC3DOT8);
    isActive = false;
    _isCritical = false;
}

void DamageText::LateUpdate() {
    FollowWorldPosition();
}

// The canvas and the camera share the 1080x1920 layout, so the battlefield point maps
// straight onto the full-canvas parent.
void DamageText::FollowWorldPosition() {
    engine::Camera* camera = engine::Camera::main();
    if (!_rect) _rect = getComponent<engine::RectTransform>();
    engine::RectTransform* rect = _rect.get();
    if (!camera || !rect) return;
    rect->moveTo(camera->worldToLayout(_worldPosition.xy()));
}
