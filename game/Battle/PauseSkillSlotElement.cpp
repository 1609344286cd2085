/*
 * Switches a slot between empty and filled through colour and text alone.
 */
#include "Battle/PauseSkillSlotElement.h"

#include "Battle/BattleSprites.h"
#include "Tables/Constant.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PauseSkillSlotElement::Init() {
    if (engine::Image* image = icon.get()) image->color = Constant::COLOR_ALPHA_ZERO;
    if (engine::Text* label = tmpLevel.get()) label->text.clear();
}

void PauseSkillSlotElement::SetInfo(ATTACK_TYPE kind, std::int32_t level) {
    if (engine::Image* image = icon.get()) {
        // Init leaves the icon fully transparent, so without this the new sprite would stay
        // invisible.
        image->color = Constant::COLOR_WHITE;
        // From MAX_LEVEL upwards the other icon variant is requested.
        image->setSprite(BattleSprites::GetSpriteSkillIcon(kind, level >= Constant::MAX_LEVEL));
    }
    if (engine::Text* label = tmpLevel.get()) label->text = engine::formatText("LV {0}", level);
}
