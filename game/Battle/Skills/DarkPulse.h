#pragma once
// The dark pulse: a second's wind-up on the hero, then one burst that hits every monster
// around, then a fade before it goes back to the pool.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"

class DarkPulse : public engine::ComponentT<DarkPulse>, public engine::ContactReceiver {
  public:
    static constexpr float kWindUp = 1.0f;
    static constexpr float kLive = 0.1f;
    static constexpr float kFade = 2.0f;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    engine::Vec3 _scale;
    // The looks of the wind-up and of the burst, shown in turn.
    engine::Ref<engine::GameObject> charge;
    engine::Ref<engine::GameObject> burst;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level);
    engine::Routine CorExplosion();
};
