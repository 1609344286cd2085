#pragma once
// The object templates of the battle's actors: the hero, every monster the Monster table
// names, the arena wall and the item box. Monsters, walls and boxes live under "Prefab", where
// the object pool finds them; the hero lives outside it, as the scene holds exactly one.
#include <string_view>

namespace engine {
class GameObject;
}

class ActorTemplates {
  public:
    static constexpr const char* kHeroPath = "Hero/PlayerPos";
    static constexpr const char* kHeroName = "PlayerPos";
    // Name of the hero's body collider object, the one monster shots look for.
    static constexpr const char* kHeroBody = "Player";
    static constexpr const char* kAttackArea = "AttackArea";
    static constexpr const char* kItemArea = "ItemArea";
    static constexpr const char* kFirePos = "FirePos";
    // Template of the basic shot, when the shots have registered it.
    static constexpr const char* kHeroProjectile = "Projectile_Hero";
    // Seconds a pooled monster, wall or box may stay out: longer than any stage.
    static constexpr float kLongLifeTime = 100000;

    // Registers every template not registered yet (call once the Monster table is loaded;
    // the sprites come from the atlases loaded by then, none when there are none).
    static void Register();
    // The monsters of the Monster table not registered yet, each with its pool when the
    // scene's pool is there already; and the arena's walls copied in advance.
    static void RegisterMonsters();
    // The hero in the scene: a copy of its template named "PlayerPos".
    static engine::GameObject* CreateHero();
    // The monster template of a resource name, registered on first use.
    static engine::GameObject* MonsterTemplate(std::string_view resource);
};
