#pragma once
// One tile of the skill tab: the skill's icon, the element whose scrolls pay for it, its
// bought level, the selection frame and the can-upgrade mark. A press selects the skill.
#include <functional>

#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class SkillInventoryElement : public engine::ComponentT<SkillInventoryElement> {
  public:
    using Callback = std::function<void(ATTACK_TYPE)>;

    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::GameObject> selectObj;
    engine::Ref<engine::Text> tmpLevel;
    engine::Ref<engine::GameObject> notiObj;
    engine::Ref<engine::Image> elementIcon;
    ATTACK_TYPE _skillType = ATTACK_TYPE::MAX;
    Callback _onClick;

    SkillInventoryElement() = default;
    // A copy of the tile template keeps its parts, pointed at its own children.
    SkillInventoryElement(const SkillInventoryElement& other) = default;

    void InitInfo(ATTACK_TYPE skillType, Callback onClickAction);
    void Refresh(ATTACK_TYPE selectedSkillType);
    // Shows the mark exactly when the skill's next level can be bought now.
    bool IsUpgradable();
    void OnCllickSkill();
};
