/*
 * Adds an enemy that enters the range circle to the hero's _enemyObjects and takes one entry for
 * it out when it leaves; while _player is empty, both contacts are ignored.
 */
#include "Battle/AttackArea.h"
#include "Battle/Enemy.h"

#include "Battle/Player.h"
#include "engine/core/GameObject.h"

void AttackArea::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    Player* hero = _player.get();
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!hero || !Enemy::IsTarget(object) || !object->activeInHierarchy()) return;
    hero->_enemyObjects.emplace_back(object);
}

void AttackArea::OnTriggerExit2D(engine::CircleCollider2D* other) {
    Player* hero = _player.get();
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (!hero || !object || !object->compareTag("Enemy")) return;
    auto& list = hero->_enemyObjects;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == object) {
            // Erasing invalidates the iterator, so the walk must end here.
            list.erase(it);
            return;
        }
    }
}
