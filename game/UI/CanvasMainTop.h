#pragma once
// The main menu's top bar: energy, gold, diamonds, account level and its experience fill, and
// the countdown to the next energy point (written by the game manager's energy routine).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class CanvasMainTop : public engine::ComponentT<CanvasMainTop> {
  public:
    engine::Ref<engine::Text> tmpEnergy;
    engine::Ref<engine::Text> tmpCoin;
    engine::Ref<engine::Text> tmpDiamond;
    engine::Ref<engine::Text> tmpCount; // written by the game manager's energy routine
    engine::Ref<engine::Text> tmpLevel;
    engine::Ref<engine::Image> fillExp; // a fill bar, 0 to 1

    // Hides the countdown and redraws.
    void Init();
    // Redraws from the save data; called after every change of energy, gold, diamonds or
    // account experience.
    void RefreshUI();
    // Saves the data, a moment after an account level-up.
    void DelayCall();

    // The countdown label: shown with a text, or hidden.
    void ShowCount(bool on, const std::string& text = {});

    // The experience fill of the account level: the share of the next level's experience
    // gathered, 1 at the highest level.
    static float ExpFill(std::int32_t playerLevel, std::int32_t currentExp);
};
