/*
 * Scrolls a content rectangle inside a view by dragging, with inertia and an elastic, clamped or
 * unrestricted edge. Pointer events record where a drag began and move the content from there;
 * LateUpdate() measures velocity during the drag and afterwards uses it to glide or spring back.
 * bounds() expresses content and view in the view's local space, and calculateOffset() turns them
 * into the correction that edge handling rests on. bounds() needs both content and a view, so its
 * callers check for them first.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Dampens an overshoot so that it approaches the view size but does not pass it: 100 past the edge
// of a 400 unit view becomes about 48.
float rubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return over;
    float sign = over < 0 ? -1.0f : 1.0f;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// Critically damped spring towards a target (the usual smooth-damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step went past the target; it then lands exactly there with zero velocity, so
    // the spring does not swing back. The division needs dt above zero, which LateUpdate()
    // ensures.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

void ScrollRect::bounds(Vec2 shift, Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const {
    RectTransform* v = view();
    RectTransform* c = content.get();
    UIRect vr = v->rect();
    vMin = vr.min();
    vMax = vr.max();
    Vec2 corners[4];
    c->getWorldCorners(corners);
    cMin = cMax = v->canvasToLocal(corners[0]);
    for (Vec2 p : corners) {
        Vec2 l = v->canvasToLocal(p);
        cMin = {std::min(cMin.x, l.x), std::min(cMin.y, l.y)};
        cMax = {std::max(cMax.x, l.x), std::max(cMax.y, l.y)};
    }
    cMin += shift;
    cMax += shift;
    // Content smaller than the view is treated as filling it, placed by its pivot, so a short
    // list stays at its top (or left) instead of floating freely.
    Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = (axisOf(vMax, a) - axisOf(vMin, a)) - (axisOf(cMax, a) - axisOf(cMin, a));
        if (excess <= 0) continue;
        float p = axisOf(pivot, a);
        // With a view 300 high, content 100 high and pivot y 1, all 200 of the excess goes below,
        // so the top edge stays put.
        axisOf(cMin, a) -= excess * p;
        axisOf(cMax, a) += excess * (1 - p);
    }
}

Vec2 ScrollRect::calculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || !content || !view()) return offset;
    Vec2 cMin, cMax, vMin, vMax;
    bounds(delta, cMin, cMax, vMin, vMax);
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        // After the padding in bounds() the content is at least as long as the view, so a gap
        // opens at one end only. A content minimum 30 above the view's gives -30.
        if (axisOf(cMin, a) > axisOf(vMin, a))
            axisOf(offset, a) = axisOf(vMin, a) - axisOf(cMin, a);
        else if (axisOf(cMax, a) < axisOf(vMax, a))
            axisOf(offset, a) = axisOf(vMax, a) - axisOf(cMax, a);
    }
    return offset;
}

void ScrollRect::setContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    Vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Skipped when unchanged, because setting the position runs a layout.
    if (position != current) c->setAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // A new press stops a glide even if it never becomes a drag.
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !view()) return;
    // From where the finger came down, so the content stays under it across the threshold.
    _pointerStart = view()->canvasToLocal(e.pressPosition);
    _contentStart = content->anchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!_dragging || !content) return;
    Vec2 position = _contentStart + (view()->canvasToLocal(e.position) - _pointerStart);
    Vec2 offset = calculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        UIRect vr = view()->rect();
        // The offset has already put the content back at the edge; this restores a damped part of
        // the overshoot. Dragging 100 past a 400 wide view gives offset -100 and leaves about 48.
        if (offset.x != 0) position.x -= rubberDelta(offset.x, vr.width);
        if (offset.y != 0) position.y -= rubberDelta(offset.y, vr.height);
    }
    setContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content || !view()) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = calculateOffset({});
    if (!_dragging && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = axisOf(velocity, a);
            if (movementType == MovementType::Elastic && axisOf(offset, a) != 0) {
                float p = axisOf(position, a);
                axisOf(position, a) = smoothDamp(p, p + axisOf(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, so 0.25 leaves half
                // after 0.5 seconds, whatever the frame rate.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                axisOf(position, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += calculateOffset(position - content->anchoredPosition());
        setContentPosition(position);
    }
    Vec2 now = content->anchoredPosition();
    if (_dragging && inertia) {
        Vec2 fresh = (now - _prevPosition) / dt;
        // Blends towards the newest speed by dt * 10, 20% for a 0.02 second frame, so one jerky
        // frame does not decide the release speed.
        velocity = velocity + (fresh - velocity) * std::min(1.0f, dt * 10);
    }
    // Updated outside drags too, so a new drag does not count earlier movement as its own speed.
    _prevPosition = now;
}

void ScrollRect::OnDisable() {
    _dragging = false;
    velocity = {};
}

float ScrollRect::normalized(int axis) const {
    if (!content || !view()) return 0;
    Vec2 cMin, cMax, vMin, vMax;
    bounds({}, cMin, cMax, vMin, vMax);
    float hidden = (axisOf(cMax, axis) - axisOf(cMin, axis)) - (axisOf(vMax, axis) - axisOf(vMin, axis));
    if (hidden <= 0) return 0;
    // 0 means the minimum edges align, 1 the maximum edges. Content 1000 long in a view of 400
    // hides 600, so a content minimum 150 below the view's gives 0.25.
    return (axisOf(vMin, axis) - axisOf(cMin, axis)) / hidden;
}

void ScrollRect::setNormalized(int axis, float v) {
    if (!content || !view()) return;
    Vec2 cMin, cMax, vMin, vMax;
    bounds({}, cMin, cMax, vMin, vMax);
    float hidden = (axisOf(cMax, axis) - axisOf(cMin, axis)) - (axisOf(vMax, axis) - axisOf(vMin, axis));
    if (hidden <= 0) return;
    float wantMin = axisOf(vMin, axis) - math::clamp01(v) * hidden;
    Vec2 position = content->anchoredPosition();
    axisOf(position, axis) += wantMin - axisOf(cMin, axis);
    content->setAnchoredPosition(position);
    // Leftover velocity would carry the content away from the requested position in the next
    // LateUpdate().
    axisOf(velocity, axis) = 0;
}

float ScrollRect::horizontalNormalizedPosition() const {
    return normalized(0);
}
float ScrollRect::verticalNormalizedPosition() const {
    return normalized(1);
}
void ScrollRect::setHorizontalNormalizedPosition(float v) {
    setNormalized(0, v);
}
void ScrollRect::setVerticalNormalizedPosition(float v) {
    setNormalized(1, v);
}

} // namespace engine
