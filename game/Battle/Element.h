#pragma once
// One of the five elemental spirits. It circles the hero (one turn in 12 seconds, clockwise)
// and, once it has a level, shoots its own projectile at the monster nearest to itself among
// those inside its range trigger.
#include <cstdint>
#include <vector>

#include "Battle/TargetList.h"
#include "Tables/AttackType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"

class Player;

class Element : public engine::ComponentT<Element>, public engine::ContactReceiver {
  public:
    // Degrees per second of the orbit.
    static constexpr float kOrbitSpeed = 30.0f;

    engine::Ref<engine::Transform> _transform; // the hero; none until SetParent
    float _shootDelay = 99;
    engine::Ref<engine::GameObject> _projectileObj; // template of the spirit's shot
    engine::Ref<engine::CircleCollider2D> _attackRange;
    TargetList _enemyObjects;
    engine::Ref<engine::GameObject> skin1; // below the maximum level
    engine::Ref<engine::GameObject> skin2; // at the maximum level
    float _damageRatio = 1;
    float _levelDamageRatio = 0;
    float _damage = 0;
    std::int32_t _level = 0;
    engine::RoutineHandle _shooting;
    ATTACK_TYPE _attackType = ATTACK_TYPE::EARTH;
    engine::Vec3 v;
    engine::Vec2 dir;
    float time = 0;
    engine::Ref<engine::GameObject> _nearEnemy;

    Element() = default;
    Element(const Element& other) = default;

    void SetParent(engine::Transform* hero);
    void SetLevel(std::int32_t level, ATTACK_TYPE kind);
    void ResetLevel();
    void RemoveTarget(engine::GameObject* monster);
    std::int32_t GetLevel() const { return _level; }

    void OnCloned(const engine::CloneMap& map) override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;
    void OnTriggerExit2D(engine::CircleCollider2D* other) override;

    // The nearest live monster of the range list, after dropping those that went inactive;
    // the earliest of equally near ones. Null when none is left.
    engine::GameObject* FindNearest();

  private:
    engine::Routine Shooting();
    void Shoot(engine::GameObject* target);
    void ShowSkins(bool ordinary, bool max);
    Player* Hero() const;
};
