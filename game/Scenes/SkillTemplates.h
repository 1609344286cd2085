#pragma once
// The object templates of the hero's skills, registered by name under "Prefab" for the object
// pool: the chain lightning, lightning ball, dark pulse, meteor, laser beam, ice field, spear,
// tornado and arrow; and the hit child that carries the elemental attack on each spirit.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class SkillTemplates {
  public:
    static constexpr const char* kArrow = "Arrow";
    static constexpr const char* kLaser = "LaserToonLightning1";
    // The spirit's child that carries the elemental attack.
    static constexpr const char* kElementalAttack = "ElementalAttack";

    // How long each object lasts out of the pool unless it goes back by itself: for the ice
    // field, the spear and the tornado this is how long the skill acts.
    static constexpr float kIceFrameLifeTime = 3.0f;
    static constexpr float kSharpSpearLifeTime = 2.0f;
    static constexpr float kTornadoLifeTime = 4.0f;
    static constexpr float kChainLightningLifeTime = 3.0f;
    static constexpr float kLightningBallLifeTime = 4.0f;
    static constexpr float kDarkPulseLifeTime = 3.5f;
    static constexpr float kMeteorLifeTime = 1.5f;
    static constexpr float kLaserLifeTime = 30.0f;
    static constexpr float kArrowLifeTime = 5.0f;

    // Registers every skill template; each name is appended to `names`. The "Hit_Arrow" and
    // "Hit_Laser"/"Flash_Laser" effects must be registered before.
    static void registerAll(std::vector<std::string>& names);
    // Gives a spirit its elemental-attack child (once).
    static void AddElementalAttack(engine::GameObject* spirit);
};
