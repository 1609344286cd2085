/*
 * Picks up an item that touches the hero's trigger: the item is marked, sent flying to the hero
 * and handed back to the pool once the flight's 0.6 seconds are over.
 */
#include "Battle/ItemArea.h"

#include "Battle/Item.h"
#include "Battle/PickupFlight.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"

void ItemArea::Awake() {
    if (!_player) _player = getComponentInParent<Player>(true);
}

void ItemArea::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    Player* hero = _player.get();
    if (!object || !hero || !object->compareTag("Item")) return;
    Item* item = object->getComponentInParent<Item>(true);
    if (!item || item->isConsume) return;
    // Set before the flight starts, so a second contact while the item is still in the air is
    // turned away by the test above.
    item->isConsume = true;
    item->TweenItem(hero->gameObject());
    // Scheduled after the item's own Action, so the item has acted when it goes back.
    engine::Ref<Poolable> poolable = item->getComponent<Poolable>();
    engine::Routines::delayedCall(PickupFlight::kArrivalSeconds, [poolable] {
        if (PoolManager::instance && poolable) PoolManager::instance->ReturnPoolableObject(poolable.get());
    });
}
