// The hero's skills: every frame each held skill's timer runs, and a skill whose timer has
// passed its delay is launched from the pool, placed and configured.
#include <algorithm>
#include <cmath>

#include "Battle/BattleLinks.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Projectile.h"
#include "Battle/SkillCatalogue.h"
#include "Battle/Skills/ChainLightning.h"
#include "Battle/Skills/DarkPulse.h"
#include "Battle/Skills/HovelLaser.h"
#include "Battle/Skills/IceFrame.h"
#include "Battle/Skills/LightningBall.h"
#include "Battle/Skills/Meteor.h"
#include "Battle/Skills/SharpSpear.h"
#include "Battle/Skills/SkillHit.h"
#include "Battle/Skills/SkillObject.h"
#include "Battle/Skills/Tornado.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Tables/Constant.h"
#include "Tables/Skill.h"
#include "Tables/SkillUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"

namespace {

using Skill = Tables::Skill::Data;
using Upgrade = Tables::SkillUpgrade::Data;
constexpr float kTwoPi = 6.2831853f;

// The skill's row when it is held and its timer, advanced by this frame, has passed the delay.
const Skill* Due(std::int32_t level, float& timer, float dt, ATTACK_TYPE kind) {
    // The timer of a skill not held stands still, so time spent before the first level does not
    // count towards the delay.
    if (level <= 0) return nullptr;
    timer += dt;
    const Skill* s = Tables::Skill::Get(AttackTypeName(kind));
    // The comparison is strict and the timer is not reset here: a caller that leaves it alone gets
    // the row again on the next frame, which the laser relies on to run over many frames.
    return s && timer > s->delay ? s : nullptr;
}

// The fourth upgrade option brings the next firing forward by its share of the delay.
void RestartEarly(float& timer, const Skill& s, ATTACK_TYPE kind) {
    timer = 0;
    const Upgrade* u = Tables::SkillUpgrade::Get(kind);
    // With a delay of 5 and an option4Value of 0.2 the timer restarts at 1 instead of 0, leaving 4
    // to wait.
    if (u && SkillHit::OptionOn(kind, 4)) timer = s.delay * u->option4Value;
}

// A copy of the kind's object out of the pool, not yet active.
template <class T> T* Take(ATTACK_TYPE kind) {
    // Null when the catalogue has no entry or template name for the kind, when there is no pool,
    // or when the pool gives nothing. Callers place and configure the copy before activating it,
    // so whatever runs on activation already sees its level and position.
    const SkillEntry* skill = SkillCatalogue::Find(kind);
    PoolManager* pool = PoolManager::instance;
    Poolable* p =
        pool && skill && skill->templateName ? pool->GetPoolableObject(skill->templateName) : nullptr;
    return p ? p->getComponent<T>() : nullptr;
}

// Reads one field of the kind's upgrade row through a member pointer. An option that is off, or a
// missing row, gives 0, so callers can add the result without testing it.
float Option(ATTACK_TYPE kind, int n, float Upgrade::*value) {
    const Upgrade* u = Tables::SkillUpgrade::Get(kind);
    return u && SkillHit::OptionOn(kind, n) ? u->*value : 0;
}

// Each saved level adds enhancedValue to the hero's own damage: damage 10, enhancedValue 2 and
// saved level 3 give 16. Without an upgrade row the plain damage is used.
float HeroDamage(const Player& hero, ATTACK_TYPE kind) {
    const Upgrade* u = Tables::SkillUpgrade::Get(kind);
    return hero._damage + (u ? u->enhancedValue : 0) * float(SkillHit::SavedLevel(kind));
}

// Option 2 allows criticals and option 3 only strengthens them, so option 3 has no effect while
// option 2 is off. A critical doubles the value; with an option3Value of 0.5 it multiplies by 2.5.
// The flag is cleared first, so each early return reports no critical.
float CriticalMultiplier(ATTACK_TYPE kind, bool& critical) {
    critical = false;
    const Upgrade* u = Tables::SkillUpgrade::Get(kind);
    if (!u || !SkillHit::OptionOn(kind, 2)) return 1;
    critical = engine::Random::value() <= u->option2Value;
    if (!critical) return 1;
    return SkillHit::OptionOn(kind, 3) ? u->option3Value + 2 : 2;
}

} // namespace

