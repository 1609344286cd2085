/*
 * Tracks pointer presses and hovering, derives one state from them and from whether interaction is
 * allowed, and tints a target graphic to match. Pointer callbacks set the flags and call
 * refreshState(), which applies the state's color at once or through a tween. Awake() falls back
 * to a graphic on the same object when none is assigned. Button adds a click callback that obeys
 * the same interaction rule.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

// The pointer flags and the tween are left out, so a copy does not take over a press or fade in
// progress.
Selectable::Selectable(const Selectable& other)
    : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), IPointerEnterHandler(other),
      IPointerExitHandler(other), transition(other.transition), colors(other.colors),
      targetGraphic(other.targetGraphic), _interactable(other._interactable) {}

void Selectable::setInteractable(bool on) {
    if (_interactable == on) return;
    _interactable = on;
    refreshState(false);
}

bool Selectable::isInteractable() const {
    return _interactable && CanvasGroup::interactableFor(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!isInteractable()) return State::Disabled;
    // Leaving while the pointer is held shows Normal; coming back before the release shows Pressed
    // again.
    if (_pointerDown && _pointerInside) return State::Pressed;
    if (_pointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::refreshState(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    Color target;
    switch (currentState()) {
    case State::Normal:
        target = colors.normal;
        break;
    case State::Highlighted:
        target = colors.highlighted;
        break;
    case State::Pressed:
        target = colors.pressed;
        break;
    case State::Disabled:
        target = colors.disabled;
        break;
    }
    // Stops the earlier fade first, or both would write the tint.
    _tintTween.kill();
    if (instant || colors.fadeDuration <= 0 || !isActiveAndEnabled()) {
        g->setTint(target);
        return;
    }
    Ref<Graphic> ref(g);
    _tintTween = Tweens::to([ref] { return ref ? ref->tint() : Color::white(); },
                            [ref](Color c) {
                                if (ref) ref->setTint(c);
                            },
                            target, colors.fadeDuration)
                     .setUnscaled(true)
                     .setEase(Ease::Linear)
                     .setTarget(this);
}

void Selectable::OnPointerDown(PointerEventData&) {
    _pointerDown = true;
    refreshState(false);
}
void Selectable::OnPointerUp(PointerEventData&) {
    _pointerDown = false;
    refreshState(false);
}
void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    refreshState(false);
}
void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    refreshState(false);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = getComponent<Graphic>();
}

void Selectable::OnEnable() {
    refreshState(true);
}

void Selectable::OnDisable() {
    // Without this reset, a press or hover from before the disable would still color the graphic
    // in the next OnEnable().
    _pointerDown = _pointerInside = false;
    _tintTween.kill();
    Tweens::kill(this);
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->setTint(colors.normal);
}

void Button::OnPointerClick(PointerEventData&) {
    press();
}

void Button::press() {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

} // namespace engine
