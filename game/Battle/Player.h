#pragma once
// The hero of a stage: steered by the joystick, ringed by five elemental spirits, firing the
// basic shot at the nearest monster on its own timer, hurt by monster contact and monster
// projectiles, collecting gems, levelling up and, at zero hit points, dissolving into the
// defeat popup.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Battle/Actor.h"
#include "Battle/TargetList.h"
#include "Game/OrderedDictionary.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class Transform;
} // namespace engine
class Element;

class Player : public engine::ComponentT<Player, Actor>, public engine::ContactReceiver {
  public:
    using ATTACK_TYPE = ::ATTACK_TYPE;

    // Nearest monster first, by squared distance to the hero's current position.
    struct SortComparer {
        // 1 when a is farther than b, -1 when nearer, 0 when just as far.
        int Compare(const engine::GameObject* a, const engine::GameObject* b) const;
        float Distance(const engine::GameObject* a) const;
        // The list in the order of this comparer, each monster's distance taken once.
        void SortList(TargetList& list) const;
        bool operator()(const engine::Ref<engine::GameObject>& a,
                        const engine::Ref<engine::GameObject>& b) const;
        engine::Vec3 hero;
    };

    // ---- set by the scene builder ----
    engine::Ref<engine::GameObject> projectileObj; // template of the basic shot; its name is the pool key
    std::vector<Element*> elements;                // EARTH, AIR, WATER, FIRE, LIGHTNING; children of the hero
    engine::Ref<engine::Transform> firePos;
    engine::Ref<engine::ParticleSystem> healingParticle;
    engine::Ref<engine::ParticleSystem> shieldParticle;
    // The burst of sparks around the hero when a level is gained.
    engine::Ref<engine::ParticleSystem> levelUpParticle;
    engine::Ref<engine::CircleCollider2D> colliderItemArea;

    // ---- stage state ----
    float _itemArea = 0;
    // Worn equipment options summed by kind, in the order the kinds first appear.
    OrderedDictionary<Constant::STATS_TYPE, float> _equipmentOptions;
    std::map<ATTACK_TYPE, double> _damageDictionary;
    std::map<ATTACK_TYPE, std::int32_t> _skillLevel;
    std::map<ATTACK_TYPE, Element*> _elements;
    std::vector<ATTACK_TYPE> _skillDeck{ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR, ATTACK_TYPE::WATER,
                                        ATTACK_TYPE::FIRE, ATTACK_TYPE::LIGHTNING};
    std::vector<ATTACK_TYPE> _newSkills;
    // Monsters in attack range, kept by the attack-range trigger; may hold duplicates and
    // inactive objects, which the shooters purge.
    TargetList _enemyObjects;
    bool _isSkillFull = false;
    std::int32_t _skillCount = 0;
    float _hp = 0;
    float _maxHp = 0;
    float _defence = 0;
    float _defenceRatio = 1;
    float _damage = 0;
    float _shootDelay = 999999;
    float _hpRatio = 1;
    float _damageRatio = 1;
    float _criticalRate = 0;
    float _criticalRatio = 2;
    float _criticalDamage = 0;
    std::int32_t _level = 0;
    std::int32_t _maxExp = 3;
    float _fireDamage = 0, _waterDamage = 0, _earthDamage = 0, _airDamage = 0, _lightningDamage = 0;
    float _elemetOffset = 1.5f;
    std::int32_t _darkPulseLevel = 0, _meteorLevel = 0, _laserLevel = 0, _tornadoLevel = 0,
                 _sharpSpearLevel = 0, _lightningBallLevel = 0, _healingLevel = 0, _elementAttackLevel = 0,
                 _shieldLevel = 0, _iceFramLevel = 0, _chainLightingLevel = 0, _arrowLevel = 0;
    float _darkPulseFireTime = 9999, _meteorTime = 9999, _laserFireTime = 9999, _tornadoFireTime = 9999,
          _lightningBallTime = 9999, _healingTime = 9999, _shieldTime = 9999, _iceFrameTime = 9999,
          _chainLightningTime = 9999, _sharpSpearTime = 9999;
    bool _isShield = false;
    float _arrowTime = 9999;
    std::vector<engine::SpriteRenderer*> _spriteRenderer;
    float _moveSpeed = 0;
    bool isMove = true;
    std::array<engine::Ref<engine::GameObject>, 3> _laserObj;
    engine::RoutineHandle _corExpCheck;
    float currentExp = 0;
    engine::Vec3 _pushPos;
    engine::Vec3 _pushDirection;
    bool isDie = false;
    engine::Vec2 dir;
    float _shootTime = 0;
    engine::Ref<engine::GameObject> _nearEnemy, _nearArrowEnemy, _nearEnemyLaser;
    std::vector<engine::GameObject*> _removeObj;

