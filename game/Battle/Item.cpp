/*
 * Runs a pickup from being taken to its end: Taken comes first, then the flight and the timer for
 * Action start together.
 */
#include "Battle/Item.h"

#include "Battle/PickupFlight.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"

void Item::OnDisable() {
    isConsume = true;
    _isInit = true;
}

void Item::TweenItem(engine::GameObject* hero) {
    if (tweener.isActive() || !hero) return;
    Taken();
    PickupFlight::Start(*this, *hero);
    engine::Routines::delayedCall(
        PickupFlight::kArrivalSeconds, [this] { Action(); }, this);
}

void Item::EndAction() {
    // Stopped before the object goes inactive.
    tweener.kill(false);
    tweener = {};
    gameObject()->setActive(false);
    _isInit = true;
}