void Player::Update() {
    // The frame time is read once, so all the skill timers advance by the same amount. Each
    // catalogue entry names the member function that updates its skill.
    float dt = engine::Time::deltaTime();
    for (const SkillEntry* skill : SkillCatalogue::InUpdateOrder())
        (this->*skill->update)(dt);
}

// ---- targets ----

engine::GameObject* Player::SortedTarget() {
    // Stricter than SortOnlyTarget: monsters that exist but are inactive are dropped from the
    // shared list too, before it is sorted.
    _enemyObjects.removeIf([](const engine::Ref<engine::GameObject>& e) { return !e || !e->activeInHierarchy(); });
    return SortOnlyTarget();
}

// A single pass that leaves _enemyObjects in its order and only steps over empty handles. Squared
// distances compare the same way as real ones and save the square root; on a tie the earlier entry
// stays.
engine::GameObject* Player::NearestTarget() {
    engine::Vec3 hero = transform()->position();
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const engine::Ref<engine::GameObject>& e : _enemyObjects) {
        engine::GameObject* candidate = e.get();
        if (!candidate) continue;
        float d = (candidate->transform().position() - hero).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

engine::GameObject* Player::SortOnlyTarget() {
    // A monster destroyed outright leaves an empty handle; it can be neither sorted nor aimed at.
    _enemyObjects.removeIf([](const engine::Ref<engine::GameObject>& e) { return !e; });
    if (_enemyObjects.empty()) return nullptr;
    // Sorts the member list itself, so after this call other code can take further targets by
    // index, as the laser does for its extra beams.
    SortComparer{transform()->position()}.SortList(_enemyObjects);
    return _enemyObjects.front().get();
}

// ---- laser ----

void Player::UpdateLaser(float dt) {
    // The timer keeps running past the delay while the beams are out, so everything below repeats
    // each frame and keeps targets and damage current. With a delay of 3 and a baseValue of 2, the
    // beams' time ends once the timer passes 5.
    const Skill* s = Due(_laserLevel, _laserFireTime, dt, ATTACK_TYPE::LASER);
    if (!s) return;
    // Slots hold the beams out now; a beam that went back by itself is not returned twice.
    auto empty = [this](std::size_t slot) {
        SkillObject::ReturnToPool(_laserObj[slot].get());
        _laserObj[slot] = nullptr;
    };
    if (_laserFireTime > s->delay + s->baseValue) {
        _laserFireTime = 0;
        for (std::size_t slot = 0; slot < _laserObj.size(); ++slot)
            empty(slot);
    }
    // Clamped at both ends, since the number is used to index the slots: with four slots an
    // optionValue of 6 gives 4, and -1 gives 0 rather than a huge unsigned number.
    const std::size_t beams =
        std::min<std::size_t>(_laserObj.size(), std::size_t(std::max(0, int(s->optionValue))));
    _nearEnemyLaser = SortedTarget();
    if (!_nearEnemyLaser) {
        for (std::size_t slot = 0; slot < beams; ++slot)
            empty(slot);
        return;
    }
    if (!_laserObj[0]) SoundManager::PlaySfx(Sfx::Laser); // a new beam, not one held on
    // The two options are truncated separately before they are added: 1.5 and 1.7 give 2, not 3.
    const float bonus = std::trunc(Option(ATTACK_TYPE::LASER, 4, &Upgrade::option4Value)) +
                        std::trunc(Option(ATTACK_TYPE::LASER, 1, &Upgrade::option1Value));
    // A hero damage of 10 with a level ratio of 0.2 at level 3, a bonus of 1 and a damageRatio of
    // 1 gives 10 * (0.6 + 1 + 1) = 26.
    const float damage = HeroDamage(*this, ATTACK_TYPE::LASER) *
                         (s->levelDamageRatio * float(_laserLevel) + bonus + s->damageRatio);
    engine::Transform* muzzle = firePos ? firePos.get() : transform();
    // Takes a beam only for an empty slot, but calls Init on every pass, so a beam held from the
    // frame before gets the current monster and damage.
    auto arm = [&](std::size_t slot, engine::GameObject* monster) {
        if (!_laserObj[slot]) {
            if (HovelLaser* beam = Take<HovelLaser>(ATTACK_TYPE::LASER)) {
                beam->transform()->setPosition(muzzle->position());
                beam->transform()->lookAlong(monster->transform().position().xy());
                beam->gameObject()->setActive(true);
                _laserObj[slot] = beam->gameObject();
            }
        }
        if (engine::GameObject* out = _laserObj[slot].get())
            if (HovelLaser* beam = out->getComponent<HovelLaser>()) beam->Init(muzzle, monster, damage);
    };
    // Below the top level only slot 0 is used. The front entry is present because SortedTarget has
    // just returned it.
    if (_laserLevel < Constant::MAX_LEVEL) {
        arm(0, _enemyObjects.front().get());
        return;
    }
    // One beam per monster in sorted order: three monsters and five beams fill three slots.
    const std::size_t n = std::min(_enemyObjects.size(), beams);
    for (std::size_t i = 0; i < n; ++i)
        arm(i, _enemyObjects[i].get());
    if (_enemyObjects.size() > 1 && _enemyObjects[0] == _enemyObjects[1])
        engine::Log::info("result = 같은 값임 망함");
}

// ---- launched skills ----

void Player::UpdateDarkPulse(float dt) {
    if (!Due(_darkPulseLevel, _darkPulseFireTime, dt, ATTACK_TYPE::DARKPULSE)) return;
    // Reset before the pool is asked, so a firing for which no copy comes still costs a full
    // delay.
    _darkPulseFireTime = 0;
    if (DarkPulse* pulse = Take<DarkPulse>(ATTACK_TYPE::DARKPULSE)) {
        pulse->SetLevel(_darkPulseLevel);
        pulse->gameObject()->setActive(true);
        SoundManager::PlaySfx(Sfx::Pulse);
    }
}

void Player::UpdateTornado(float dt) {
    if (!Due(_tornadoLevel, _tornadoFireTime, dt, ATTACK_TYPE::TORNADO)) return;
    _tornadoFireTime = 0;
    Tornado* tornado = Take<Tornado>(ATTACK_TYPE::TORNADO);
    if (!tornado) return;
    tornado->transform()->setPosition(transform()->position());
    if (SkillHit::OptionOn(ATTACK_TYPE::TORNADO, 4)) {
        engine::Vec3 aim{dir.x, dir.y, 0};
        float length = aim.magnitude();
        // Scaled to unit length, so (3, 4) becomes (0.6, 0.8). A hero without a direction passes
        // the zero vector, which avoids dividing by zero.
        tornado->SetLevel(_tornadoLevel, length > 0.00001f ? aim * (1 / length) : engine::Vec3{});
    } else {
        tornado->SetLevel(_tornadoLevel);
    }
    tornado->gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Tornado);
}

