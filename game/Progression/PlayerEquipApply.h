#pragma once
// The hero's permanent stats, rebuilt from nothing on every call: base stats, the bought
// stat levels, the worn pieces and their options, and the shield's bought level. It is
// written over the hero's field names rather than the hero class, so that it runs in tests
// with a stand-in hero; Player::EquipApply hands it the real one.
//
// The hero needs: _equipmentOptions (a map STATS_TYPE -> float kept in the order kinds were
// first added, since the options are applied in that order), _fireDamage, _waterDamage,
// _earthDamage, _airDamage, _lightningDamage, _hpRatio, _damageRatio, _defenceRatio, _hp,
// _maxHp, _defence, _damage, _shootDelay, _criticalRate, _criticalDamage, _moveSpeed,
// _itemArea, _elements (kind -> spirit handle with ResetLevel()), _skillLevel (kind -> level),
// colliderItemArea (collider handle with radius() and setRadius()), MoveUpdate(float) and
// LevelUp(ATTACK_TYPE, bool).
#include <cmath>
#include <cstdint>
#include <optional>

#include "Game/GameManager.h"
#include "Progression/InventoryManager.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "Tables/EquipmentOption.h"
#include "Tables/SkillUpgrade.h"

class PlayerEquipApply {
  public:
    using STATS_TYPE = Constant::STATS_TYPE;

    template <class Hero>
    static void Apply(Hero& hero, InventoryManager& inventory, const GameManager::DATA& save);

    // CharacterDefine's base stat of the kind; 0 without a row.
    static float BaseStat(STATS_TYPE kind);
    // The kind's StatUpgrade value times the level bought of it; 0 without a row or level.
    static float UpgradeBonus(STATS_TYPE kind, const GameManager::DATA& save);
    // The spirit a spirit-level option raises; none for other kinds.
    static std::optional<ATTACK_TYPE> SpiritOf(STATS_TYPE kind);
    // The spirit levels a spirit-level total buys: every started level, at most the highest
    // level. A total outside that (a save edited by hand, no number at all) is read as the
    // nearest level there is and logged.
    static std::int32_t SpiritLevels(STATS_TYPE kind, float total);

  private:
    template <class Hero> static void ResetHero(Hero& hero);
    template <class Hero> static void SumOptions(Hero& hero, InventoryManager& inventory);
    template <class Hero> static void ApplyOption(Hero& hero, STATS_TYPE kind, float total, float baseDelay);
    template <class Hero> static void ApplyShield(Hero& hero, const GameManager::DATA& save);
    template <class Hero> static float PickupRadius(const Hero& hero);
    template <class Hero> static void SetPickupRadius(Hero& hero, float radius);
};

template <class Hero>
void PlayerEquipApply::Apply(Hero& hero, InventoryManager& inventory, const GameManager::DATA& save) {
    ResetHero(hero);
    SumOptions(hero, inventory);

    const auto [wornDamage, wornHp] = inventory.CalcHpDamage();
    hero._damage = wornDamage + BaseStat(STATS_TYPE::DAMAGE) + UpgradeBonus(STATS_TYPE::DAMAGE, save);
    hero._maxHp = wornHp + BaseStat(STATS_TYPE::HP) + UpgradeBonus(STATS_TYPE::HP, save);
    hero._hp = hero._maxHp;
    hero._defence = BaseStat(STATS_TYPE::DEFENCE) + UpgradeBonus(STATS_TYPE::DEFENCE, save);
    hero._shootDelay = BaseStat(STATS_TYPE::DELAY);
    SetPickupRadius(hero, BaseStat(STATS_TYPE::ITEM_RANGE));
    SetPickupRadius(hero, PickupRadius(hero) +
                              hero._itemArea * (UpgradeBonus(STATS_TYPE::ITEM_RANGE, save) * 0.01f));
    hero._criticalDamage = 1;
    hero._criticalRate = 0;
    hero._moveSpeed = BaseStat(STATS_TYPE::MOVE_SPEED);
    hero.MoveUpdate(UpgradeBonus(STATS_TYPE::MOVE_SPEED, save));
    hero._criticalDamage += UpgradeBonus(STATS_TYPE::CRITICAL_DAMAGE, save) * 0.01f;

    const float baseDelay = hero._shootDelay;
    for (const auto& [kind, total] : hero._equipmentOptions)
        ApplyOption(hero, kind, total, baseDelay);
    ApplyShield(hero, save);
}

