/*
 * Runs a monster from its set-up through walking, blows and death to its return to the pool. Init
 * must fill in the stats and the hero before the object is switched on, because OnEnable makes it
 * live and starts its movement if a hero is known. StepMove then drives facing, ranged shots and
 * the walk or the boss's charge. TakeDamage lowers health and, at zero, hands over to Dead, which
 * drops the rewards and starts the dissolve; Die removes a monster without the rewards of a kill.
 * The flinch and the death pop both write the object's scale, so one is stopped before the other
 * begins.
 */
#include "Battle/Enemy.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/EnemyMovement.h"
#include "Battle/GridControllerManager.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "Presentation/SpriteMaterialSetter.h"
#include "Tables/BaseRule.h"
#include "Tables/Lang.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

using STATUS_EFFECT = Constant::STATUS_EFFECT;

namespace {

// Shorter than the whole flinch of 0.1 + 0.4 seconds: a struck monster walks again for the last
// tenth while its size still settles.
constexpr float kHitStun = 0.4f;
constexpr float kRushSeconds = 1;
constexpr float kFlinchOut = 0.1f;
constexpr float kFlinchBack = 0.4f;
// Dissolve amount per second. Passing 1 takes about 0.67 seconds, so the pop, finished after 0.27,
// ends well inside it.
constexpr float kDissolveRate = 1.5f;
// The death pop: out to kPopPeak times the size in kPopOut seconds, then down to kPopRest
// over kPopSettle while the dissolve eats it.
constexpr float kPopOut = 0.07f;
constexpr float kPopSettle = 0.2f;
constexpr float kPopPeak = 1.3f;
constexpr float kPopRest = 1.12f;
constexpr const char* kEnemyProjectile = "Projectile_E";
constexpr const char* kExp = "Exp";
constexpr const char* kItemEquipment = "Item_Equipment";

Player* hero() {
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

Spawner* spawner() {
    return GameManager::instance ? GameManager::instance->spawner.get() : nullptr;
}

// Gives null when there is no pool or it has nothing to hand out; callers check for it and go
// without the object. They also set it up before switching it on.
engine::GameObject* takeFromPool(const char* name) {
    PoolManager* pool = PoolManager::instance;
    Poolable* poolable = pool ? pool->GetPoolableObject(name) : nullptr;
    return poolable ? poolable->gameObject() : nullptr;
}

// A missing row yields a shared default one, so callers can read the values without a null check.
const Tables::BaseRule::Data& rule(const char* key) {
    static const Tables::BaseRule::Data none;
    const Tables::BaseRule::Data* row = Tables::BaseRule::Get(key);
    return row ? *row : none;
}

} // namespace

// Copies the stats alone. Component references, the hero, routine and tween handles and the live
// flag start afresh in the copy, which finds its own components in Awake.
Enemy::Enemy(const Enemy& other)
    : ComponentT(other), _moveSpeed(other._moveSpeed), _baseMoveSpeed(other._baseMoveSpeed), _hp(other._hp),
      _maxHp(other._maxHp), _damage(other._damage), _scale(other._scale), _isRespawn(other._isRespawn),
      _isBoss(other._isBoss), _delay(other._delay), _range(other._range), _exp(other._exp),
      _nameId(other._nameId) {}

// ---- life cycle ----

void Enemy::Awake() {
    _circleCollider = gameObject()->getComponentInChildren<engine::CircleCollider2D>(true);
    _spriteRenderer = gameObject()->getComponentsInChildren<engine::SpriteRenderer>(true);
    InitActor();
}

void Enemy::OnEnable() {
    // Without a hero the monster neither joins the movement list nor becomes live, and a monster
    // that is not live can be struck but not killed.
    if (_playerObj) {
        _isLive = true;
        // The first step is taken at once, as a routine's first run would.
        EnemyMovement::Add(this);
        StepMove(engine::Time::deltaTime());
    }
    // Dead and Die switch the collider off, so a monster from the pool needs it back here.
    if (engine::CircleCollider2D* body = _circleCollider.get()) body->setEnabled(true);
}

void Enemy::OnDisable() {
    // Leaves the movement list that OnEnable joined, so a pooled monster is no longer stepped.
    EnemyMovement::Remove(this);
    // Deactivation ends the object's engine routines; their handles go with them.
    _corScaling = {};
    _corDissolve = {};
}

// Sets up one life of a monster. The live flag and the collider are left to OnEnable, so this
// belongs before the activation. A null player keeps the hero set earlier.
void Enemy::Init(float hp, float damage, float moveSpeed, float scale, bool isRespawn, bool isBoss,
                 Player* player, float delay, float range, const std::string& exp,
                 const std::string& /*resourceName*/, std::int32_t nameId) {
    _moveSpeed = _baseMoveSpeed = moveSpeed;
    _fireTime = 0;
    _damage = damage;
    _scale = scale;
    _maxHp = _hp = hp;
    transform()->setLocalScale({scale, scale, scale});
    _isRespawn = isRespawn;
    _isBoss = isBoss;
    _nameId = nameId;
    // The boss bar is opened full, at 1 of 1; later blows pass the real health and maximum.
    if (isBoss) {
        BattleLinks::SetActiveBossInfo(true);
        BattleLinks::ChangeSliderBossHp(1, 1);
        BattleLinks::SetBossName(Tables::Lang::Get(nameId));
    }
    if (player) _playerObj = player->gameObject();
    _exp = exp;
    _delay = delay;
    _range = range;
    // A monster from the pool still carries the state of its last life; a leftover stun would keep
    // it from moving, and a leftover slow would block a new one.
    _bossRushTime = 0;
    _isBossCharging = _isRush = _isSlow = _isStun = false;
}

// ---- movement ----

void Enemy::StepMove(float dt) {
    engine::GameObject* player = _playerObj.get();
    // A stun stops everything below, so the shot clock and the boss's phases stand still with the
    // walk.
    if (_isStun || !player) return;
    // During a flinch the tweens drive the x scale towards a sign chosen at its start; turning now
    // would be overwritten by them.
    if (!_corScaling) TurnToHero();
    // A delay of zero marks a monster that does not shoot.
    if (_delay != 0) StepRangedAttack(dt);
    engine::Vec3 target = player->transform().position();
    if (_isBoss)
        StepBoss(dt, target);
    else
        MoveTowards(target, _moveSpeed * dt);
}

void Enemy::TurnToHero() {
    engine::GameObject* player = _playerObj.get();
    if (!player) return;
    engine::Transform* self = transform();
    _moveDirection = player->transform().position() - self->position();
    engine::Vec3 scale = self->localScale();
    // A positive x scale faces left. The sign is flipped just when it disagrees with the hero's
    // side, so the size is kept, and a hero straight above or below changes nothing.
    if ((_moveDirection.x > 0 && scale.x > 0) || (_moveDirection.x < 0 && scale.x < 0)) {
        _transformScale.x = -scale.x;
        _transformScale.y = scale.y;
        self->setLocalScale(_transformScale);
    }
}

void Enemy::StepRangedAttack(float dt) {
    _fireTime += dt;
    if (_fireTime <= _delay) return;
    // The clock restarts before the range is checked. With a delay of 2, a hero out of reach at
    // that moment is not tried again until 2 more seconds have passed.
    _fireTime = 0;
    engine::Vec3 target = _playerObj->transform().position();
    engine::Vec3 at = transform()->position();
    if (engine::Vec3::distance(target, at) > _range) return;
    engine::GameObject* shot = takeFromPool(kEnemyProjectile);
    if (!shot) return;
    shot->transform().setPosition(at);
    shot->transform().lookAt(target);
    BattleLinks::ArmEnemyProjectile(shot, _damage);
    shot->setActive(true);
}

void Enemy::MoveTowards(engine::Vec3 target, float maxStep) {
    engine::Transform* self = transform();
    engine::Vec3 at = self->position();
    engine::Vec2 delta = target.xy() - at.xy();
    float distance = delta.magnitude();
    // A step that would reach or pass the target lands exactly on it, so the monster does not
    // jitter around the hero. From (0, 0) towards (3, 4) with a step of 1 it comes to (0.6, 0.8).
    // Depth is set to 0 whatever the target's is.
    engine::Vec2 next =
        distance <= maxStep || distance == 0 ? target.xy() : at.xy() + delta / distance * maxStep;
    self->setPosition({next.x, next.y, 0});
}

// Cycles through three phases on one clock: walking for value1 seconds, standing still for value2,
// then rushing for kRushSeconds. Each change sets the clock back to zero, and the two flags tell
// the phases apart: neither, charging alone, or both.
void Enemy::StepBoss(float dt, engine::Vec3 target) {
    const Tables::BaseRule::Data& charge = rule(Constant::BASE_RULE_KEY::BOSS_CHARGE_ATTACK);
    _bossRushTime += dt;
    if (!_isBossCharging) {
        MoveTowards(target, _moveSpeed * dt);
        if (_bossRushTime > charge.value1) {
            _isBossCharging = true;
            _bossRushTime = 0;
        }
    } else if (!_isRush) {
        if (_bossRushTime > charge.value2) {
            _isRush = true;
            _bossRushTime = 0;
            // The direction is taken once, as the rush begins, so the boss runs straight on and
            // the hero can step out of its way.
            _rushDir = (target - transform()->position()).normalized();
        }
    } else {
        engine::Vec3 at = transform()->position();
        // Aims at a point one unit ahead along the rush, moved on with the boss each frame. With
        // speed 2, value3 of 3 and a frame of 0.02 seconds it covers 0.12 units.
        MoveTowards({at.x + _rushDir.x, at.y + _rushDir.y, 0}, _moveSpeed * charge.value3 * dt);
        // The walk that follows is timed afresh, so every walk lasts its full value1.
        if (_bossRushTime > kRushSeconds) {
            _isBossCharging = _isRush = false;
            _bossRushTime = 0;
        }
    }
}

// Contact during a rush is multiplied by value4; while the boss walks or stands charging, the
// plain damage counts.
float Enemy::GetDamage() const {
    if (!_isRush) return _damage;
    return _damage * rule(Constant::BASE_RULE_KEY::BOSS_CHARGE_ATTACK).value4;
}

// ---- damage ----

bool Enemy::IsWall() const {
    // Names never change: it is asked once, by the first blow.
    if (_wall < 0) _wall = gameObject()->name() == std::string_view(Spawner::kWallName) ? 1 : 0;
    return _wall == 1;
}

// Tells whether an object may be aimed at. The tag is asked first, as the cheaper test, and walls
// carrying it are then sorted out. A tagged object with no Enemy on itself or above it still
// counts as a target.
bool Enemy::IsTarget(const engine::GameObject* object) {
    if (!object || !object->compareTag("Enemy")) return false;
    const Enemy* enemy = object->getComponentInParent<Enemy>(true);
    return !enemy || !enemy->IsWall();
}

void Enemy::TakeDamage(float damage, bool isCritical, ATTACK_TYPE damageType, bool isDecimal) {
    // A wall fences the arena; a blow that strays into one is neither shown nor counted.
    if (IsWall()) return;
    // Laser damage comes every frame and would hold a monster in place for good. A monster already
    // stunned is not stunned again, so quick blows do not lengthen the stun.
    if (damageType != ATTACK_TYPE::LASER && !_isStun) SetStatusEffect(STATUS_EFFECT::STUN, kHitStun, nullptr);
    // The full blow is counted, even the part beyond the health left.
    if (Player* player = hero()) player->_damageDictionary[damageType] += damage;
    BattleLinks::ShowDamageText(gameObject(), damage, isCritical, isDecimal);
    // Ends the running flinch first, so a new one starts from whatever scale the old one had
    // reached and TurnToHero is free to flip it.
    StopFlinch();
    bool active = gameObject()->activeInHierarchy();
    // The killing blow pops the monster instead (see the dissolve), and a monster already
    // falling keeps its pop: neither starts a flinch.
    const bool survives = _isLive && _hp - damage > 0;
    if (_baseMoveSpeed != 0 && active && survives) {
        // Turning comes first because it refreshes the direction from which the flinch takes the
        // sign of its x scale.
        TurnToHero();
        _corScaling = StartCoroutine(CorScaling());
    }
    // A blow on an inactive monster has been shown and counted by now, but takes no health and
    // cannot kill.
    if (!active) {
        ResetBlink();
        return;
    }
    engine::Routines::stop(_CorBlink);
    SoundManager::PlaySfx(isCritical ? Sfx::HitCritical : Sfx::Hit);
    _hp -= damage;
    if (_isBoss) BattleLinks::ChangeSliderBossHp(_hp, _maxHp);
    // A monster already falling still takes the sound and the loss of health, but must not reach
    // Dead twice, or it would drop and count twice.
    if (!_isLive) return;
    if (_hp <= 0) {
        Dead();
        return;
    }
    _CorBlink = engine::Routines::start(_BlinkRoutine());
}

void Enemy::Dead() {
    // Cleared before anything else, so a further blow during the dissolve stops short of a second
    // death.
    _isLive = false;
    SoundManager::PlaySfx(_isBoss ? Sfx::BossDie : Sfx::EnemyDie);
    BattleLinks::KillCountUp();
    ResetBlink();
    Spawner* owner = spawner();
    // In the last wave no gem is dropped. Without a spawner the wave is unknown and the gem is
    // made.
    if (!owner || !owner->_isLastWave) CreateEXP(_isBoss);
    CreateEquipmentAndScroll(_isBoss);
    // The falling monster touches nothing more while it dissolves.
    if (engine::CircleCollider2D* body = _circleCollider.get()) body->setEnabled(false);
    StopFlinch();
    StartCoroutine(CorDissolve());
    // The hero's target list would otherwise keep a corpse that is still active until the dissolve
    // ends.
    if (Player* player = hero()) player->RemoveTarget(gameObject());
    if (_isRespawn && owner) owner->ReSpawn(this);
    if (_isBoss && owner) owner->_isBoss = false;
}

// Stopping the routine alone is not enough: its tweens run on their own and would go on writing
// the scale.
void Enemy::StopFlinch() {
    if (!_corScaling) return;
    StopCoroutine(_corScaling);
    _corScaling = {};
    _tweenX.kill();
    _tweenY.kill();
}

engine::Routine Enemy::CorScaling() {
    // Small monsters swell by a larger share so that the blow shows. A scale of 0.4 peaks at 0.6,
    // a scale of 1 at 1.2.
    _scaleRatio = _scale > 0.5f ? 1.2f : 1.5f;
    const float e = _scale * _scaleRatio;
    const bool heroRight = _moveDirection.x > 0;
    engine::Transform* t = transform();
    auto scaleX = [t] { return t->localScale().x; };
    auto setX = [t](float x) {
        engine::Vec3 s = t->localScale();
        t->setLocalScale({x, s.y, s.z});
    };
    auto scaleY = [t] { return t->localScale().y; };
    auto setY = [t](float y) {
        engine::Vec3 s = t->localScale();
        t->setLocalScale({s.x, y, s.z});
    };
    // The x scale carries the facing, negative when the hero is to the right, so its goals need
    // the sign while y stays positive.
    _tweenX = engine::Tweens::to(scaleX, setX, heroRight ? -e : e, kFlinchOut).setTarget(this);
    _tweenY = engine::Tweens::to(scaleY, setY, e, kFlinchOut).setTarget(this);
    co_await engine::WaitForSeconds(kFlinchOut);
    // Returns to the monster's set scale and not to the size at the blow, so flinches cut short by
    // one another do not add up.
    _tweenX = engine::Tweens::to(scaleX, setX, heroRight ? -_scale : _scale, kFlinchBack).setTarget(this);
    _tweenY = engine::Tweens::to(scaleY, setY, _scale, kFlinchBack).setTarget(this);
    co_await engine::WaitForSeconds(kFlinchBack);
    // An empty handle tells StepMove that it may turn the monster again.
    _corScaling = {};
}

// ---- status effects ----

void Enemy::SetStatusEffect(STATUS_EFFECT effect, float value, engine::GameObject* source) {
    int kind = static_cast<int>(effect);
    // Bosses and monsters with no speed of their own shrug off all four effects.
    if (_baseMoveSpeed == 0 || _isBoss || kind < 0 || kind > 3) return;
    switch (effect) {
    case STATUS_EFFECT::SLOW:
        // Slows do not stack: the first one holds and later ones are dropped. Speed 2 slowed by
        // 0.3 becomes 1.4.
        if (_isSlow) return;
        _isSlow = true;
        _moveSpeed -= _moveSpeed * value;
        return;
    case STATUS_EFFECT::STUN:
        _isStun = true;
        // The stun ends by a timed call, so the value is its length in seconds.
        Invoke("ResetStun", value, &Enemy::ResetStun);
        return;
    case STATUS_EFFECT::KNOCKBACK:
        Jump(source, value);
        return;
    case STATUS_EFFECT::GRAVITY:
        // Gravity is a knockback with the sign turned. With the source at (1, 0) and the monster
        // at (3, 0), a value of 0.5 pulls it to 2.5, where a knockback would push it to 3.5.
        Jump(source, -value);
        return;
    }
}

// A positive distance leaps away from the source, a negative one towards it.
void Enemy::Jump(engine::GameObject* source, float distance) {
    // Without a source there is no direction to leap in.
    if (!source) return;
    engine::Vec3 at = transform()->position();
    engine::Vec3 away = (at - source->transform().position()).normalized();
    transform()->setPosition(at + away * distance);
}

void Enemy::ResetStun() {
    _isStun = false;
}

void Enemy::TakeBombDamage() {
    if (_baseMoveSpeed == 0) return;
    const Tables::BaseRule::Data& bomb = rule(Constant::BASE_RULE_KEY::ITEM_BOMB_RATIO);
    // The bomb takes a share of full health, not of what is left: a maximum of 200 at a ratio of
    // 0.5 loses 100. The share depends on whether the monster is a boss, one that respawns, or
    // neither.
    float ratio = _isBoss ? bomb.value3 : (_isRespawn ? bomb.value1 : bomb.value2);
    TakeDamage(_maxHp * ratio, false, ATTACK_TYPE::MAX, false);
}

// ---- removal ----

void Enemy::Die(bool isExp) {
    // Bosses cannot be removed this way. For the rest there is no kill count, death sound or
    // respawn, and a gem just on request.
    if (_isBoss) return;
    ResetBlink();
    // A monster already dying dropped its gem when it fell.
    if (isExp && _isLive) CreateEXP(false);
    if (Player* player = hero()) player->RemoveTarget(gameObject());
    // Cleared after the gem check above, which still needs to know whether the monster was alive.
    _isLive = false;
    if (engine::CircleCollider2D* body = _circleCollider.get()) body->setEnabled(false);
    if (_corDissolve) StopCoroutine(_corDissolve);
    StopFlinch();
    // An inactive monster gets no dissolve, and its handle is left empty.
    _corDissolve =
        gameObject()->activeInHierarchy() ? StartCoroutine(CorDissolve()) : engine::RoutineHandle{};
}

float Enemy::DeathPopScale(float elapsed) {
    if (elapsed < kPopOut) return 1 + (kPopPeak - 1) * (elapsed / kPopOut);
    float settle = std::min(1.0f, (elapsed - kPopOut) / kPopSettle);
    return kPopPeak + (kPopRest - kPopPeak) * settle;
}

engine::Routine Enemy::CorDissolve() {
    BeginDissolve(_spriteRenderer);
    // An object's transform is its own for life: found once, not through the object every frame.
    engine::Transform* const body = transform();
    // The pop swells the monster from its own size, facing kept; a running flinch would
    // fight it for the scale.
    const float facing = body->localScale().x < 0 ? -1.0f : 1.0f;
    // Built from the set scale, not the current one, so a flinch cut off halfway does not change
    // the size of the pop.
    const engine::Vec3 rest{facing * std::fabs(_scale), std::fabs(_scale), 1};
    float value = 0;
    float popped = 0;
    while (true) {
        const float dt = engine::Time::deltaTime();
        value += kDissolveRate * dt;
        popped += dt;
        const float pop = DeathPopScale(popped);
        body->setLocalScale({rest.x * pop, rest.y * pop, rest.z});
        SetDissolveAmount(_spriteRenderer, value);
        // Tested after the amount has been written, so the last value shown is past 1 and the
        // monster fully dissolved.
        if (value > 1) break;
        co_await engine::WaitForFrame();
    }
    co_await engine::WaitForFrame();
    // Hidden before the dissolve is wound back, or the whole monster would be seen again. The look
    // is restored before the pool takes it, ready for its next life.
    gameObject()->setActive(false);
    for (engine::SpriteRenderer* r : _spriteRenderer)
        r->material().setFloat("_Dissolve_Amount", 0);
    if (Utils::SpriteMaterialSetter* setter = spriteMaterialSetter()) setter->Init();
    ReturnToPool();
    co_await engine::WaitForFrame();
}

void Enemy::ReturnToPool() {
    if (PoolManager* pool = PoolManager::instance) pool->ReturnPoolableObject(getComponent<Poolable>());
}

// Reports the base speed and full health, so slows and wounds do not show in it.
Enemy::Info Enemy::GetInfo() const {
    return {_baseMoveSpeed, _scale, _maxHp, _damage, _isRespawn, _delay, _range, {_exp, _nameId}};
}

// ---- drops ----

void Enemy::CreateEXP(bool isBoss) {
    engine::GameObject* gem = takeFromPool(kExp);
    // Set even when the pool gave nothing, so no gem of an earlier death is kept here.
    _item = gem;
    if (!gem) return;
    std::string key = isBoss ? Constant::BASE_RULE_KEY::BOSS_EXP_BOX : _exp;
    // A monster without an experience key still drops a gem, of the EXP_1 kind, and leaves a
    // warning in the log.
    if (key.empty()) {
        engine::Log::warning("경험치 키값 string.empty 경험치 1 생성");
        key = Constant::BASE_RULE_KEY::EXP_1;
    }
    BattleLinks::SetExp(gem, key);
    gem->transform().setPosition(transform()->position());
    gem->setActive(true);
    // Added to the grid after it has been placed and switched on.
    if (GridControllerManager* grid = GridControllerManager::instance) grid->Add(gem);
}

// Splits 0 to 100 into five equal parts, each upper bound belonging to the lower part: 20 gives
// earth, 20.5 gives fire.
ATTACK_TYPE Enemy::ScrollOfDraw(float draw) {
    if (draw <= 20) return ATTACK_TYPE::EARTH;
    if (draw <= 40) return ATTACK_TYPE::FIRE;
    if (draw <= 60) return ATTACK_TYPE::LIGHTNING;
    if (draw <= 80) return ATTACK_TYPE::WATER;
    return ATTACK_TYPE::AIR;
}

void Enemy::CreateEquipmentAndScroll(bool isBoss) {
    if (!isBoss) return;
    engine::Vec3 at = transform()->position();
    Constant::RARITY rarity = Constant::RARITY::A;
    std::string resource;
    BattleHooks* hooks = BattleHooks::Current();
    // The hook fills in rarity and resource and says whether there is a piece at all. It runs
    // before the pool is asked, so no object is taken for nothing.
    if (hooks && hooks->createBossEquipment && hooks->createBossEquipment(rarity, resource))
        if (engine::GameObject* piece = takeFromPool(kItemEquipment)) {
            BattleLinks::SetEquipmentRarity(piece, rarity, resource);
            // Equipment lands one unit to the right and the scroll one to the left, so the two do
            // not cover each other.
            piece->transform().setPosition({at.x + 1, at.y, at.z});
            piece->setActive(true);
        }
    engine::GameObject* scroll = takeFromPool(Constant::STRING_ITEM_SCROLL);
    ATTACK_TYPE kind = ScrollOfDraw(engine::Random::range(0.0f, 100.0f));
    // The scroll is credited here, before the check on the pooled object, so the reward stands
    // even if there is nothing to show on the ground.
    if (GameManager* gm = GameManager::instance) gm->_RewardScrollList.push_back(kind);
    BattleLinks::AddSkillScroll(kind);
    if (!scroll) return;
    BattleLinks::SetScrollElement(scroll, kind);
    scroll->transform().setPosition({at.x - 1, at.y, at.z});
    scroll->setActive(true);
}