void Player::UpdateSharpSpear(float dt) {
    const Skill* s = Due(_sharpSpearLevel, _sharpSpearTime, dt, ATTACK_TYPE::SHARPSPEAR);
    if (!s) return;
    // The timer must be restarted on every firing, even one that gets no copy; otherwise the skill
    // would be due again on the next frame.
    RestartEarly(_sharpSpearTime, *s, ATTACK_TYPE::SHARPSPEAR);
    SharpSpear* spear = Take<SharpSpear>(ATTACK_TYPE::SHARPSPEAR);
    if (!spear) return;
    // Starts at firePos when one is set, else at the hero's own position.
    spear->transform()->setPosition((firePos ? firePos.get() : transform())->position());
    spear->SetLevel(_sharpSpearLevel);
    spear->gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Spear);
}

void Player::UpdateMeteor(float dt) {
    const Skill* s = Due(_meteorLevel, _meteorTime, dt, ATTACK_TYPE::METEOR);
    if (!s) return;
    RestartEarly(_meteorTime, *s, ATTACK_TYPE::METEOR);
    Meteor* meteor = Take<Meteor>(ATTACK_TYPE::METEOR);
    if (!meteor) return;
    engine::Vec3 at = transform()->position();
    // Lands anywhere in a square of side 8 centred on the hero, so a meteor needs no target.
    float x = engine::Random::range(at.x - 4, at.x + 4);
    float y = engine::Random::range(at.y - 4, at.y + 4);
    meteor->transform()->setPosition({x, y, 0});
    meteor->_level = _meteorLevel;
    meteor->gameObject()->setActive(true);
}

