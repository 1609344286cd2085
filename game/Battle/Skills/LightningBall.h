#pragma once
// The lightning ball: an orb launched at a monster that flies straight on and bounces away
// from every monster it hits until its lives are spent.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class LightningBall : public engine::ComponentT<LightningBall>, public engine::ContactReceiver {
  public:
    static constexpr float kSpeed = 10;
    static constexpr std::int32_t kLives = 3;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    engine::Vec2 _dir;
    engine::Ref<engine::GameObject> _target;
    std::int32_t _lifeCount = 0;
    bool _isInit = false;
    engine::Vec3 _scale;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level);
    void SetTarget(engine::GameObject* target) { _target = target; }
};
