#pragma once
// The sharp spear: flies in the hero's last walking direction and pierces every monster on
// its way until its pool lifetime ends.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class SharpSpear : public engine::ComponentT<SharpSpear>, public engine::ContactReceiver {
  public:
    static constexpr float kSpeed = 8;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    engine::Vec2 _prevDirection;
    engine::Vec3 _scale;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level);
};
