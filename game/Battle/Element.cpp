/*
 * Keeps a spirit circling the hero and, from level 1 on, firing at monsters in its range. Trigger
 * contacts fill and empty the target list, and the shooting routine picks from that list when its
 * clock has run past the delay. SetParent has to come first, with the spirit already standing at
 * its place, since the offset measured there is the orbit. SetLevel then computes damage and delay
 * and restarts the routine, so later changes of the hero's stats count from the next SetLevel.
 */
#include "Battle/Element.h"

#include <cmath>
#include <string>

#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Projectile.h"
#include "Game/GameManager.h"
#include "Tables/Constant.h"
#include "Tables/ElementAbility.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

namespace {

// Kinds outside the five elements earn no bonus, so the damage formula in SetLevel still holds for
// them.
float HeroBonus(const Player& hero, ATTACK_TYPE kind) {
    switch (kind) {
    case ATTACK_TYPE::EARTH:
        return hero._earthDamage;
    case ATTACK_TYPE::AIR:
        return hero._airDamage;
    case ATTACK_TYPE::WATER:
        return hero._waterDamage;
    case ATTACK_TYPE::FIRE:
        return hero._fireDamage;
    case ATTACK_TYPE::LIGHTNING:
        return hero._lightningDamage;
    default:
        return 0;
    }
}

// Builds the row key for the ability table. Just the letters A to Z are changed, so a name "Fire"
// would give "fire".
std::string LowerName(ATTACK_TYPE kind) {
    std::string name = AttackTypeName(kind);
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return name;
}

bool IsGone(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* object = ref.get();
    return !object || !object->activeInHierarchy();
}

} // namespace

