#include "Cli/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/Projectile_E.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Unlock.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "Tables/SkillTree.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

constexpr float kDangerRange = 4.0f;
constexpr float kShotRange = 3;
constexpr float kGemRange = 10;
constexpr float kPickupRange = 14;
constexpr float kWallWeight = 0.6f;
constexpr float kCloseFloor = 0.35f;
// Walled in with a boss: the gap kept from its edge, and how far ahead a turn must be clear.
constexpr float kRing = 2.2f;
constexpr float kLookAhead = 1.5f;

// Pushes away from a threat, harder the closer its edge (`size` from its centre) is.
engine::Vec2 flee(engine::Vec2 hero, engine::Vec2 threat, float range, float weight, float size = 0) {
    engine::Vec2 away = hero - threat;
    float d = away.magnitude() - size;
    if (d < 0) d = 0;
    if (d >= range) return {};
    float close = d < kCloseFloor ? kCloseFloor : d;
    return away.normalized() * (weight * (range - d) / (range * close));
}

} // namespace

engine::Vec2 AutoPlayer::Steer(const Player& hero) {
    return Steer(hero, View{});
}

engine::Vec2 AutoPlayer::Steer(const Player& hero, const View& view) {
    Look(hero, view, _sight);
    return Decide(_sight, hero.transform()->position().xy());
}

void AutoPlayer::Look(const Player& hero, const View& view, Sight& sight) {
    sight.things.clear();
    if (std::vector<Poolable*>* live =
            PoolManager::instance ? PoolManager::instance->GetPoolableObjects("Enemy") : nullptr)
        for (Poolable* p : *live) {
            const Enemy* e = p->getComponent<Enemy>();
            if (!e || !p->gameObject()->activeInHierarchy()) continue;
            engine::Vec2 where = p->transform()->position().xy();
            if (!view.Sees(where)) continue;
            if (e->_baseMoveSpeed == 0) {
                sight.things.push_back({Sight::Wall, where, 0, kDangerRange, kWallWeight});
                continue;
            }
            if (!e->_isLive) continue;
            // Distances count from the monster's edge.
            float size = std::fabs(e->_scale) * (e->_isBoss ? 1.0f : 0.3f);
            float range = kDangerRange + (e->_isBoss ? (e->_isBossCharging ? 6.0f : 3.0f) : 0.0f);
            sight.things.push_back({e->_isBoss ? Sight::Boss : Sight::Monster, where, size, range,
                                    e->_isBoss ? 3.0f : 1.0f, e->_isBossCharging});
        }
    for (engine::GameObject* root : engine::GameObject::rootObjects()) {
        if (!root->activeSelf()) continue;
        engine::Vec2 where = root->transform().position().xy();
        if (!view.Sees(where)) continue;
        // A monster's shot (the earth spirit's "Projectile_Earth" shares the name's start).
        if (root->getComponent<Projectile_E>())
            sight.things.push_back({Sight::Shot, where, 0, kShotRange, 1.5f});
        else if (root->compareTag("Item") || root->name() == Constant::STRING_ITEM_BOX)
            sight.things.push_back({Sight::Pickup, where});
    }
    if (GridControllerManager* grid = GridControllerManager::instance)
        for (engine::GameObject* gem : grid->GatherObjects(hero.transform()->position(), kGemRange)) {
            engine::Vec2 where = gem->transform().position().xy();
            if (view.Sees(where)) sight.things.push_back({Sight::Gem, where});
        }
}

engine::Vec2 AutoPlayer::Decide(const Sight& sight, engine::Vec2 at) {
    using Kind = Sight::Kind;
    engine::Vec2 push;
    engine::Vec2 wallMin{1e9f, 1e9f}, wallMax{-1e9f, -1e9f};
    engine::Vec2 boss;
    float bossSize = 0;
    bool hasBoss = false, bossCharging = false;
    for (const Sight::Thing& t : sight.things) {
        if (t.kind == Kind::Wall) {
            wallMin = {std::min(wallMin.x, t.where.x), std::min(wallMin.y, t.where.y)};
            wallMax = {std::max(wallMax.x, t.where.x), std::max(wallMax.y, t.where.y)};
            push += flee(at, t.where, t.range, t.weight);
        } else if (t.kind == Kind::Monster) {
            push += flee(at, t.where, t.range, t.weight, t.size);
        } else if (t.kind == Kind::Boss) {
            boss = t.where, bossSize = t.size, bossCharging = t.charging, hasBoss = true;
        }
    }
    const bool walled = wallMin.x < wallMax.x;
    // In the open a boss about to charge gets a wide berth; walled in there is no room to
    // back away, so the bot circles it.
    if (hasBoss && !walled)
        push += flee(at, boss, kDangerRange + (bossCharging ? 6.0f : 3.0f), 3.0f, bossSize);
    if (hasBoss && walled) push += CircleBoss(at, boss, bossSize, bossCharging, wallMin, wallMax);
    // Inside the arena the open middle is the safe place: never be pinned against the stones.
    if (walled) push += ((wallMin + wallMax) * 0.5f - at) * 0.06f;

    engine::Vec2 goal;
    float best = kPickupRange * kPickupRange;
    for (const Sight::Thing& t : sight.things) {
        if (t.kind == Kind::Shot) {
            push += flee(at, t.where, t.range, t.weight);
            continue;
        }
        float d2 = (t.where - at).sqrMagnitude();
        if (t.kind == Kind::Pickup && d2 < best) {
            best = d2;
            goal = t.where;
        }
    }
    float gemBest = best < kGemRange * kGemRange ? best : kGemRange * kGemRange;
    for (const Sight::Thing& t : sight.things) {
        if (t.kind != Kind::Gem) continue;
        float d2 = (t.where - at).sqrMagnitude();
        if (d2 < gemBest) {
            gemBest = d2;
            goal = t.where;
            best = d2;
        }
    }
    // Loot only while nothing presses: a gem is never worth a hit.
    bool pressed = push.magnitude() > 0.6f;
    engine::Vec2 pull =
        !pressed && best < kPickupRange * kPickupRange ? (goal - at).normalized() * 0.8f : engine::Vec2{};
    engine::Vec2 dir = push * 2.0f + pull;
    return dir.magnitude() < 0.05f ? engine::Vec2{} : dir.normalized();
}