void Player::UpdateLightningBall(float dt) {
    if (!Due(_lightningBallLevel, _lightningBallTime, dt, ATTACK_TYPE::LIGHTNINGBALL)) return;
    _nearEnemy = NearestTarget();
    // Restarted before the target check, so with no monster around this shot is lost and the full
    // delay runs again. Chain lightning does it the other way round.
    _lightningBallTime = 0;
    if (!_nearEnemy) return;
    LightningBall* ball = Take<LightningBall>(ATTACK_TYPE::LIGHTNINGBALL);
    if (!ball) return;
    ball->transform()->setPosition((firePos ? firePos.get() : transform())->position());
    ball->SetLevel(_lightningBallLevel);
    ball->SetTarget(_nearEnemy.get());
    ball->gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Lightning);
}

void Player::UpdateIceFrame(float dt) {
    if (!Due(_iceFramLevel, _iceFrameTime, dt, ATTACK_TYPE::ICEFRAME)) return;
    _iceFrameTime = 0;
    IceFrame* field = Take<IceFrame>(ATTACK_TYPE::ICEFRAME);
    if (!field) return;
    field->transform()->setPosition(transform()->position());
    if (SkillHit::OptionOn(ATTACK_TYPE::ICEFRAME, 4)) {
        // Option 4 enlarges the field by its share: 0.5 gives a scale of 1.5. The scale is set
        // outright, not multiplied, so a reused copy does not grow from one launch to the next.
        float size = Tables::SkillUpgrade::Get(ATTACK_TYPE::ICEFRAME)->option4Value + 1;
        field->transform()->setLocalScale({size, size, size});
    }
    field->_level = _iceFramLevel;
    field->gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Ice);
}

void Player::UpdateChainLightning(float dt) {
    if (!Due(_chainLightingLevel, _chainLightningTime, dt, ATTACK_TYPE::CHAINLIGHTNING)) return;
    _nearEnemy = NearestTarget();
    // Returning before the timer is reset keeps the skill due, so the bolt goes off on the first
    // frame that has a target.
    if (!_nearEnemy) return;
    _chainLightningTime = 0;
    ChainLightning* bolt = Take<ChainLightning>(ATTACK_TYPE::CHAINLIGHTNING);
    if (!bolt) return;
    bolt->transform()->setPosition((firePos ? firePos.get() : transform())->position());
    bolt->SetLevel(_chainLightingLevel);
    bolt->SetTarget(_nearEnemy.get());
    bolt->gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Chain);
}

// ---- healing and shield ----

void Player::UpdateHealing(float dt) {
    const Skill* s = Due(_healingLevel, _healingTime, dt, ATTACK_TYPE::HEALING);
    if (!s) return;
    RestartEarly(_healingTime, *s, ATTACK_TYPE::HEALING);
    Heal();
}

void Player::Heal() {
    const Skill* s = Tables::Skill::Get("HEALING");
    const Upgrade* u = Tables::SkillUpgrade::Get(ATTACK_TYPE::HEALING);
    // Both rows are required; without either there is no healing and no effect is played.
    if (!s || !u) return;
    if (engine::ParticleSystem* particle = healingParticle.get()) particle->play();
    const float levelRatio = s->levelDamageRatio * float(_healingLevel) + s->damageRatio;
    float ratio = Option(ATTACK_TYPE::HEALING, 1, &Upgrade::option1Value) + levelRatio;
    if (_healingLevel >= Constant::MAX_LEVEL) ratio += s->optionValue;
    // The share is taken of the maximum, not of the current health: a maximum of 200, a ratio of
    // 0.1, an enhancedValue of 2 and saved level 3 heal 26 before any critical.
    float heal = ratio * MaxHp() + u->enhancedValue * float(SkillHit::SavedLevel(ATTACK_TYPE::HEALING));
    bool critical = false;
    heal *= CriticalMultiplier(ATTACK_TYPE::HEALING, critical);
    // Recorded before health is capped, so the total includes healing beyond the maximum.
    _damageDictionary[ATTACK_TYPE::HEALING] += heal;
    _hp += heal;
    engine::Log::info("heal ratio = " + engine::shortestFloatText(levelRatio));
    // Capped before the bar is told, so it never shows more than the maximum.
    _hp = std::min(_hp, MaxHp());
    BattleLinks::ChangeSliderHp(_hp, MaxHp());
}

