#pragma once
// Every monster, the boss included, and the arena's walls (monsters that never move). A
// monster walks straight at the hero, may shoot when the hero is in range, flinches and is
// briefly stunned when hit, can be slowed, pushed or pulled, and on death counts a kill,
// drops a gem, dissolves and goes back to the pool. The boss charges now and then and drops
// equipment and a scroll.
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Battle/Actor.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class SpriteRenderer;
} // namespace engine
class Player;

class Enemy : public engine::ComponentT<Enemy, Actor> {
  public:
    // baseMoveSpeed, scale, maxHp, damage, isRespawn, delay, range, (exp key, nameId)
    using Info =
        std::tuple<float, float, float, float, bool, float, float, std::tuple<std::string, std::int32_t>>;

    float _moveSpeed = 0;
    // 0 marks a wall: it never turns, never flinches, ignores status effects and bombs.
    float _baseMoveSpeed = 0;
    float _hp = 0;
    float _maxHp = 0;
    float _damage = 0;
    float _scale = 1;
    bool _isRespawn = false;
    bool _isBoss = false;
    float _delay = 0; // ranged attack interval; 0 = none
    float _range = 0;
    bool _isStun = false;
    bool _isSlow = false;
    std::string _exp; // BaseRule key of the gem it drops
    std::int32_t _nameId = 0;
    engine::Ref<engine::GameObject> _playerObj;
    bool _isLive = false;
    std::vector<engine::SpriteRenderer*> _spriteRenderer;
    engine::Ref<engine::CircleCollider2D> _circleCollider;
    engine::Vec3 _moveDirection;
    engine::Vec3 _transformScale{1, 1, 1};
    int _moveSlot = -1; // place in the walk (EnemyMovement), -1 when not walking
    float _fireTime = 0;
    float _bossRushTime = 0;
    bool _isBossCharging = false;
    bool _isRush = false;
    engine::Vec3 _rushDir;
    engine::RoutineHandle _CorBlink;
    engine::RoutineHandle _corScaling;
    engine::Ref<engine::GameObject> _item;
    engine::Tween _tweenX, _tweenY;
    float _scaleRatio = 1.2f;
    engine::RoutineHandle _corDissolve;
    mutable std::int8_t _wall = -1; // IsWall, once known

    Enemy() = default;
    Enemy(const Enemy& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(float hp, float damage, float moveSpeed, float scale, bool isRespawn, bool isBoss, Player* hero,
              float delay, float range, const std::string& exp, const std::string& resourceName,
              std::int32_t nameId);
    void TakeDamage(float damage, bool isCritical, ATTACK_TYPE damageType, bool isDecimal);
    void SetStatusEffect(Constant::STATUS_EFFECT effect, float value, engine::GameObject* source);
    void TakeBombDamage();
    // Removal by the spawner: no kill, no drop but an ordinary gem when asked.
    void Die(bool isExp);
    Info GetInfo() const;
    // Contact damage; more during a boss's rush.
    float GetDamage() const;
    float Gethp() const { return _hp; }
    bool IsBoss() const { return _isBoss; }
    void ResetStun();
    void CreateEXP(bool isBoss);
    void CreateEquipmentAndScroll(bool isBoss);

    // One of the arena's walls: a fence, never a target.
    bool IsWall() const;
    // Whether the hero's attacks may aim at or strike this collider's object: a monster or an
    // item box, never a wall.
    static bool IsTarget(const engine::GameObject* object);

    // The scroll kind a draw in [0, 100] gives.
    static ATTACK_TYPE ScrollOfDraw(float draw);

    // One frame of the walk: turn to the hero, maybe shoot, step towards it (or the boss's
    // charge). Run by EnemyMovement.
    void StepMove(float dt);

    // The size factor of the death pop `elapsed` seconds after the fall.
    static float DeathPopScale(float elapsed);

  private:
    engine::Routine CorScaling();
    void StopFlinch();
    engine::Routine CorDissolve();
    void StepRangedAttack(float dt);
    void StepBoss(float dt, engine::Vec3 hero);
    void MoveTowards(engine::Vec3 target, float maxStep);
    void TurnToHero();
    void Dead();
    void Jump(engine::GameObject* source, float distance);
    void ReturnToPool();
};
