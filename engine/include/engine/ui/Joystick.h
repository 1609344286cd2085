#pragma once
// The on-screen stick. It lives on a transparent rectangle over the part of the screen where
// a thumb may land (the lower part); the stick's base appears where the thumb comes down and
// the knob follows the thumb up to the base's rim. A thumb that slides beyond the rim drags
// the base along behind it, so turning round answers at once instead of first crossing a
// stick pinned at its edge. Values run -1..1 on each axis and are 0 inside the dead zone.
// While no thumb is on it the base is hidden and the keyboard and a controller stick drive
// the same values (the platform feeds them through setDeviceAxis). Canvases above it win:
// a button or a popup's dim layer over the area takes the press before the stick sees it.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public ComponentT<Joystick>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IInitializePotentialDragHandler {
  public:
    enum class AxisOptions { Both, Horizontal, Vertical };

    // The base (its size sets the stick's reach) and the knob inside it.
    Ref<RectTransform> background;
    Ref<RectTransform> handle;
    AxisOptions axisOptions = AxisOptions::Both;
    // Below this share of the reach the stick reads 0.
    float deadZone = 0.1f;
    // How far the knob travels, as a share of the base's radius.
    float handleRange = 1;
    // false: the base stays where it is placed (a fixed stick).
    bool floating = true;
    // A floating base follows a thumb that goes beyond its rim.
    bool followThumb = true;

    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    bool isHeld() const { return _pointerId >= 0; }

    // Keyboard arrows/WASD and a controller stick, combined by the platform; -1..1 each.
    static void setDeviceAxis(Vec2 axis);
    static Vec2 deviceAxis();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void Start() override;
    void OnDisable() override;

  private:
    void follow(Vec2 canvasPoint);
    // Moves the base by a distance in canvas units.
    void shiftBase(RectTransform& bg, Vec2 canvasDelta);
    void release();

    Vec2 _input;
    int _pointerId = -1;
};

// Keeps its rectangle inside the screen's safe area: the anchors become the safe area's
// share of the canvas (the whole canvas on a phone without a notch).
class SafeArea : public ComponentT<SafeArea> {
  public:
    void Awake() override { apply(); }
    void apply();
};

} // namespace engine