void Player::UpdateShield(float dt) {
    if (!Due(_shieldLevel, _shieldTime, dt, ATTACK_TYPE::SHIELD)) return;
    _shieldTime = 0;
    RaiseShield();
}

void Player::RaiseShield() {
    const Skill* s = Tables::Skill::Get("SHIELD");
    if (!s) return;
    if (engine::ParticleSystem* particle = shieldParticle.get()) particle->play();
    _isShield = true;
    // Option 1, the base and the level share add up: 1 + 3 + 0.5 * 4 = 6 at level 4. The top level
    // adds optionValue.
    float lasts = Option(ATTACK_TYPE::SHIELD, 1, &Upgrade::option1Value) + s->damageRatio +
                  s->levelDamageRatio * float(_shieldLevel);
    if (_shieldLevel >= Constant::MAX_LEVEL) lasts += s->optionValue;
    // A new shield replaces the one still up, so a shield lasting longer than the delay never drops.
    CancelInvoke("ShieldDisable");
    Invoke("ShieldDisable", lasts, &Player::ShieldDisable);
}

// ---- arrows ----

void Player::UpdateArrow(float dt) {
    if (!Due(_arrowLevel, _arrowTime, dt, ATTACK_TYPE::ARROW)) return;
    _arrowTime = 0;
    FireArrows();
}

void Player::FireArrows() {
    const Skill* s = Tables::Skill::Get("ARROW");
    if (!s) return;
    // Arrows per skill level; the top level switches to optionValue instead of adding it.
    const int perLevel = _arrowLevel < Constant::MAX_LEVEL ? int(s->baseValue) : int(s->optionValue);
    _nearArrowEnemy = SortOnlyTarget();
    engine::GameObject* target = _nearArrowEnemy.get();
    if (!target) return;
    engine::Vec3 to = target->transform().position() - transform()->position();
    float length = to.magnitude();
    // A target on the hero's own spot gives a zero vector, whose bearing comes out as 0, straight
    // up.
    engine::Vec3 aim = length >= 0.00001f ? to * (1 / length) : engine::Vec3{};
    // The target's bearing, clockwise from straight up.
    float bearing = std::atan2(aim.x, aim.y);
    // atan2 gives negative angles on the left side; a target due left moves from -90 to 270
    // degrees.
    if (bearing < 0) bearing += kTwoPi;
    const float bonus = std::trunc(Option(ATTACK_TYPE::ARROW, 1, &Upgrade::option1Value));
    bool critical = false;
    // Rolled once, so the whole volley is critical or none of it is.
    const float multiplier = CriticalMultiplier(ATTACK_TYPE::ARROW, critical);
    // Option 4 adds a flat number: level 3 with 2 per level and an option value of 1 makes 7
    // arrows.
    const int count = int(Option(ATTACK_TYPE::ARROW, 4, &Upgrade::option4Value)) + _arrowLevel * perLevel;
    SoundManager::PlaySfx(Sfx::Shot);
    const float damage = multiplier * (HeroDamage(*this, ATTACK_TYPE::ARROW) *
                                       (bonus + s->levelDamageRatio * float(_level) + s->damageRatio));
    for (int i = 1; i <= count; ++i) {
        // Spreads the arrows evenly over a full circle. With four they lie 90, 180, 270 and 360
        // degrees from the bearing, so the last one flies at the target. A count of 0 never
        // reaches this division.
        float a = bearing + float(i) * kTwoPi / float(count);
        Projectile* arrow = Take<Projectile>(ATTACK_TYPE::ARROW);
        if (!arrow) continue;
        // Sine goes to x and cosine to y because the angle runs clockwise from up: 0 gives (0, 1)
        // and 90 degrees gives (1, 0).
        engine::Vec2 out{std::sin(a), std::cos(a)};
        arrow->transform()->setPosition(transform()->localPosition() + engine::Vec3{out.x, out.y, 0});
        arrow->transform()->lookAlong(out);
        arrow->SetDamage(damage, critical, ATTACK_TYPE::ARROW);
        arrow->gameObject()->setActive(true);
    }
}
