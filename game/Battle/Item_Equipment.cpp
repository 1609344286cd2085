#include "Battle/Item_Equipment.h"

#include <optional>
#include <string>

#include "Battle/BattleSprites.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

// A rarity the tables do not know gets the neutral frame, no glow and plain white sparks:
// drawing it as the top rarity would promise a piece it is not.
void Item_Equipment::SetRarity(Constant::RARITY rarity, std::string_view iconName) {
    std::optional<Constant::GRADE_LOOK> look = Constant::Grade(rarity);
    if (engine::SpriteRenderer* icon = _icon.get())
        icon->sprite = BattleSprites::GetSprite(Constant::ATLAS_EQUIPMENT, iconName);
    if (engine::SpriteRenderer* frame = _renderer.get())
        frame->sprite = BattleSprites::GetSprite(Constant::ATLAS_EQUIPMENT,
                                                 look ? look->frame : std::string(Constant::FRAME_NO_GRADE));
    if (engine::ParticleSystem* particle = _particle.get())
        particle->startColor = look ? look->color : Constant::COLOR_WHITE;
    if (engine::SpriteRenderer* glow = _glow.get()) glow->color = look ? look->color : Constant::COLOR_ALPHA_ZERO;
}
