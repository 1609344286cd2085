#pragma once
// The press animation of a button: on pointer down the target grows to `scaleVal`, stays so
// while the pointer is held, and springs back when it is let go. Both tweens run on unscaled
// time, so buttons answer while the game is frozen behind a popup. Disabling the component
// (its object hidden) ends the animation and puts back the scale the target had at creation.
// A click plays the button's sound (a tap, or a close for the buttons that close a popup); in a
// layout document `"sfx": "close"` (or "tap", "none") gives a button this component and its sound.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace UI {

enum class BUTTON_SFX_TYPE { Button = 0, Close = 1 };

class ButtonSfxTarget : public engine::ComponentT<ButtonSfxTarget>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerClickHandler {
  public:
    static constexpr float kPressSeconds = 0.11f;
    static constexpr float kReleaseSeconds = 0.21f;
    static constexpr float kReleaseOvershoot = 4.4f;

    bool PopAniOn = true;
    bool SoundOn = true;
    BUTTON_SFX_TYPE type = BUTTON_SFX_TYPE::Button;
    float scaleVal = 1.1f;
    engine::Ref<engine::Button> button;
    engine::Tween tweenScaleDown;
    engine::Tween tweenScaleUP;
    engine::RoutineHandle _playButtonAniCo;
    bool _buttonPressed = false;
    // What is scaled; the object's own transform when unset.
    engine::Ref<engine::Transform> popAniTarget;
    engine::Vec3 _originalScale{1, 1, 1};

    ButtonSfxTarget() = default;
    ButtonSfxTarget(const ButtonSfxTarget& other);

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

  private:
    engine::Routine PlayButtonAni();
    engine::Tween ScaleTo(float scale, float seconds);
};

} // namespace UI
