#pragma once
// A button that bounces when clicked: its scale shrinks to nothing and grows back, on
// unscaled time. The bounce is the first click listener, ahead of any added later.
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"

class CustomButton : public engine::ComponentT<CustomButton, engine::Button> {
  public:
    static constexpr float kBounceSeconds = 0.3f;

    CustomButton();
    // A copy bounces too: click listeners are not copied with a button.
    CustomButton(const CustomButton& other);

  private:
    void Bounce();
    engine::Tween _bounce;
};
