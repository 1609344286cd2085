/*
 * Turns a skill kind into an unlock card: the recipe row gives the element levels, the skill row
 * the texts, and the atlas the icon. The card is switched on last, once filled.
 */
#include "Battle/SkillUnlcokElement.h"

#include "Presentation/AtlasManager.h"
#include "Tables/Lang.h"
#include "Tables/Skill.h"
#include "Tables/SkillTree.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SkillUnlcokElement::SetSkill(ATTACK_TYPE type) {
    for (const auto& marker : elements)
        if (engine::GameObject* m = marker.get()) m->setActive(false);
    const Tables::SkillTree::Data* recipe = nullptr;
    for (const auto& [id, row] : Tables::SkillTree::Get())
        if (ParseAttackType(row.name) == type) {
            recipe = &row;
            break;
        }
    // A kind without a recipe leaves the markers off and does not switch the card on.
    if (!recipe) return;
    const Tables::Skill::Data* skill = Tables::Skill::Get(AttackTypeName(type));
    // The recipe's name is the skill's kind; the player reads the skill's name in their language.
    if (engine::Text* name = tmpSkillName.get()) name->setText(skill ? Tables::Lang::Get(skill->nameId) : "");
    if (engine::Text* content = tmpSkillContent.get())
        content->setText(skill ? Tables::Lang::Get(skill->contentId) : "");
    if (engine::Image* icon = skillIcon.get())
        icon->setSprite(AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(type, false)
                                               : nullptr);
    // This order has to match the order of elements and txtCount, which share the index. With fire
    // 2 and water 1, markers 0 and 3 light up with "x 2" and "x 1".
    std::array<std::int32_t, 5> levels{recipe->fireLevel, recipe->earthLevel, recipe->lightningLevel,
                                       recipe->waterLevel, recipe->airLevel};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (engine::GameObject* m = elements[i].get()) m->setActive(levels[i] > 0);
        if (engine::Text* count = txtCount[i].get()) count->setText(engine::formatText("x {0}", levels[i]));
    }
    gameObject()->setActive(true);
}
