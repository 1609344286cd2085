#pragma once
// The skill upgrade tab: the five scroll counts, a scrolling grid with a tile per skill, and
// for the selected skill its name, level, bonus per level, the five abilities its levels
// unlock and the price of the next level in gold and the scrolls of its element. A level is
// bought with the upgrade button; a price the player cannot pay is explained in the message
// box. The skill book opens from here.
#include <array>
#include <vector>

#include "Progression/SkillUpgradeRules.h"
#include "Tables/AttackType.h"
#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

class SkillInventoryElement;

namespace Tables {
struct SkillUpgradeRow;
}

class CanvasSkillUpgrade : public engine::ComponentT<CanvasSkillUpgrade> {
  public:
    // The grid's columns and the room between tiles.
    static constexpr int kColumns = 4;
    static constexpr float kTileGap = 16;
    // Scroll counts in the order EARTH, FIRE, LIGHTNING, WATER, AIR.
    std::array<engine::Ref<engine::Text>, 5> tmpScrollAmounts;
    std::array<engine::Ref<engine::Text>, 5> tmpAbilities;
    engine::Ref<engine::Image> imgSkillIcon;
    engine::Ref<engine::Text> tmpSkillInfo;
    engine::Ref<engine::Text> tmpSelectLevel;
    engine::Ref<engine::Text> tmpSkillStat;
    engine::Ref<engine::Text> coinCost;
    engine::Ref<engine::Image> scrollImage;
    engine::Ref<engine::Text> scrollCost;
    engine::Ref<engine::Button> btnUpgrade;
    engine::Ref<engine::Text> upgradeUieffect;
    engine::Ref<engine::GameObject> skillElementsParentObj;
    // The selected skill's name, the part shown only with a selection, the hint shown without.
    engine::Ref<engine::Text> tmpSkillName;
    engine::Ref<engine::GameObject> detailObj;
    engine::Ref<engine::GameObject> hintObj;
    std::vector<engine::Ref<SkillInventoryElement>> _skillInventoryElements;
    ATTACK_TYPE _SelectedSkill = ATTACK_TYPE::MAX;

    void Init();
    void RefreshUI();
    // Whether some skill can be upgraded now (the bottom bar's badge); every tile's mark follows.
    bool IsUpgradeEnable();
    void OnClickUpgrade();
    void OnClickSkill(ATTACK_TYPE skillType);

    // Ability line k (1..5) of a skill's upgrade row: "LV {level} {name}" and its value part.
    static std::string AbilityLine(const Tables::SkillUpgradeRow& row, int k);

  private:
    void BuildTiles();
    void PlaceTiles();
    void RefreshScrolls();
    void RefreshSelected();
    void RefreshPrices(std::int32_t level);
    void RefreshAbilities(const Tables::SkillUpgradeRow* row, std::int32_t level);
    void ExplainRefusal(SkillUpgradeRules::REFUSAL refusal);
};