// Looks for the player from the followed transform upwards first, and falls back to the game
// manager's player. The result can be null, which SetLevel counts as zero hero damage and zero
// bonus.
Player* Element::Hero() const {
    if (engine::Transform* hero = _transform.get())
        if (Player* player = hero->gameObject()->getComponentInParent<Player>(true)) return player;
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

void Element::SetParent(engine::Transform* hero) {
    _attackRange = getComponent<engine::CircleCollider2D>();
    _transform = hero;
    // The offset fixes both the radius and the starting angle of the orbit; Update turns this
    // vector and never measures it again.
    if (hero) v = transform()->position() - hero->position();
}

void Element::SetLevel(std::int32_t level, ATTACK_TYPE kind) {
    _level = level;
    _attackType = kind;
    // Below level 1 the spirit neither shoots nor shows a skin, but keeps its last damage and
    // delay.
    if (level < 1) {
        engine::Routines::stop(_shooting);
        ShowSkins(false, false);
        return;
    }
    // A kind without a row leaves delay and damage as they were, and the routine below starts all
    // the same.
    if (const auto* row = Tables::ElementAbility::Get(LowerName(kind))) {
        _shootDelay = row->delay;
        _levelDamageRatio = row->levelDamageRatio;
        Player* hero = Hero();
        float bonus = hero ? HeroBonus(*hero, kind) : 0;
        float heroDamage = hero ? hero->_damage : 0;
        // The level adds to the ratio, not to the bonus. With bonus 5, ratios 0.5 and 0.1, level 3
        // and hero damage 20 this gives 5 + 0.8 * 20 = 21.
        _damage = bonus + (row->damageRatio + row->levelDamageRatio * float(level)) * heroDamage;
    }
    // The old routine has to end before another starts, or two would advance the same clock and
    // the spirit would shoot too often. The clock itself is kept, so levelling up does not cost
    // the wait already served.
    engine::Routines::stop(_shooting);
    _shooting = engine::Routines::start(Shooting());
    bool max = level >= Constant::MAX_LEVEL;
    ShowSkins(!max, max);
}

void Element::ResetLevel() {
    _level = 0;
    engine::Routines::stop(_shooting);
    ShowSkins(false, false);
}

void Element::ShowSkins(bool ordinary, bool max) {
    if (engine::GameObject* look = skin1.get()) look->setActive(ordinary);
    if (engine::GameObject* look = skin2.get()) look->setActive(max);
}

void Element::RemoveTarget(engine::GameObject* monster) {
    for (auto it = _enemyObjects.begin(); it != _enemyObjects.end(); ++it) {
        if (it->get() == monster) {
            _enemyObjects.erase(it);
            return;
        }
    }
}

void Element::Update() {
    engine::Transform* hero = _transform.get();
    if (!hero) return;
    // Clockwise on screen: about the axis pointing into it.
    float radians = -kOrbitSpeed * engine::Time::deltaTime() * engine::math::Deg2Rad;
    // Turning the stored offset and adding it to the hero's present position makes the spirit
    // follow the hero without lag. An offset of (1, 0) becomes (0, -1) after three seconds.
    float c = std::cos(radians), s = std::sin(radians);
    v = engine::Vec3{v.x * c - v.y * s, v.x * s + v.y * c, v.z};
    transform()->setPosition(hero->position() + v);
}

// A copy has no routine of its own yet.
void Element::OnCloned(const engine::CloneMap&) {
    _shooting = {};
}

// The routine reads this object's members each frame, so it must not outlive it.
void Element::OnDestroy() {
    engine::Routines::stop(_shooting);
}

engine::GameObject* Element::FindNearest() {
    // The index stays put after an erase, because the next entry has moved into that place. Once
    // this loop is done the references below can be used without a null check.
    for (std::size_t i = 0; i < _enemyObjects.size();) {
        if (IsGone(_enemyObjects[i]))
            _enemyObjects.erase(_enemyObjects.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    if (_enemyObjects.empty()) return nullptr;
    // Squared distances order the monsters just as true ones would and save the roots.
    engine::Vec3 self = transform()->position();
    engine::GameObject* nearest = _enemyObjects.front().get();
    float best = (nearest->transform().position() - self).sqrMagnitude();
    for (const auto& ref : _enemyObjects) {
        float distance = (ref->transform().position() - self).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = ref.get();
        }
    }
    return nearest;
}

engine::Routine Element::Shooting() {
    // The step the routine starts with counts no time: it runs where the level was set, often
    // a popup's answer between frames, and the frame before may have been frozen or not.
    bool started = false;
    for (;;) {
        if (started) time += engine::Time::deltaTime();
        started = true;
        if (time > _shootDelay) {
            engine::GameObject* target = FindNearest();
            _nearEnemy = target;
            // Without a target the clock keeps running, so the next monster in range is shot
            // at once.
            if (target) Shoot(target);
        }
        co_await engine::WaitForFrame();
    }
}

void Element::Shoot(engine::GameObject* target) {
    // The clock restarts before the pool is asked, so the next attempt comes after a full delay
    // even when no shot could be had.
    time = 0;
    engine::Vec3 self = transform()->position();
    dir = (target->transform().position() - self).xy();
    engine::GameObject* shotTemplate = _projectileObj.get();
    PoolManager* pool = PoolManager::instance;
    if (!shotTemplate || !pool) return;
    Poolable* shot = pool->GetPoolableObject(shotTemplate->name());
    if (!shot) return;
    shot->transform()->setPosition(self);
    shot->transform()->lookAlong(dir);
    if (Projectile* projectile = shot->getComponent<Projectile>())
        projectile->SetDamage(_damageRatio * _damage, false, _attackType);
    // Switched on last, so the shot is enabled already placed, turned and loaded with its damage.
    shot->gameObject()->setActive(true);
}

void Element::OnTriggerEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    if (Enemy::IsTarget(object) && object->activeInHierarchy()) _enemyObjects.emplace_back(object);
}

void Element::OnTriggerExit2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = other ? other->gameObject() : nullptr;
    // Walls pass this test although they were never listed; removing an object that is not in the
    // list does nothing.
    if (object && object->compareTag("Enemy")) RemoveTarget(object);
}