template <class Hero> void PlayerEquipApply::ResetHero(Hero& hero) {
    hero._equipmentOptions.clear();
    hero._fireDamage = hero._waterDamage = hero._earthDamage = hero._airDamage = hero._lightningDamage = 0;
    hero._hpRatio = hero._damageRatio = hero._defenceRatio = 1;
    for (auto& [kind, spirit] : hero._elements)
        if (spirit) spirit->ResetLevel();
    hero._skillLevel.clear();
    for (std::int32_t k = 0; k <= std::int32_t(ATTACK_TYPE::MAX); ++k)
        hero._skillLevel.insert_or_assign(ATTACK_TYPE(k), 0);
}

template <class Hero> void PlayerEquipApply::SumOptions(Hero& hero, InventoryManager& inventory) {
    for (const auto& [slot, worn] : inventory.GetEquipmentList()) {
        if (!worn) continue;
        for (const auto& [id, rolled] : worn->options)
            if (const auto* option = Tables::EquipmentOption::Get(id))
                hero._equipmentOptions[option->type] += rolled;
    }
}

template <class Hero>
void PlayerEquipApply::ApplyOption(Hero& hero, STATS_TYPE kind, float total, float baseDelay) {
    if (std::optional<ATTACK_TYPE> spirit = SpiritOf(kind)) {
        const std::int32_t levels = SpiritLevels(kind, total);
        for (std::int32_t n = 0; n < levels; ++n)
            hero.LevelUp(*spirit, false);
        return;
    }
    switch (kind) {
    case STATS_TYPE::DAMAGE:
        hero._damage += total;
        break;
    case STATS_TYPE::DAMAGE_RATIO:
        hero._damageRatio += total * 0.01f;
        break;
    case STATS_TYPE::DELAY:
        hero._shootDelay += baseDelay * total * -0.01f;
        break;
    case STATS_TYPE::HP:
        hero._maxHp += total;
        hero._hp = hero._maxHp;
        break;
    case STATS_TYPE::HP_RATIO:
        hero._hpRatio += total * 0.01f;
        hero._hp = hero._hpRatio * hero._maxHp;
        break;
    case STATS_TYPE::MOVE_SPEED:
        hero.MoveUpdate(total);
        break;
    case STATS_TYPE::DEFENCE:
        hero._defence += total;
        break;
    case STATS_TYPE::DEFENCE_RATIO:
        hero._defenceRatio += total / 100;
        break;
    case STATS_TYPE::ITEM_RANGE:
        SetPickupRadius(hero, PickupRadius(hero) + total / 100 * hero._itemArea);
        break;
    case STATS_TYPE::CRITICAL_RATE:
        hero._criticalRate += total;
        break;
    case STATS_TYPE::CRITICAL_DAMAGE:
        hero._criticalDamage += total * 0.01f;
        break;
    case STATS_TYPE::FIRE_DAMAGE:
        hero._fireDamage += total;
        break;
    case STATS_TYPE::WATER_DAMAGE:
        hero._waterDamage += total;
        break;
    case STATS_TYPE::EARTH_DAMAGE:
        hero._earthDamage += total;
        break;
    case STATS_TYPE::AIR_DAMAGE:
        hero._airDamage += total;
        break;
    case STATS_TYPE::LIGHTNING_DAMAGE:
        hero._lightningDamage += total;
        break;
    // The other kinds are only shown in the item popup.
    default:
        break;
    }
}

// The bought shield levels raise the maximum only; the hero starts a stage filled up anyway.
template <class Hero> void PlayerEquipApply::ApplyShield(Hero& hero, const GameManager::DATA& save) {
    const Tables::SkillUpgradeRow* shield = Tables::SkillUpgrade::Get(ATTACK_TYPE::SHIELD);
    if (!shield) return;
    const std::int32_t* found = save.skillLevel.find(ATTACK_TYPE::SHIELD);
    const std::int32_t level = found ? *found : 0;
    hero._maxHp += shield->enhancedValue * float(level);
    if (level >= shield->option2Level) hero._maxHp += shield->option2Value;
    if (level >= shield->option3Level) hero._maxHp += shield->option3Value;
}

template <class Hero> float PlayerEquipApply::PickupRadius(const Hero& hero) {
    return hero.colliderItemArea ? hero.colliderItemArea->radius() : 0.0f;
}

template <class Hero> void PlayerEquipApply::SetPickupRadius(Hero& hero, float radius) {
    if (hero.colliderItemArea) hero.colliderItemArea->setRadius(radius);
}
