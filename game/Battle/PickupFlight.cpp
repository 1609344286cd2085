/*
 * Builds the tween used by both the hop and the chase.
 */
#include "Battle/PickupFlight.h"

engine::Tween PickupFlight::Move(engine::Transform& self, engine::Vec3 end, float seconds) {
    // The callbacks go through this reference, so once the transform is gone they read the origin
    // and write nothing.
    engine::Ref<engine::Transform> ref(&self);
    return engine::Tweens::to([ref] { return ref ? ref->position() : engine::Vec3{}; },
                              [ref](engine::Vec3 p) {
                                  if (ref) ref->setPosition(p);
                              },
                              end, seconds)
        .setEase(engine::Ease::OutBack)
        .setTarget(&self);
}