namespace {

// How far one can go from `at` along `u` before the box from `low` to `high`.
float roomAlong(engine::Vec2 at, engine::Vec2 u, engine::Vec2 low, engine::Vec2 high) {
    float room = 1e9f;
    if (u.x > 1e-4f) room = std::min(room, (high.x - at.x) / u.x);
    if (u.x < -1e-4f) room = std::min(room, (low.x - at.x) / u.x);
    if (u.y > 1e-4f) room = std::min(room, (high.y - at.y) / u.y);
    if (u.y < -1e-4f) room = std::min(room, (low.y - at.y) / u.y);
    return std::max(0.0f, room);
}

} // namespace

// Round the boss a few steps off its edge: sideways to it, so a charge aimed at the hero
// passes behind, and the other way round when the stones come close ahead.
engine::Vec2 AutoPlayer::CircleBoss(engine::Vec2 at, engine::Vec2 boss, float size, bool charging,
                                    engine::Vec2 wallMin, engine::Vec2 wallMax) {
    engine::Vec2 away = at - boss;
    const float d = away.magnitude();
    away = d > 1e-4f ? away / d : engine::Vec2{1, 0};
    const float ring = charging ? kRing + 1 : kRing;
    const float gap = d - size;
    engine::Vec2 radial = away * std::clamp((ring - gap) / ring * 2.0f, -0.5f, 2.0f);
    engine::Vec2 side = engine::Vec2{-away.y, away.x} * _turn;
    const engine::Vec2 inset{0.7f, 0.7f};
    const float ahead = roomAlong(at, side, wallMin + inset, wallMax - inset);
    if (ahead < kLookAhead && roomAlong(at, -side, wallMin + inset, wallMax - inset) > ahead) {
        _turn = -_turn;
        side = -side;
    }
    return radial + side * (charging ? 1.6f : 1.0f);
}

void AutoPlayer::TakeLevelUp(Player& hero) {
    hero._level += 1;
    // Wounded, the bot takes the meat the choice always offers.
    if (hero._hp < hero.MaxHp() * 0.5f) {
        hero.HealMeat();
        engine::Time::setTimeScale(1);
        return;
    }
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

namespace {

constexpr float kHurt = 0.35f;
// The first levels buy spirits: every skill recipe starts from them.
constexpr std::int32_t kEarlyLevels = 4;

bool isSpiritKind(ATTACK_TYPE kind) {
    return static_cast<std::int32_t>(kind) < static_cast<std::int32_t>(ATTACK_TYPE::DARKPULSE);
}

// A spirit level that brings a skill the hero lacks closer to being offered.
bool advancesRecipe(const Player& hero, ATTACK_TYPE spirit) {
    if (hero._isSkillFull) return false;
    for (const auto& [id, row] : Tables::SkillTree::Get()) {
        std::optional<ATTACK_TYPE> skill = ParseAttackType(row.name);
        if (!skill || hero.GetLevel(*skill) > 0) continue;
        if (hero.GetLevel(spirit) < row.LevelOf(spirit)) return true;
    }
    return false;
}

int offerScore(const Player& hero, ATTACK_TYPE kind) {
    std::int32_t level = hero.GetLevel(kind);
    if (kind == ATTACK_TYPE::MEAT) return hero._hp < hero.MaxHp() * kHurt ? 100 : 0;
    if (isSpiritKind(kind))
        return 50 - level * 5 + (hero._level < kEarlyLevels ? 30 : 0) + (advancesRecipe(hero, kind) ? 10 : 0);
    // Skills it holds are raised towards the top level; a new one is taken when offered.
    if (level >= 1) return 60 + level * 3;
    return 65;
}

} // namespace

std::size_t AutoPlayer::ChooseOffer(const Player& hero, const std::vector<ATTACK_TYPE>& offers) {
    std::size_t best = 0;
    int bestScore = -1;
    for (std::size_t i = 0; i < offers.size() && i < 3; ++i) {
        int score = offerScore(hero, offers[i]);
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

bool AutoPlayer::AnswerPopups(Player& hero) {
    if (Pop_Unlock* unlock = Pop_Unlock::instance; unlock && unlock->IsOpen()) {
        unlock->ClosePupup();
        return true;
    }
    if (Pop_LevelUp* choice = Pop_LevelUp::instance; choice && choice->IsOpen()) {
        choice->OnClickLevelUp(ChooseOffer(hero, choice->_skillList));
        return true;
    }
    if (PopBossExp* box = PopBossExp::instance; box && box->CanClose()) {
        box->OnClickCloseBossExp();
        return true;
    }
    return false;
}
