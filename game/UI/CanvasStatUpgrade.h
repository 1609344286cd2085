#pragma once
// The stat upgrade tab: nine tiles, one per permanent stat, and one button that buys a spin
// of the roulette. The highlight runs over the tiles, fast and then slower, and stops on the
// drawn stat, which gains a level: paid, saved and applied to the hero. The price grows with
// the total of levels bought (StatRoulette has the rules). While the roulette spins
// (`isRulet`) the main menu keeps its tab and the button ignores presses; a press without
// the gold for it is answered by the message box.
#include <array>
#include <cstdint>

#include "Progression/StatRoulette.h"
#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

namespace engine {
class Button;
class Text;
class UIEffect;
} // namespace engine
class StatUpgrageElement;

class CanvasStatUpgrade : public engine::ComponentT<CanvasStatUpgrade> {
  public:
    static constexpr float kFastPhaseSeconds = 0.25f; // frame time the fast phase lasts
    static constexpr float kFastStepSeconds = 0.1f;
    static constexpr float kSlowStepSeconds = 0.2f;
    static constexpr float kWinSeconds = 0.8f;

    // Tile i shows and upgrades the StatUpgrade row with id i + 1.
    std::array<engine::Ref<StatUpgrageElement>, StatRoulette::kTiles> elements;
    engine::Ref<engine::Button> btnLevelUp;
    engine::Ref<engine::Text> tmpCost;
    engine::Ref<engine::Text> tmpLevelUp;
    engine::Ref<engine::UIEffect> coinUieffect;
    bool isRulet = false;
    std::int32_t _level = 0; // total levels bought, as CheckMaxLevel last counted
    std::int32_t _index = 0; // the tile the roulette lights now
    float _timer = 0;        // frame time gone in the fast phase

    CanvasStatUpgrade() = default;
    CanvasStatUpgrade(const CanvasStatUpgrade& other) : ComponentT<CanvasStatUpgrade>(other) {}

    void Init();
    void RefreshUI();
    // Whether a spin can be bought now (also the bottom bar's badge); writes the price and
    // the button's look.
    bool CheckMaxLevel();
    void OnClickLevelUp();
    engine::Routine CorRulet();

  private:
    void RefreshTiles();
    void ShowLook(bool buyable);
    void Finish(std::int32_t won);
    static void OpenNotEnoughGold();
};
