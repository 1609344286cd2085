#pragma once
// The main menu's top bar: energy, gold, diamonds, account level, and the countdown to the
// next energy point.
#include <string>

#include "engine/core/Component.h"

class CanvasMainTop : public engine::ComponentT<CanvasMainTop> {
  public:
    // What a label shows, until the UI text labels take over.
    struct Label {
        std::string text;
        bool active = true;
    };

    Label tmpEnergy;
    Label tmpCoin;
    Label tmpDiamond;
    Label tmpCount; // written by the game manager's energy routine
    Label tmpLevel;
    float fillExp = 0;

    // Hides the countdown and redraws.
    void Init();
    // Redraws from the save data; called after every change of energy, gold, diamonds or
    // account experience.
    void RefreshUI();
};
