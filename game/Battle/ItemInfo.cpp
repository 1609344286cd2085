/*
 * Fills one reward row from a table entry, skipping whichever widget is not linked so that the
 * others are still shown.
 */
#include "Battle/ItemInfo.h"

#include "Battle/BattleSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ItemInfo::SetInfo(const Constant::ITEM_INFO& info) {
    if (engine::Image* image = frame.get()) image->setSprite(BattleSprites::FindAnywhere(info.frame));
    if (engine::Image* image = icon.get()) image->setSprite(BattleSprites::FindAnywhere(info.icon));
    if (engine::Text* label = tmpCount.get()) label->text = info.CountText();
}
