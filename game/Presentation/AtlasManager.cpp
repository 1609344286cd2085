/*
 * Copies the engine's loaded atlases into a name map on Awake and answers sprite lookups from it.
 * A skill icon takes two steps: SkillIconName turns the kind into a sprite name, then GetSprite
 * looks that name up in the icon atlas. Until Awake has run the map is empty and lookups fall
 * through to the engine's own atlas list.
 */
#include "Presentation/AtlasManager.h"

#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"

void AtlasManager::Awake() {
    instance = this;
    // The atlases load once for the whole run; a later scene's manager finds them loaded.
    if (engine::Atlases::all().empty()) {
        std::string error;
        if (!engine::Atlases::loadAll(&error)) engine::Log::error(error);
    }
    resources.clear();
    // The map keeps plain pointers, so the atlases must outlive this manager.
    for (const engine::SpriteAtlas* atlas : engine::Atlases::all())
        resources[atlas->name()] = atlas;
}

void AtlasManager::OnDestroy() {
    // A newer manager may already have taken over instance; only the current holder clears it.
    if (instance == this) instance = nullptr;
}

const engine::Sprite* AtlasManager::GetSprite(std::string_view atlas, std::string_view sprite) const {
    auto it = resources.find(atlas);
    if (it == resources.end()) return engine::Atlases::sprite(atlas, sprite); // logs the unknown atlas once
    return it->second->sprite(sprite);
}

std::string AtlasManager::SkillIconName(ATTACK_TYPE kind, bool isMax) {
    switch (kind) {
    case ATTACK_TYPE::EARTH:
        return isMax ? "Gnome" : "Earth";
    case ATTACK_TYPE::AIR:
        return isMax ? "Sylph" : "Air";
    case ATTACK_TYPE::WATER:
        return isMax ? "Undine" : "Water";
    case ATTACK_TYPE::FIRE:
        return isMax ? "Salamander" : "Fire";
    case ATTACK_TYPE::LIGHTNING:
        return isMax ? "Will" : "Lightning";
    case ATTACK_TYPE::MEAT:
        return "Meat";
    default:
        break;
    }
    // Other kinds take their icon from the Skill table, where isMax makes no difference.
    const Tables::Skill::Data* row = Tables::Skill::Get(AttackTypeName(kind));
    return row ? row->iconSpriteName : std::string();
}

const engine::Sprite* AtlasManager::GetSpriteSkillIcon(ATTACK_TYPE kind, bool isMax) const {
    std::string name = SkillIconName(kind, isMax);
    if (name.empty()) return nullptr;
    return GetSprite(Constant::ATLAS_ICON, name);
}
