#include "Progression/PlayerEquipApply.h"

#include "Battle/Element.h"
#include "Battle/Player.h"

#include "Tables/CharacterDefine.h"
#include "Tables/StatUpgrade.h"

float PlayerEquipApply::BaseStat(STATS_TYPE kind) {
    const Tables::CharacterDefineRow* row = Tables::CharacterDefine::GetBaseStat(kind);
    return row ? row->stat : 0.0f;
}

float PlayerEquipApply::UpgradeBonus(STATS_TYPE kind, const GameManager::DATA& save) {
    const Tables::StatUpgradeRow* upgrade = Tables::StatUpgrade::Get(kind);
    if (!upgrade) return 0;
    const std::int32_t* level = save.statLevel.find(upgrade->id);
    return upgrade->value * float(level ? *level : 0);
}

std::optional<ATTACK_TYPE> PlayerEquipApply::SpiritOf(STATS_TYPE kind) {
    switch (kind) {
    case STATS_TYPE::FIRE_LEVEL:
        return ATTACK_TYPE::FIRE;
    case STATS_TYPE::WATER_LEVEL:
        return ATTACK_TYPE::WATER;
    case STATS_TYPE::EARTH_LEVEL:
        return ATTACK_TYPE::EARTH;
    case STATS_TYPE::AIR_LEVEL:
        return ATTACK_TYPE::AIR;
    case STATS_TYPE::LIGHTNIG_LEVEL:
        return ATTACK_TYPE::LIGHTNING;
    default:
        return std::nullopt;
    }
}

// Lives here rather than with the hero so the battle code does not pull in the inventory.
void Player::EquipApply() {
    if (!InventoryManager::instance || !GameManager::instance) return;
    PlayerEquipApply::Apply(*this, *InventoryManager::instance, GameManager::instance->_saveData);
}
