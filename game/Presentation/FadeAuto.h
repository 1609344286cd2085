#pragma once
// A text that fades in and out for ever while it is shown ("touch to start").
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class FadeAuto : public engine::ComponentT<FadeAuto> {
  public:
    engine::Tween _tween;
    void OnEnable() override;
    void OnDisable() override;
};
