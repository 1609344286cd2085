#pragma once
// The object templates of the battle's shots, effects, gems, pickups, damage numbers and
// reward rows, registered by name under "Prefab" for the object pool; and the builder of the
// five spirits the hero carries. Register before the scene's pool wakes up: the pool copies
// every template it finds under "Prefab" when it is created.
#include <string>
#include <vector>

#include "Tables/AttackType.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Element;

class BattleObjectTemplates {
  public:
    // The hero's basic shot (Player.projectileObj).
    static constexpr const char* kHeroProjectile = "Projectile_Hero";
    static constexpr const char* kEnemyProjectile = "Projectile_E";
    static constexpr const char* kExp = "Exp";
    static constexpr const char* kDamageText = "DamageText";
    static constexpr const char* kItemInfo = "ItemInfo";

    // Seconds a shot flies before it goes back unspent.
    static constexpr float kShotLifeTime = 5.0f;
    // Gems and pickups lie on the field until taken: longer than any stage.
    static constexpr float kFieldLifeTime = 1.0e6f;
    // How long a damage number stays up.
    static constexpr float kDamageTextLifeTime = 1.0f;
    // Radius of a spirit's range trigger.
    static constexpr float kSpiritRange = 6.0f;

    // Registers every template (again: a second call replaces the first ones), and gives the
    // item box's template, when it is registered already, its box behaviour.
    static void registerAll();
    static void EquipItemBox(engine::GameObject* box);
    // Gives the scene's hero what this side of the battle adds to it, before the hero's Init:
    // the attack-range and pickup components on its trigger children and the five spirits, in
    // EARTH, AIR, WATER, FIRE, LIGHTNING order. A hero that has them already is left alone.
    static void EquipHero(engine::GameObject* hero);
    // Every name registerAll registers, in the order it registers them.
    static const std::vector<std::string>& names();
    // The shot template of a spirit kind, e.g. "Projectile_Earth".
    static std::string SpiritProjectileName(ATTACK_TYPE kind);
    // A spirit scene object under the parent, its range trigger, both looks and its shot.
    static Element* BuildElement(ATTACK_TYPE kind, engine::Transform* parent = nullptr);
};
