#pragma once
// The shop tab: energy, gold and diamonds for gold, diamonds or an advertisement, and the
// chests. For now a frame that opens and closes with its tab.
#include "engine/core/Component.h"

class CanvasShop : public engine::ComponentT<CanvasShop> {
  public:
    void Init();
    void RefreshUI();
    // `isTimer`: only the cool-downs changed (the once-a-second tick).
    void Refresh(bool isTimer);
};
