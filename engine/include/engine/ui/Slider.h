#pragma once
// A slider: a value between min and max shown by a fill rectangle stretched from one side and
// a handle at the value's place; pressing or dragging inside sets the value when interactable.
// The hero's health bar uses one that is not interactable.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public ComponentT<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return _value; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;

  private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void valueFromPointer(Vec2 canvasPoint);

    float _value = 0;
};

} // namespace engine
