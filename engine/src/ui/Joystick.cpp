/*
 * Turns a thumb's drag into a two-axis input and moves the stick's graphics, with a shared device
 * axis used while no thumb holds it. A press claims the stick for one pointer id, follow() handles
 * that pointer's positions, and an up or a disable goes through release(). The separate SafeArea
 * code fits a rectangle to the usable part of the screen through its anchors.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
Vec2 g_deviceAxis;

// Limits each axis and then the length, so a diagonal (1, 1) becomes about (0.71, 0.71) and is no
// stronger than a straight push.
Vec2 clampUnit(Vec2 v) {
    v.x = math::clamp(v.x, -1, 1);
    v.y = math::clamp(v.y, -1, 1);
    return v.sqrMagnitude() > 1 ? v.normalized() : v;
}
} // namespace

void Joystick::setDeviceAxis(Vec2 axis) {
    g_deviceAxis = clampUnit(axis);
}
Vec2 Joystick::deviceAxis() {
    return g_deviceAxis;
}

float Joystick::Horizontal() const {
    if (axisOptions == AxisOptions::Vertical) return 0;
    return isHeld() ? _input.x : g_deviceAxis.x;
}

float Joystick::Vertical() const {
    if (axisOptions == AxisOptions::Horizontal) return 0;
    return isHeld() ? _input.y : g_deviceAxis.y;
}

void Joystick::Start() {
    // A thumb may have landed in the frame the stick was first shown, before its Start.
    if (floating && !isHeld())
        if (RectTransform* bg = background.get()) bg->gameObject()->setActive(false);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    if (_pointerId >= 0) return; // a second thumb does not take the stick over
    _pointerId = e.pointerId;
    RectTransform* bg = background.get();
    if (floating && bg) {
        RectTransform* parent =
            bg->gameObject()->transform().parent()->gameObject()->getComponent<RectTransform>();
        if (parent) {
            // Centre the base under the thumb, whatever its anchors.
            Vec2 local = parent->canvasToLocal(e.position);
            // Both points are in the parent's space, so their difference is the shift the base
            // needs.
            Vec2 now = bg->gameObject()->transform().localPosition().xy();
            bg->setAnchoredPosition(bg->anchoredPosition() + (local - now));
        }
        bg->gameObject()->setActive(true);
    }
    // Has to come after the base is moved, because it measures from the base's centre.
    follow(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    if (e.pointerId == _pointerId) follow(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId == _pointerId) release();
}

// Lets the first move start the drag, so small thumb movements count too.
void Joystick::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Joystick::OnDisable() {
    release();
}

// Input is the thumb's offset from the centre as a fraction of the reach: 30 to the right with a
// reach of 50 gives 0.6. An empty base or a zero scale would divide by zero, so input and handle
// are then left as they were.
void Joystick::follow(Vec2 point) {
    RectTransform* bg = background.get();
    if (!bg) return;
    Vec2 radius = bg->size() * 0.5f;
    Vec3 scale = bg->gameObject()->transform().lossyScale();
    Vec2 centre = bg->gameObject()->transform().position().xy();
    if (radius.x <= 0 || radius.y <= 0 || scale.x == 0 || scale.y == 0) return;
    Vec2 reach{radius.x * scale.x, radius.y * scale.y}; // canvas units
    Vec2 d = point - centre;
    Vec2 input{d.x / reach.x, d.y / reach.y};
    // The locked axis is cleared before the length is measured, so drifting sideways does not use
    // up the free axis's range.
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    if (axisOptions == AxisOptions::Vertical) input.x = 0;
    float m = input.magnitude();
    if (m > 1) {
        // With a reach of 50, a thumb 80 to the right gives 1.6, which is cut to 1. If the base
        // follows, it slides by 0.6 * 50 = 30, which brings its rim back under the thumb.
        Vec2 rim = input / m;
        if (floating && followThumb) {
            Vec2 beyond = input - rim;
            shiftBase(*bg, {beyond.x * reach.x, beyond.y * reach.y});
        }
        input = rim;
        m = 1;
    }
    // The dead zone affects the reported input alone; the handle below still follows the thumb.
    _input = m < deadZone ? Vec2{} : input;
    if (RectTransform* h = handle.get())
        h->setAnchoredPosition({input.x * radius.x * handleRange, input.y * radius.y * handleRange});
}

void Joystick::shiftBase(RectTransform& bg, Vec2 canvasDelta) {
    Transform* parent = bg.gameObject()->transform().parent();
    Vec3 s = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    if (s.x == 0 || s.y == 0) return;
    // Anchored positions are in the parent's units, so a canvas shift of 30 under a scale of 2
    // becomes 15.
    bg.setAnchoredPosition(bg.anchoredPosition() + Vec2{canvasDelta.x / s.x, canvasDelta.y / s.y});
}

void Joystick::release() {
    // -1 marks the stick as free, which relies on pointer ids being zero or more.
    _pointerId = -1;
    _input = {};
    if (RectTransform* h = handle.get()) h->setAnchoredPosition({});
    if (floating)
        if (RectTransform* bg = background.get()) bg->gameObject()->setActive(false);
}

void SafeArea::apply() {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return;
    UIRect safe = UIScreen::safeArea();
    // The safe area is in pixels from the bottom-left; the canvas may sit inside letterbox bars.
    float k = UIScreen::scale();
    Vec2 off = UIScreen::offset();
    Vec2 ref = UIScreen::referenceSize();
    // Removing the bar offset and dividing by the scale gives canvas units, and the reference size
    // turns those into anchor fractions. With offset 100, scale 2 and reference width 400, a safe
    // area starting at pixel 140 gives 40 / 2 / 400 = 0.05.
    Vec2 mn{(safe.x - off.x) / k / ref.x, (safe.y - off.y) / k / ref.y};
    Vec2 mx{(safe.x + safe.width - off.x) / k / ref.x, (safe.y + safe.height - off.y) / k / ref.y};
    // A safe area that reaches into the bars gives fractions outside 0 to 1; clamping keeps the
    // rectangle within the canvas.
    mn = {math::clamp01(mn.x), math::clamp01(mn.y)};
    mx = {math::clamp01(mx.x), math::clamp01(mx.y)};
    rt->setAnchors(mn, mx);
    // With no size delta and no offset, the rectangle matches its anchors exactly.
    rt->setSizeDelta({0, 0});
    rt->setAnchoredPosition({0, 0});
}

} // namespace engine
