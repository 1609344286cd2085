/*
 * Animates a button's press and plays its click sound. The pointer handlers only set a flag, start
 * a routine or play a sound; the routine runs the press tween, waits for the flag to clear and
 * then runs the release tween. OnDisable can cut this short at any point.
 */
#include "UI/ButtonSfxTarget.h"

#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"

namespace UI {

// Leaves out the tweens, the routine handle and the pressed flag, so a copy made during a press
// does not share the running animation.
ButtonSfxTarget::ButtonSfxTarget(const ButtonSfxTarget& other)
    : ComponentT<ButtonSfxTarget>(other),
      PopAniOn(other.PopAniOn),
      SoundOn(other.SoundOn),
      type(other.type),
      scaleVal(other.scaleVal),
      button(other.button),
      popAniTarget(other.popAniTarget),
      _originalScale(other._originalScale) {}

void ButtonSfxTarget::Awake() {
    // A document's "sfx" already gave the button its target: a second one listed among the
    // node's components stays quiet and still, so a click never sounds or springs twice.
    if (gameObject()->getComponent<ButtonSfxTarget>() != this) SoundOn = PopAniOn = false;
    button = gameObject()->getComponent<engine::Button>();
    if (!popAniTarget) popAniTarget = &gameObject()->transform();
    _originalScale = popAniTarget->localScale();
}

// The flag is set before the checks, but the animation needs an interactable button. A click is
// less strict: without a button component it still sounds.
void ButtonSfxTarget::OnPointerDown(engine::PointerEventData&) {
    _buttonPressed = true;
    engine::Button* b = button.get();
    if (!b || !b->isInteractable() || !popAniTarget || !PopAniOn) return;
    // Two routines at once would both drive the scale, so the earlier one is stopped first.
    if (_playButtonAniCo) StopCoroutine(_playButtonAniCo);
    _playButtonAniCo = StartCoroutine(PlayButtonAni());
}

// The release is not started here: PlayButtonAni polls this flag and springs back by itself.
void ButtonSfxTarget::OnPointerUp(engine::PointerEventData&) {
    _buttonPressed = false;
}

void ButtonSfxTarget::OnPointerClick(engine::PointerEventData&) {
    engine::Button* b = button.get();
    if (!SoundOn || (b && !b->isInteractable())) return;
    SoundManager::PlaySfx(type == BUTTON_SFX_TYPE::Close ? Sfx::Close : Sfx::Tap);
}

engine::Tween ButtonSfxTarget::ScaleTo(float scale, float seconds) {
    // The lambdas hold their own copy of the reference and test it at each use, so they do not
    // depend on this component.
    engine::Ref<engine::Transform> target = popAniTarget;
    return engine::Tweens::to([target] { return target ? target->localScale() : engine::Vec3{1, 1, 1}; },
                              [target](engine::Vec3 v) {
                                  if (target) target->setLocalScale(v);
                              },
                              engine::Vec3{scale, scale, scale}, seconds)
        .setUpdate(true);
}

// tweenScaleDown is the tween of the press; with the default scaleVal of 1.1 it enlarges the
// target.
engine::Routine ButtonSfxTarget::PlayButtonAni() {
    tweenScaleDown.kill(true);
    tweenScaleDown = ScaleTo(scaleVal, kPressSeconds).setEase(engine::Ease::InOutQuad);
    // A quick tap still gets the whole growth: let go after 0.05 s, it grows until 0.11 s and then
    // takes 0.21 s to return, about 0.32 s in all.
    co_await engine::WaitWhile([this] { return tweenScaleDown.isActive(); });
    co_await engine::WaitWhile([this] { return _buttonPressed; });
    tweenScaleUP.kill(true);
    tweenScaleUP = ScaleTo(1, kReleaseSeconds).setEase(engine::Ease::OutExpo, kReleaseOvershoot);
    co_await engine::WaitWhile([this] { return tweenScaleUP.isActive(); });
    _playButtonAniCo = {};
}

void ButtonSfxTarget::OnDisable() {
    tweenScaleDown.kill(true);
    tweenScaleUP.kill(true);
    if (_playButtonAniCo) StopCoroutine(_playButtonAniCo);
    _playButtonAniCo = {};
    _buttonPressed = false;
    // Comes after the tweens and the routine are ended, so that neither overwrites the restored
    // scale.
    if (engine::Transform* target = popAniTarget.get()) target->setLocalScale(_originalScale);
}

} // namespace UI
