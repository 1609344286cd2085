#pragma once
// One icon slot of the pause popup: a spirit's or a skill's icon and its level.
#include <cstdint>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class PauseSkillSlotElement : public engine::ComponentT<PauseSkillSlotElement> {
  public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> tmpLevel;

    // Empty: an invisible icon and no level.
    void Init();
    void SetInfo(ATTACK_TYPE kind, std::int32_t level);
};
