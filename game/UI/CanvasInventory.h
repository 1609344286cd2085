#pragma once
// The equipment tab. For now a frame that opens and closes with its tab, and its redraw,
// which re-applies the worn equipment and permanent upgrades to the hero.
#include "engine/core/Component.h"

class CanvasInventory : public engine::ComponentT<CanvasInventory> {
  public:
    // Builds the inventory grid once (when the UI manager is created).
    void Init();
    void RefreshUI();
};
