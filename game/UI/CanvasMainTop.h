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

    // The save follows an account level-up after this long.
    static constexpr float kSaveAfterLevelUp = 0.1f;

  private:
    // The account level check: gains a level when its experience is there (paid, announced,
    // saved a moment later); the fill of the experience bar.
    float CheckAccountLevel();
};
