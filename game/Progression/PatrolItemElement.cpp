/*
 * Fills one patrol slot with the sprites and amount for gold or scrolls; each widget is optional,
 * and one that is missing is skipped.
 */
#include "Progression/PatrolItemElement.h"

#include "Battle/BattleSprites.h"
#include "Tables/Constant.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Both cases set frame and icon anew, so a slot can change kind.
void PatrolItemElement::UpdateData(bool isCoin, std::int32_t amount) {
    if (engine::Image* frame = imgFrame.get())
        frame->setSprite(isCoin ? BattleSprites::GetSprite(Constant::ATLAS_9SLICE, "9Slice_Round_Yellow_HilightedOnly")
                                : BattleSprites::GetSprite(Constant::ATLAS_ICON, "RuneIcon_Frame_0"));
    if (engine::Image* icon = imgIcon.get())
        icon->setSprite(BattleSprites::GetSprite(Constant::ATLAS_ICON, isCoin ? "Coin" : "Mark_Question"));
    if (engine::Text* label = tmpAmount.get()) label->setText(engine::formatText("x {0}", amount));
}
