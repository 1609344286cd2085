#pragma once
// The meteor: a rock that falls for half a second onto a spot near the hero, strikes what
// stands there and leaves smoke for another half second.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"

class Meteor : public engine::ComponentT<Meteor>, public engine::ContactReceiver {
  public:
    static constexpr float kFall = 0.5f;
    static constexpr float kLive = 0.1f;
    static constexpr float kFade = 0.5f;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    // The looks of the fall (mark and rock) and of the impact.
    engine::Ref<engine::GameObject> fall;
    engine::Ref<engine::GameObject> blast;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level) { _level = level; }
    engine::Routine CorMeteor();
};
