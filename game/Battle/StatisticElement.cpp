/*
 * Fills one row of the damage statistics with a kind's icon, name, damage and share of the total.
 * Init blanks the row, and SetNote builds on it to show a lone text. SetInfo may leave the row
 * untouched, so call Init first when a row is reused.
 */
#include "Battle/StatisticElement.h"

#include "Battle/Pop_Statistic.h"
#include "Presentation/AtlasManager.h"
#include "Tables/Constant.h"
#include "Tables/ElementAbility.h"
#include "Tables/Lang.h"
#include "Tables/Skill.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

std::string kindName(ATTACK_TYPE type) {
    // MAX is no real kind here: it stands for the basic shot, which has a fixed text instead of a
    // table row.
    if (type == ATTACK_TYPE::MAX) return Tables::Lang::Get(Pop_Statistic::kBasicShotTextId);
    // The enum's order picks the table: kinds before DARKPULSE are named from ElementAbility,
    // DARKPULSE and later ones from Skill. A new kind must go on the right side of it.
    if (static_cast<std::int32_t>(type) < static_cast<std::int32_t>(ATTACK_TYPE::DARKPULSE)) {
        const Tables::ElementAbility::Data* row = Tables::ElementAbility::Get(AttackTypeName(type));
        return row ? Tables::Lang::Get(row->nameId) : std::string();
    }
    const Tables::Skill::Data* row = Tables::Skill::Get(AttackTypeName(type));
    return row ? Tables::Lang::Get(row->nameId) : std::string();
}

} // namespace

void StatisticElement::Init() {
    if (engine::Image* icon = imgIcon.get()) icon->color = Constant::COLOR_ALPHA_ZERO;
    if (engine::Image* bar = fillBarImage.get()) bar->setFillAmount(0);
    setText(tmpName, "");
    setText(tmpDamage, "");
    setText(tmpPercent, "");
}

void StatisticElement::SetNote(const std::string& text) {
    Init();
    setText(tmpName, text);
}

void StatisticElement::SetInfo(ATTACK_TYPE type, std::int32_t level, double damage, double total) {
    // Returns without clearing, so the row keeps whatever it showed before.
    if (type == ATTACK_TYPE::MEAT || damage <= 0) return;
    if (engine::Image* icon = imgIcon.get()) {
        icon->setSprite(AtlasManager::instance
                            ? AtlasManager::instance->GetSpriteSkillIcon(type, level >= Constant::MAX_LEVEL)
                            : nullptr);
        // The basic shot has no skill icon: its row shows no picture rather than a blank square.
        icon->color = icon->sprite() ? Constant::COLOR_WHITE : Constant::COLOR_ALPHA_ZERO;
    }
    setText(tmpName, kindName(type));
    // The check avoids dividing by a zero total. Damage of 50 out of 200 gives 0.25: a
    // quarter-full bar and the text 25.00%.
    double share = total > 0 ? damage / total : 0;
    if (engine::Image* bar = fillBarImage.get()) bar->setFillAmount(static_cast<float>(share));
    setText(tmpDamage, engine::formatText("{0:0}", damage));
    setText(tmpPercent, engine::formatText("{0:0.00}%", share * 100));
}