    Player() = default;
    Player(const Player& other);
    ~Player() override;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(engine::CircleCollider2D* other) override;

    // Start-up of a stage scene: stats from the tables, the spirits laid out, the basic shot.
    void Init();
    // Adds direction × speed × frame time to the hero's position; nothing once it may not move.
    void Move(engine::Vec3 direction);
    // Raises the speed by a percentage of the base stat.
    void MoveUpdate(float percentage);
    // A monster projectile's hit.
    void TakeDamage(float damage);
    void HealMeat();
    void ShieldDisable();
    // Experience arrives 0.6 seconds later, raised by the permanent upgrade.
    void ExpUp(std::int32_t exp);
    // After the skill-unlock popups: checks for a further level-up.
    void ExpCheck();
    // MEAT gives 0; any other kind its in-stage level.
    std::int32_t GetLevel(ATTACK_TYPE type) const;
    std::vector<ATTACK_TYPE>& GetSkillDeck() { return _skillDeck; }
    // Drops a monster from the target lists of the hero and of every spirit.
    void RemoveTarget(engine::GameObject* monster);
    // Worn equipment and permanent upgrades onto the hero's stats (the inventory's work).
    void EquipApply();

    // The HUD's hit-point bar and text, in whole points when truncated.
    void ShowHp(bool truncate);
    // A blow taking at least this share of the maximum hit points shakes the screen; one of
    // kFullShakeShare or more shakes it fully.
    static constexpr float kHeavyBlowShare = 0.08f;
    static constexpr float kFullShakeShare = 0.25f;
    // Effective maximum hit points.
    float MaxHp() const { return _maxHp * _hpRatio; }

    // ---- level-up choice (PlayerLevelUp.cpp) ----
    // One level of a kind onto the hero: from a level-up pick (isLevelup, the hero level
    // rises too) or from equipment. True when spirit levels formed skills not in the deck
    // yet; they are then in _newSkills.
    bool LevelUp(ATTACK_TYPE type, bool isLevelup);
    // The permanent upgrade's bonus on the first take of a kind (0 without one).
    std::int32_t FirstTakeBonus(ATTACK_TYPE type) const;
    // ---- end of the level-up choice ----

    // ---- skills: the per-frame attack loop (PlayerAttack.cpp) ----
    // Advances the timer of every held skill, in a fixed order, and launches the skills due.
    void Update() override;
    void UpdateLaser(float dt);
    void UpdateDarkPulse(float dt);
    void UpdateTornado(float dt);
    void UpdateSharpSpear(float dt);
    void UpdateMeteor(float dt);
    void UpdateLightningBall(float dt);
    void UpdateHealing(float dt);
    void UpdateShield(float dt);
    void UpdateIceFrame(float dt);
    void UpdateChainLightning(float dt);
    void UpdateArrow(float dt);
    void Heal();
    void RaiseShield();
    void FireArrows();
    // Purges inactive monsters, sorts nearest first and takes the first (the laser's way).
    engine::GameObject* SortedTarget();
    // One pass for the nearest monster; the list is left as it is.
    engine::GameObject* NearestTarget();
    // Sorts nearest first and takes the first, without purging.
    engine::GameObject* SortOnlyTarget();
    // ---- end of skills ----

  private:
    engine::Routine CorShoot();
    engine::Routine CorExpCheck();
    engine::Routine CorDissolve();
    void Shoot(engine::GameObject* target);
    void LoseHp(float damage);
    void ShakeOnHeavyBlow(float taken);
    // The hero has fallen or the stage has been decided otherwise.
    bool StageOver() const;
    void Die();
    void PickupGems();
    void ApplyExp(std::int32_t exp);
    void RestartExpCheck();
    void LayOutElements();

    std::vector<engine::GameObject*> _gathered; // scratch of the pickup scan
};
