/*
 * Finds sprites through the atlas manager or in the loaded atlases, and answers null when the
 * search finds nothing.
 */
#include "Battle/BattleSprites.h"

#include "Presentation/AtlasManager.h"
#include "Tables/Constant.h"
#include "engine/render/SpriteAtlas.h"

const engine::Sprite* BattleSprites::GetSprite(std::string_view atlas, std::string_view name) {
    if (AtlasManager::instance) return AtlasManager::instance->GetSprite(atlas, name);
    return engine::Atlases::sprite(atlas, name);
}

const engine::Sprite* BattleSprites::GetSpriteSkillIcon(ATTACK_TYPE kind, bool isMax) {
    std::string name = AtlasManager::SkillIconName(kind, isMax);
    // A kind without an icon name ends here, before an atlas is asked for an empty name.
    return name.empty() ? nullptr : GetSprite(Constant::ATLAS_ICON, name);
}

// Searches the loaded atlases directly, even when an atlas manager exists. If several hold the
// name, the first hit in search order wins.
const engine::Sprite* BattleSprites::FindAnywhere(std::string_view name) {
    for (const char* atlas : {Constant::ATLAS_ICON, Constant::ATLAS_EQUIPMENT}) {
        if (const engine::SpriteAtlas* found = engine::Atlases::get(atlas))
            if (const engine::Sprite* sprite = found->find(name)) return sprite;
    }
    for (const engine::SpriteAtlas* atlas : engine::Atlases::all())
        if (const engine::Sprite* sprite = atlas->find(name)) return sprite;
    return nullptr;
}
