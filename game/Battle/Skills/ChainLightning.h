#pragma once
// The chain lightning: a bolt that flies to a monster and, after each hit, jumps on to the
// monster nearest the hero until its bounces are spent or no monster is left in reach.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

class ChainLightning : public engine::ComponentT<ChainLightning>, public engine::ContactReceiver {
  public:
    static constexpr float kSpeed = 40;
    static constexpr float kSearchRadius = 7;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::GameObject> _nearTarget;
    std::int32_t _bounceCount = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level);
    void SetTarget(engine::GameObject* target) { _target = target; }
    engine::GameObject* SearchingNearTarget();

  private:
    void GoOnOrEnd();
    std::array<engine::CircleCollider2D*, 30> _buffer{};
};
