#pragma once
// One tile of the stat upgrade tab: the stat's level and what it adds to the hero, and the
// highlight the roulette moves over the tiles.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

class StatUpgrageElement : public engine::ComponentT<StatUpgrageElement> {
  public:
    // The winner's bounce: up over this long, then back as long.
    static constexpr float kBounceSeconds = 0.3f;
    static constexpr float kBounceScale = 1.1f;

    engine::Ref<engine::GameObject> selectorObj;
    engine::Ref<engine::Text> tmpLevel;
    engine::Ref<engine::Text> tmpContent;
    std::int32_t _index = 0; // the StatUpgrade id the tile shows, 1 to 9

    StatUpgrageElement() = default;
    StatUpgrageElement(const StatUpgrageElement& other) : ComponentT<StatUpgrageElement>(other) {}

    void SetIndex(std::int32_t index) { _index = index; }
    // Lights the tile for `delayTime` seconds of game time.
    void ActiveSelect(float delayTime);
    void ResetSelect();
    // The bounce of the tile a spin won. The level itself is written with the payment
    // (StatRoulette::Buy), before this is called.
    void LevelUp();
    // "Lv. L" and the stat's bonus at that level, from the save data.
    void Refresh();

  private:
    engine::Tween _bounce;
};
