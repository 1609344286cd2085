#pragma once
// Announces an account level gained and what it paid (energy, gold, diamonds). It ignores
// taps for its first second, so the tap that was on its way does not close it unseen;
// closing redraws the top bar, whose check gains the next level when enough experience is
// left.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Text;
} // namespace engine

class Pop_Account_LevelUp : public engine::ComponentT<Pop_Account_LevelUp>, public engine::IBackHandler {
  public:
    static constexpr float kClosableAfter = 1;

    engine::Ref<engine::Text> tmpLevel;
    engine::Ref<engine::Text> tmpEnergyCount;
    engine::Ref<engine::Text> tmpGoldCount;
    engine::Ref<engine::Text> tmpDiamondCount;
    bool isClosable = false;

    void OnEnable() override;
    void ActivePop(std::int32_t level, std::int32_t energy, std::int32_t gold, std::int32_t diamond);
    void DisActivePop();
    void ChangeClosable();
    bool IsOpen() const;
    // Back is a tap on the popup.
    bool OnBack() override;
};
