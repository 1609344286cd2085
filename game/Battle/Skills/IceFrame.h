#pragma once
// The ice field: a frost circle left at the hero's feet that strikes everything inside it
// every half second until its pool lifetime ends.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"

class IceFrame : public engine::ComponentT<IceFrame>, public engine::ContactReceiver {
  public:
    static constexpr float kTick = 0.5f;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    float _stayTime = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level) { _level = level; }
};
