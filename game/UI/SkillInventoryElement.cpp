/*
 * Drives one skill tile: InitInfo binds it to an attack type and a press callback, and the other
 * methods work from that stored type. Refresh and IsUpgradable read the save data through the game
 * manager on every call, so the tile holds no level of its own and must be refreshed after a
 * purchase.
 */
#include "UI/SkillInventoryElement.h"

#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/SkillUpgradeRules.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

const engine::Sprite* iconOf(ATTACK_TYPE kind) {
    return AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(kind, false) : nullptr;
}

} // namespace

void SkillInventoryElement::InitInfo(ATTACK_TYPE skillType, Callback onClickAction) {
    _skillType = skillType;
    _onClick = std::move(onClickAction);
    if (engine::Image* icon = skillIcon.get()) icon->setSprite(iconOf(skillType));
    if (engine::Image* element = elementIcon.get()) {
        // Empty when the skill has no paying element; the element icon is then hidden rather than
        // left blank.
        std::optional<ATTACK_TYPE> paying = SkillUpgradeRules::PayingElement(skillType);
        element->setSprite(paying ? iconOf(*paying) : nullptr);
        element->gameObject()->setActive(paying.has_value());
    }
    if (engine::GameObject* frame = selectObj.get()) frame->setActive(false);
}

void SkillInventoryElement::Refresh(ATTACK_TYPE selectedSkillType) {
    if (engine::GameObject* frame = selectObj.get()) frame->setActive(_skillType == selectedSkillType);
    const GameManager* gm = GameManager::instance;
    // Without a game manager the tile reads "Lv 0".
    const std::int32_t level = gm ? SkillUpgradeRules::Level(gm->_saveData, _skillType) : 0;
    if (engine::Text* label = tmpLevel.get()) label->setText(engine::formatText("Lv {0}", level));
}

// Sets the mark as well as answering, so calling it just for the result still changes the tile.
bool SkillInventoryElement::IsUpgradable() {
    const GameManager* gm = GameManager::instance;
    const bool upgradable =
        gm && SkillUpgradeRules::Check(gm->_saveData, _skillType) == SkillUpgradeRules::REFUSAL::NONE;
    if (engine::GameObject* mark = notiObj.get()) mark->setActive(upgradable);
    return upgradable;
}

void SkillInventoryElement::OnCllickSkill() {
    // Calling an empty std::function throws, so a tile without a callback ignores the press.
    if (_onClick) _onClick(_skillType);
}
