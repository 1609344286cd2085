/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle
 * rectangle. A press or drag becomes a fraction of the track, then a value. Pointer input, the
 * setters and enabling all end in set(), which clamps, stores, moves the visuals and notifies
 * listeners last, so they see the finished state.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::clampValue(float v) const {
    // The limits may be given in either order, for a slider that counts down.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    v = clampValue(v);
    // Compared after clamping, so dragging on past an end that is already reached notifies nobody.
    bool changed = v != _value;
    _value = v;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(v);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // With swapped limits both differences are negative and the fraction still holds: min 10, max
    // 0, value 4 gives -6 / -10 = 0.6.
    return math::clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float n) {
    setValue(minValue + (maxValue - minValue) * math::clamp01(n));
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    auto along = [axis](float v, Vec2 base) {
        if (axis == 0)
            base.x = v;
        else
            base.y = v;
        return base;
    };
    if (RectTransform* fill = fillRect.get()) {
        // A reversed fill grows from the far end: n = 0.25 covers 0.75 to 1.
        Vec2 mn = along(reverse ? 1 - n : 0, {0, 0});
        Vec2 mx = along(reverse ? 1 : n, {1, 1});
        fill->setAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        float p = reverse ? 1 - n : n;
        handle->setAnchors(along(p, {0, 0}), along(p, {1, 1}));
    }
}

void Slider::valueFromPointer(Vec2 point) {
    RectTransform* area = nullptr;
    // The handle's parent serves as the track, because the handle itself moves with the value. The
    // fill's parent comes next, then the slider's own rectangle.
    if (RectTransform* h = handleRect.get())
        area = h->gameObject()->transform().parent()->gameObject()->getComponent<RectTransform>();
    if (!area)
        if (RectTransform* f = fillRect.get())
            area = f->gameObject()->transform().parent()->gameObject()->getComponent<RectTransform>();
    if (!area) area = getComponent<RectTransform>();
    if (!area) return;
    UIRect r = area->rect();
    Vec2 local = area->canvasToLocal(point);
    int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    float n = axis == 0 ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                        : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isInteractable()) valueFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isInteractable()) valueFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    set(_value, false);
}

} // namespace engine
