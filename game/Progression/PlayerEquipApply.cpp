/*
 * Holds the table lookups and the option-to-level conversion that the Apply template builds on,
 * and the hero's EquipApply, which hands Apply the live inventory and save data. The lookups yield
 * 0 or no spirit when a row is missing or the kind does not match, so Apply can add their results
 * unchecked.
 */
#include "Progression/PlayerEquipApply.h"

#include "Battle/Element.h"
#include "Battle/Player.h"

#include <algorithm>
#include <cmath>

#include "Tables/CharacterDefine.h"
#include "Tables/EnumInfo.h"
#include "Tables/StatUpgrade.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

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
        // An empty result sends ApplyOption on to its switch over the plain stats.
        return std::nullopt;
    }
}

std::int32_t PlayerEquipApply::SpiritLevels(STATS_TYPE kind, float total) {
    // A fraction still buys a whole level: 0.5 raises the spirit once.
    const double started = total > 0 ? std::ceil(double(total)) : 0;
    // The cap also bounds ApplyOption, which calls LevelUp once per level. A total of 2.3 gives 3
    // levels if the cap allows; NaN gives 0.
    const std::int32_t levels =
        std::isnan(total) ? 0 : std::int32_t(std::min(started, double(Constant::MAX_LEVEL)));
    // Rounding up within the range stays silent; only a total that is negative, above the cap or
    // NaN is logged.
    if (std::isnan(total) || started > Constant::MAX_LEVEL || total < 0)
        engine::Log::warning(engine::formatText("Equipment option {0} of {1} read as level {2}",
                                                EnumInfoOf(kind).NameOf(std::int32_t(kind)), total, levels));
    return levels;
}

// Lives here rather than with the hero so the battle code does not pull in the inventory.
void Player::EquipApply() {
    // Without both managers the hero keeps the stats it has, as the reset inside Apply is not
    // reached either.
    if (!InventoryManager::instance || !GameManager::instance) return;
    PlayerEquipApply::Apply(*this, *InventoryManager::instance, GameManager::instance->_saveData);
}
