#pragma once
// The flight every pickup makes when the hero takes it: a short hop away from the hero, then
// a chase that follows the hero wherever it goes. The owner keeps the running tween in its
// `tweener` and the hop in `direction` and `pos`.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class PickupFlight {
  public:
    static constexpr float kHopDistance = 1.3f;
    static constexpr float kHopSeconds = 0.3f;
    static constexpr float kChaseSeconds = 0.3f;
    // After this long the pickup is gone and its effect (or experience) arrives.
    static constexpr float kArrivalSeconds = 0.6f;

    template <class Owner> static void Start(Owner& owner, engine::GameObject& hero) {
        engine::Transform* self = owner.transform();
        engine::Vec3 from = self->position();
        engine::Vec3 away = from - hero.transform().position();
        owner.direction = away.magnitude() < 1e-5f ? engine::Vec2{} : away.normalized().xy() * kHopDistance;
        owner.pos = from.xy() + owner.direction;
        engine::Ref<Owner> ref(&owner);
        engine::Ref<engine::GameObject> target(&hero);
        owner.tweener =
            Move(*self, engine::Vec3{owner.pos.x, owner.pos.y, 0}, kHopSeconds).onComplete([ref, target] {
                Chase(ref, target);
            });
    }

  private:
    static engine::Tween Move(engine::Transform& self, engine::Vec3 end, float seconds);

    template <class Owner>
    static void Chase(const engine::Ref<Owner>& ref, const engine::Ref<engine::GameObject>& target) {
        Owner* owner = ref.get();
        engine::GameObject* hero = target.get();
        if (!owner || !hero) return;
        engine::Tween chase = Move(*owner->transform(), hero->transform().position(), kChaseSeconds);
        owner->tweener = chase;
        chase.onUpdate([ref, target] {
            Owner* o = ref.get();
            engine::GameObject* h = target.get();
            // Restarting from where the pickup is keeps it closing in on a moving hero.
            if (o && h) o->tweener.changeEndValue(h->transform().position(), true);
        });
    }
};
