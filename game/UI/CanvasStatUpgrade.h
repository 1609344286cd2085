#pragma once
// The stat upgrade tab: permanent stat levels bought through a roulette. While the roulette
// spins (`isRulet`) the main menu keeps its tab. For now a frame that opens and closes with
// its tab.
#include "engine/core/Component.h"

class CanvasStatUpgrade : public engine::ComponentT<CanvasStatUpgrade> {
  public:
    bool isRulet = false;

    void Init();
    void RefreshUI();
    // Whether a stat level can be bought now (the bottom bar's badge).
    bool CheckMaxLevel() const;
};
