#pragma once
// One recipe card of the unlock popup: the skill, its description and the spirit levels
// that form it.
#include <array>
#include <cstdint>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class SkillUnlcokElement : public engine::ComponentT<SkillUnlcokElement> {
  public:
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> tmpSkillName;
    engine::Ref<engine::Text> tmpSkillContent;
    // Fire, earth, lightning, water, air.
    std::array<engine::Ref<engine::GameObject>, 5> elements;
    std::array<engine::Ref<engine::Text>, 5> txtCount;
    std::int32_t _count = 0;

    SkillUnlcokElement() = default;
    // A copy of a card (Pop_Unlock::CreateElement) keeps its parts, pointed at its own children.
    SkillUnlcokElement(const SkillUnlcokElement& other) = default;

    void SetSkill(ATTACK_TYPE type);
};
