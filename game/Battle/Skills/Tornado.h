#pragma once
// The tornado: a slow whirlwind drifting in a straight line through the monsters, hitting
// each one it reaches until its pool lifetime ends.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

class Tornado : public engine::ComponentT<Tornado>, public engine::ContactReceiver {
  public:
    static constexpr float kSpeed = 3;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    std::optional<engine::Vec2> _dir;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    // Without a direction the tornado picks a random one when it is activated.
    void SetLevel(std::int32_t level, std::optional<engine::Vec3> direction = std::nullopt);
};
