#include "Battle/BattleSprites.h"

#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "engine/render/SpriteAtlas.h"

const engine::Sprite* BattleSprites::GetSprite(std::string_view atlas, std::string_view name) {
    return engine::Atlases::sprite(atlas, name);
}

std::string_view BattleSprites::SkillIconName(ATTACK_TYPE kind, bool isMax) {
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
    const auto* row = Tables::Skill::Get(AttackTypeName(kind));
    return row ? std::string_view(row->iconSpriteName) : std::string_view();
}

const engine::Sprite* BattleSprites::GetSpriteSkillIcon(ATTACK_TYPE kind, bool isMax) {
    std::string_view name = SkillIconName(kind, isMax);
    return name.empty() ? nullptr : GetSprite(Constant::ATLAS_ICON, name);
}

const engine::Sprite* BattleSprites::FindAnywhere(std::string_view name) {
    for (const char* atlas : {Constant::ATLAS_ICON, Constant::ATLAS_EQUIPMENT}) {
        if (const engine::SpriteAtlas* found = engine::Atlases::get(atlas))
            if (const engine::Sprite* sprite = found->find(name)) return sprite;
    }
    for (const engine::SpriteAtlas* atlas : engine::Atlases::all())
        if (const engine::Sprite* sprite = atlas->find(name)) return sprite;
    return nullptr;
}
