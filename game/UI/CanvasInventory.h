#pragma once
// The equipment screen. For now only its redraw, which re-applies the worn equipment and
// permanent upgrades to the hero.
#include "engine/core/Component.h"

class CanvasInventory : public engine::ComponentT<CanvasInventory> {
  public:
    void RefreshUI();
};
