#pragma once
// Plays its object's opening animation again every time the object is shown, for popups that
// open with a pop but wait for none of its events.
#include "engine/core/Component.h"

class PopupOpening : public engine::ComponentT<PopupOpening> {
  public:
    void OnEnable() override;
};
