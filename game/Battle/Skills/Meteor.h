#pragma once
// The meteor: a rock that falls for half a second onto a spot near the hero, strikes what
// stands there and leaves smoke for another half second. The meteor itself stays on its spot
// (its trigger is the impact area); only its looks move.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/Physics2D.h"
#include "engine/routines/Routine.h"

namespace engine {
class SpriteRenderer;
}

class Meteor : public engine::ComponentT<Meteor>, public engine::ContactReceiver {
  public:
    static constexpr float kFall = 0.5f;
    static constexpr float kLive = 0.1f;
    static constexpr float kFade = 0.5f;
    // The rock comes down from the upper left (its flames trail that way) onto the mark.
    static constexpr engine::Vec3 kRockFrom{-2.6f, 5.2f, 0};
    static constexpr engine::Vec3 kRockTo{0, 0.2f, 0};
    static constexpr float kRockFromScale = 0.7f;
    // The mark grows and darkens as the rock comes closer.
    static constexpr float kMarkFromScale = 0.55f;
    static constexpr float kMarkFromAlpha = 0.35f;
    // The impact bursts from a little smaller than its art.
    static constexpr float kBlastFromScale = 0.6f;
    static constexpr float kBlastPop = 0.15f;

    engine::Ref<engine::CircleCollider2D> _collider;
    std::int32_t _level = 0;
    // The looks of the fall (mark and rock) and of the impact.
    engine::Ref<engine::GameObject> fall;
    engine::Ref<engine::SpriteRenderer> mark;
    engine::Ref<engine::SpriteRenderer> rock;
    engine::Ref<engine::SpriteRenderer> blast;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::CircleCollider2D* other) override;

    void SetLevel(std::int32_t level) { _level = level; }
    engine::Routine CorMeteor();

  private:
    void StartFall();
    void StartImpact();
    void StartFade();
};
