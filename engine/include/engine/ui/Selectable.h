#pragma once
// Base of the widgets a pointer works: the interactable switch and the colour-tint feedback
// on a target graphic (normal, highlighted while the pointer is over it, pressed while held
// over it, disabled). The tint fades on unscaled time so it also answers while the game is
// frozen behind a popup.
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        Color highlighted{0.96f, 0.96f, 0.96f, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float fadeDuration = 0.1f;
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic the tint acts on; the graphic on the same object when unset.
    Ref<Graphic> targetGraphic;

    bool interactable() const { return _interactable; }
    void setInteractable(bool on);
    // Interactable, and no enclosing canvas group says otherwise.
    bool isInteractable() const;
    State currentState() const;
    bool isPressed() const { return _pointerDown && _pointerInside && isInteractable(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  protected:
    void refreshState(bool instant);

  private:
    bool _interactable = true;
    bool _pointerDown = false;
    bool _pointerInside = false;
    Tween _tintTween;
};

class Button : public ComponentT<Button, Selectable>, public IPointerClickHandler {
  public:
    UIEvent<> onClick;
    void OnPointerClick(PointerEventData& e) override;
    // Calls the listeners as a click would (when active and interactable).
    void press();
};

} // namespace engine
