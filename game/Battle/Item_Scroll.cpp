/*
 * Shows the same icon variant that a skill below MAX_LEVEL has in the pause popup.
 */
#include "Battle/Item_Scroll.h"

#include "Battle/BattleSprites.h"
#include "engine/render/SpriteRenderer.h"

void Item_Scroll::SetElemental(ATTACK_TYPE kind) {
    if (engine::SpriteRenderer* renderer = _renderer.get())
        renderer->sprite = BattleSprites::GetSpriteSkillIcon(kind, false);
}
