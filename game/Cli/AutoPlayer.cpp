#include "Cli/AutoPlayer.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float kDangerRange = 4.0f;
constexpr float kShotRange = 3;
constexpr float kGemRange = 10;
constexpr float kPickupRange = 14;
constexpr float kWallWeight = 0.6f;
constexpr float kCloseFloor = 0.35f;

// Pushes away from a threat, harder the closer it is.
engine::Vec2 flee(engine::Vec2 hero, engine::Vec2 threat, float range, float weight) {
    engine::Vec2 away = hero - threat;
    float d = away.magnitude();
    if (d >= range) return {};
    float close = d < kCloseFloor ? kCloseFloor : d;
    return away.normalized() * (weight * (range - d) / (range * close));
}

bool named(const engine::GameObject* go, std::string_view prefix) {
    return go->name().compare(0, prefix.size(), prefix) == 0;
}

} // namespace

engine::Vec2 AutoPlayer::Steer(const Player& hero) {
    const engine::Vec2 at = hero.transform()->position().xy();
    engine::Vec2 push;
    engine::Vec2 wallMin{1e9f, 1e9f}, wallMax{-1e9f, -1e9f};
    if (std::vector<Poolable*>* live =
            PoolManager::instance ? PoolManager::instance->GetPoolableObjects("Enemy") : nullptr)
        for (Poolable* p : *live) {
            const Enemy* e = p->getComponent<Enemy>();
            if (!e || !p->gameObject()->activeInHierarchy()) continue;
            engine::Vec2 where = p->transform()->position().xy();
            if (e->_baseMoveSpeed == 0) {
                wallMin = {std::min(wallMin.x, where.x), std::min(wallMin.y, where.y)};
                wallMax = {std::max(wallMax.x, where.x), std::max(wallMax.y, where.y)};
                push += flee(at, where, kDangerRange, kWallWeight);
                continue;
            }
            if (!e->_isLive) continue;
            // Big monsters reach further; a boss about to charge is given a wide berth.
            float reach = e->_scale * (e->_isBoss ? 2.0f : 0.5f);
            if (e->_isBoss && e->_isBossCharging) reach += 4;
            push += flee(at, where, kDangerRange + reach, e->_isBoss ? 3.0f : 1.0f);
        }
    // Inside the arena the open middle is the safe place: never be pinned against the stones.
    if (wallMin.x < wallMax.x) {
        engine::Vec2 middle = (wallMin + wallMax) * 0.5f;
        push += (middle - at) * 0.06f;
    }

    engine::Vec2 goal;
    float best = kPickupRange * kPickupRange;
    for (engine::GameObject* root : engine::GameObject::rootObjects()) {
        if (!root->activeSelf()) continue;
        engine::Vec2 where = root->transform().position().xy();
        if (named(root, "Projectile_E")) {
            push += flee(at, where, kShotRange, 1.5f);
            continue;
        }
        bool pickup = root->compareTag("Item") || root->name() == Constant::STRING_ITEM_BOX;
        float d2 = (where - at).sqrMagnitude();
        if (pickup && d2 < best) {
            best = d2;
            goal = where;
        }
    }
    if (GridControllerManager* grid = GridControllerManager::instance) {
        float gemBest = best < kGemRange * kGemRange ? best : kGemRange * kGemRange;
        for (engine::GameObject* gem : grid->GatherObjects(hero.transform()->position(), kGemRange)) {
            engine::Vec2 where = gem->transform().position().xy();
            float d2 = (where - at).sqrMagnitude();
            if (d2 < gemBest) {
                gemBest = d2;
                goal = where;
                best = d2;
            }
        }
    }
    // Loot only while nothing presses: a gem is never worth a hit.
    bool pressed = push.magnitude() > 0.6f;
    engine::Vec2 pull =
        !pressed && best < kPickupRange * kPickupRange ? (goal - at).normalized() * 0.8f : engine::Vec2{};
    engine::Vec2 dir = push * 2.0f + pull;
    return dir.magnitude() < 0.05f ? engine::Vec2{} : dir.normalized();
}

void AutoPlayer::TakeLevelUp(Player& hero) {
    hero._level += 1;
    ATTACK_TYPE weakest = ATTACK_TYPE::MAX;
    std::int32_t lowest = Constant::MAX_LEVEL;
    for (std::size_t i = 0; i < hero._skillDeck.size() && i < 5; ++i) {
        ATTACK_TYPE kind = hero._skillDeck[i];
        if (hero.GetLevel(kind) < lowest) {
            lowest = hero.GetLevel(kind);
            weakest = kind;
        }
    }
    if (weakest != ATTACK_TYPE::MAX) {
        std::int32_t level = ++hero._skillLevel[weakest];
        auto element = hero._elements.find(weakest);
        if (element != hero._elements.end()) BattleLinks::SetElementLevel(element->second, level, weakest);
    }
    engine::Time::setTimeScale(1);
}
