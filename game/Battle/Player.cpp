/*
 * Runs the hero through a stage. Init loads the base stats, lays out the spirits and starts
 * CorShoot, which fires at the nearest monster whenever the shot delay has passed. Monster
 * contacts and projectile hits first meet the shield and then LoseHp, which calls Die at zero hit
 * points. Each physics step also collects gems, whose experience passes through ExpUp and ApplyExp
 * before CorExpCheck turns it into a level. Until Init has run there are no stats and no shots.
 */
#include "Battle/Player.h"

#include <algorithm>
#include <cmath>

#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/GridControllerManager.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Presentation/CameraShake.h"
#include "Tables/BaseRule.h"
#include "Tables/CharacterDefine.h"
#include "Tables/Constant.h"
#include "Tables/SkillUpgrade.h"
#include "Tables/StatUpgrade.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using STATS_TYPE = Constant::STATS_TYPE;

namespace {

constexpr const char* kEnemyTag = "Enemy";
// Limits the grid query only; PickupGems still measures each gem against the trigger's radius.
constexpr float kGemGatherRange = 2;
// As long as a pickup's flight, so the experience counts when the gem reaches the hero.
constexpr float kExpDelay = 0.6f;
constexpr float kPushBack = -0.5f;
// The spirits' circle is measured with pi rounded to single precision.
constexpr float kPi = 3.1415927f;

float baseStat(STATS_TYPE type) {
    const Tables::CharacterDefine::Data* row = Tables::CharacterDefine::GetBaseStat(type);
    return row ? row->stat : 0;
}

} // namespace

// ---- SortComparer ----

int Player::SortComparer::Compare(const engine::GameObject* a, const engine::GameObject* b) const {
    float da = Distance(a);
    float db = Distance(b);
    if (da > db) return 1;
    if (da < db) return -1;
    return 0;
}

// Needs a live object, as null is not checked here; CorShoot purges its list before sorting for
// that reason.
float Player::SortComparer::Distance(const engine::GameObject* a) const {
    return (a->transform().position() - hero).sqrMagnitude();
}

void Player::SortComparer::SortList(TargetList& list) const {
    list.sortByKey([this](const engine::Ref<engine::GameObject>& e) { return Distance(e.get()); });
}

bool Player::SortComparer::operator()(const engine::Ref<engine::GameObject>& a,
                                      const engine::Ref<engine::GameObject>& b) const {
    return Compare(a.get(), b.get()) < 0;
}

// ---- life cycle ----

Player::Player(const Player& other) = default;

Player::~Player() = default;

void Player::Awake() {
    _spriteRenderer = gameObject()->getComponentsInChildren<engine::SpriteRenderer>(true);
    InitActor();
}

void Player::OnDestroy() {}

void Player::Init() {
    _hp = _maxHp = baseStat(STATS_TYPE::HP);
    _defence = baseStat(STATS_TYPE::DEFENCE);
    _damage = baseStat(STATS_TYPE::DAMAGE);
    _shootDelay = baseStat(STATS_TYPE::DELAY);
    if (engine::CircleCollider2D* area = colliderItemArea.get()) {
        area->setRadius(baseStat(STATS_TYPE::ITEM_RANGE));
        _itemArea = area->radius();
    }
    _moveSpeed = baseStat(STATS_TYPE::MOVE_SPEED);
    // Row 1 holds the experience needed for the first level; if it is missing, the default of 3
    // stays.
    if (const Tables::CharacterDefine::Data* first = Tables::CharacterDefine::Get(1)) _maxExp = first->exp;
    LayOutElements();
    // MAX is included because the basic shot is armed with that kind and needs a damage entry too.
    for (int kind = 0; kind <= static_cast<int>(ATTACK_TYPE::MAX); ++kind) {
        _skillLevel[static_cast<ATTACK_TYPE>(kind)] = 0;
        _damageDictionary[static_cast<ATTACK_TYPE>(kind)] = 0;
    }
    engine::Routines::start(CorShoot());
}

void Player::LayOutElements() {
    const float r = _elemetOffset;
    for (std::size_t i = 0; i < elements.size() && i < 5; ++i) {
        Element* element = elements[i];
        if (!element) continue;
        // Sine gives x and cosine y, so the angles run clockwise from straight up. With an offset
        // of 1.5 the first spirit, at 72 degrees, sits near (1.43, 0.46) and the fifth, at 360, at
        // (0, 1.5).
        float a = static_cast<float>(i + 1) * 2 * kPi / 5;
        BattleLinks::PlaceElement(element, {r * std::sin(a), r * std::cos(a), 0}, transform());
        BattleLinks::SetElementLevel(element, 0, _skillDeck[i]);
        // Spirits and deck are paired by index, so their first five entries must be in the same
        // order.
        _elements[_skillDeck[i]] = element;
    }
}

// ---- movement ----

void Player::Move(engine::Vec3 direction) {
    if (!isMove) return;
    transform()->translate(direction * (_moveSpeed * engine::Time::deltaTime()));
}

void Player::MoveUpdate(float percentage) {
    // Raises add up on the base stat and do not compound: from a base of 4, two raises of 10 give
    // 4.8, not 4.84.
    _moveSpeed += percentage * 0.01f * baseStat(STATS_TYPE::MOVE_SPEED);
}

// ---- basic shot ----

engine::Routine Player::CorShoot() {
    while (true) {
        // Only Shoot resets this timer. With nobody in range it stays past the delay, so the next
        // monster to enter is shot at without a further wait.
        _shootTime += engine::Time::deltaTime();
        if (_shootTime > _shootDelay) {
            // Purging comes before sorting, because the list may hold dead references whose
            // distance cannot be taken.
            _enemyObjects.removeIf(
                [](const engine::Ref<engine::GameObject>& e) { return !e || !e->activeInHierarchy(); });
            if (_enemyObjects.empty()) {
                _nearEnemy = nullptr;
            } else {
                SortComparer{transform()->position()}.SortList(_enemyObjects);
                _nearEnemy = _enemyObjects.front();
            }
            if (engine::GameObject* target = _nearEnemy.get()) Shoot(target);
        }
        co_await engine::WaitForFrame();
    }
}

void Player::Shoot(engine::GameObject* target) {
    // Reset before the pool is asked, so a shot that cannot be supplied also waits a full delay
    // before the next try.
    _shootTime = 0;
    engine::Transform* muzzle = firePos ? firePos.get() : transform();
    dir = (target->transform().position() - muzzle->position()).xy();
    engine::GameObject* original = projectileObj.get();
    PoolManager* pool = PoolManager::instance;
    Poolable* shot = original && pool ? pool->GetPoolableObject(original->name()) : nullptr;
    if (!shot) return;
    shot->transform()->setPosition(muzzle->position());
    shot->transform()->lookAlong(dir);
    bool critical = engine::Random::range(0.0f, 100.0f) <= _criticalRate;
    float damage = _damage * _damageRatio;
    // With the starting ratio of 2 and no bonus a critical hit doubles the damage; a bonus of 0.5
    // makes it 2.5 times.
    if (critical) damage *= _criticalRatio + _criticalDamage;
    BattleLinks::ArmProjectile(shot->gameObject(), damage, ATTACK_TYPE::MAX, critical);
    // Switched on last, once the shot is placed, aimed and armed.
    shot->gameObject()->setActive(true);
}

// ---- damage ----

void Player::TakeDamage(float damage) {
    if (_isShield) return;
    engine::Routines::start(_BlinkRoutine(kHurtColor));
    LoseHp(damage);
}

void Player::LoseHp(float damage) {
    // Once the stage has ended (won, or already lost) nothing hurts the hero any more.
    if (StageOver()) return;
    float defence = _defence * _defenceRatio;
    // Every blow costs at least 1. With defence 2 and ratio 1.5, a damage of 10 takes 7, while a
    // damage of 3 is fully covered and still takes 1.
    const float taken = damage > defence ? damage - defence : 1;
    // Hit points stop at zero: the bar and its text never read below it.
    _hp = std::max(0.0f, _hp - taken);
    ShowHp(true);
    ShakeOnHeavyBlow(taken);
    if (_hp <= 0 && !isDie) Die();
}

// A blow worth a good share of the hero's life shakes the view, harder the bigger it is;
// the everyday nibbles of a crowd do not, or the screen would never stand still.
void Player::ShakeOnHeavyBlow(float taken) {
    float cap = MaxHp();
    // With a maximum of 100, a blow of 5 is ignored, one of 10 shakes at 10 / 25 = 0.4 and one of
    // 25 at 1. The test for zero also protects the division below.
    if (cap <= 0 || taken < cap * kHeavyBlowShare) return;
    if (CameraShake* shake = CameraShake::Main()) shake->Shake(taken / (cap * kFullShakeShare));
}

void Player::ShowHp(bool truncate) {
    float cap = MaxHp();
    if (truncate)
        BattleLinks::ChangeSliderHp(std::trunc(_hp), std::trunc(cap));
    else
        BattleLinks::ChangeSliderHp(_hp, cap);
}

void Player::OnCollisionEnter2D(engine::CircleCollider2D* other) {
    engine::GameObject* object = other->gameObject();
    if (!object->compareTag(kEnemyTag)) return;
    // Boxes carry the enemy tag as well, so they are told apart by name before an Enemy is looked
    // up.
    if (object->name() == Constant::STRING_ITEM_BOX) {
        BattleLinks::OpenBox(object);
        return;
    }
    Enemy* enemy = object->getComponentInParent<Enemy>(true);
    if (!enemy) return;
    float damage = enemy->GetDamage();
    if (damage > 0) {
        engine::Transform* monster = enemy->transform();
        engine::Vec3 at = monster->position();
        // The negative factor turns the direction round, away from the hero: with the hero at (2,
        // 0) and the monster at (0, 0) the push is (-0.5, 0).
        _pushDirection = (transform()->position() - at).normalized() * kPushBack;
        monster->setPosition({at.x + _pushDirection.x, at.y + _pushDirection.y, _pushPos.z});
    }
    // The shield absorbs the whole contact: the damage goes to its own tally, and the return below
    // spares the hero the blink and the loss.
    if (_isShield) {
        _damageDictionary[ATTACK_TYPE::SHIELD] += damage;
        const Tables::SkillUpgrade::Data* shield = Tables::SkillUpgrade::Get(ATTACK_TYPE::SHIELD);
        if (shield && BattleLinks::SavedSkillLevel(ATTACK_TYPE::SHIELD) >= shield->option4Level)
            // Thrown away from the hero: the hero is the push's source.
            enemy->SetStatusEffect(Constant::STATUS_EFFECT::KNOCKBACK, shield->option4Value, gameObject());
        return;
    }
    engine::Routines::start(_BlinkRoutine(kHurtColor));
    // A harmless monster still makes the hero blink, but must not reach LoseHp, which would take
    // its minimum of 1.
    if (damage <= 0) return;
    LoseHp(damage);
}

// ---- death ----

bool Player::StageOver() const {
    // Without a game manager or spawner only the hero's own death counts as the end.
    Spawner* s = GameManager::instance ? GameManager::instance->spawner.get() : nullptr;
    return isDie || (s && s->IsOver());
}

void Player::Die() {
    Spawner* s = GameManager::instance ? GameManager::instance->spawner.get() : nullptr;
    // The spawner decides: if it refuses the defeat, the hero is not marked dead and nothing is
    // stopped.
    if (s && !s->EndStage(Spawner::Outcome::DEFEAT)) return;
    isDie = true;
    // Everything running is stopped before the dissolve and the popup's delay begin; started
    // earlier, they could be cut off with the rest.
    engine::Routines::stopAll();
    engine::Tweens::killAll(false);
    isMove = false;
    StartCoroutine(CorDissolve());
    // Captures nothing, so the popup does not depend on the hero still existing; its texts are
    // read when the second is over.
    engine::Routines::delayedCall(1, [] {
        if (BattleHooks* hooks = BattleHooks::Current(); hooks && hooks->openDefeat)
            hooks->openDefeat(BattleLinks::TimeText(), BattleLinks::KillText(), BattleLinks::StageIndex());
    });
}

engine::Routine Player::CorDissolve() {
    BeginDissolve(_spriteRenderer);
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::deltaTime();
        // Elapsed seconds serve directly as the amount. It is set before the exit test, so the
        // last value is just above 1 and the dissolve is complete.
        SetDissolveAmount(_spriteRenderer, elapsed);
        if (elapsed > 1) break;
        co_await engine::WaitForFrame();
    }
    co_await engine::WaitForFrame();
}

// ---- healing and shield ----

void Player::HealMeat() {
    if (engine::ParticleSystem* particle = healingParticle.get()) particle->play();
    float cap = MaxHp();
    const Tables::BaseRule::Data* rule = Tables::BaseRule::Get(Constant::STRING_ITEM_MEAT_HEAL_RATIO);
    float ratio = rule ? rule->value1 : 0;
    // With a maximum of 100 and a ratio of 0.3, 50 points become 80 and 90 become 100. A missing
    // rule heals nothing.
    _hp = std::min(_hp + cap * ratio, cap);
    ShowHp(false);
}

void Player::ShieldDisable() {
    if (engine::ParticleSystem* particle = shieldParticle.get())
        for (engine::ParticleSystem* p :
             particle->gameObject()->getComponentsInChildren<engine::ParticleSystem>(true))
            p->stop(true);
    // Cleared even when no particle is linked; from here on hits hurt again.
    _isShield = false;
}

// ---- experience ----

void Player::ExpUp(std::int32_t exp) {
    engine::Routines::delayedCall(
        kExpDelay, [this, exp] { ApplyExp(exp); }, this);
}

void Player::ApplyExp(std::int32_t exp) {
    float value = 0;
    std::int32_t level = 0;
    if (const Tables::StatUpgrade::Data* row = Tables::StatUpgrade::Get(STATS_TYPE::FIELD_EXP_RATIO_UP)) {
        value = row->value;
        level = BattleLinks::SavedStatLevel(row->id);
    }
    // The upgrade adds value percent per level: 10 experience with a value of 5 at level 2 gives
    // 10 + 5 * 20 * 0.01 = 11.
    currentExp += static_cast<float>(exp) + value * static_cast<float>(exp * level) * 0.01f;
    BattleLinks::ChangeSliderExp(currentExp, static_cast<float>(_maxExp));
    RestartExpCheck();
}

// Stopping the old check first starts the wait afresh, so a steady stream of gems puts the
// level-up off until the gains pause.
void Player::RestartExpCheck() {
    engine::Routines::stop(_corExpCheck);
    _corExpCheck = engine::Routines::start(CorExpCheck());
}

engine::Routine Player::CorExpCheck() {
    co_await engine::WaitForSeconds(Constant::EXP_SILDER_TIME);
    if (currentExp < static_cast<float>(_maxExp)) co_return;
    // Freezes the stage for the level-up choice; with no popup to open, the else branch below lets
    // time run again.
    engine::Time::setTimeScale(0);
    currentExp -= static_cast<float>(_maxExp);
    // The level being gained is not in _level yet, hence + 2: at _level 0 row 1 has just been
    // filled and row 2 comes next.
    if (const Tables::CharacterDefine::Data* next = Tables::CharacterDefine::Get(_level + 2))
        _maxExp = next->exp;
    BattleLinks::ChangeSliderExp(currentExp, static_cast<float>(_maxExp));
    if (BattleHooks* hooks = BattleHooks::Current(); hooks && hooks->openLevelUp)
        hooks->openLevelUp();
    else
        engine::Time::setTimeScale(1);
    // The surplus may fill another level: 12 held against a need of 5 leaves 7, which is then
    // checked against the new need.
    RestartExpCheck();
}

void Player::ExpCheck() {
    if (currentExp <= static_cast<float>(_maxExp)) engine::Routines::stop(_corExpCheck);
    _corExpCheck = engine::Routines::start(CorExpCheck());
}

std::int32_t Player::GetLevel(ATTACK_TYPE type) const {
    if (type == ATTACK_TYPE::MEAT) return 0;
    // Looked up with find, so asking for an unknown kind gives 0 and adds no entry.
    auto found = _skillLevel.find(type);
    return found == _skillLevel.end() ? 0 : found->second;
}

void Player::RemoveTarget(engine::GameObject* monster) {
    _enemyObjects.remove(monster);
    for (Element* element : elements)
        if (element) BattleLinks::RemoveElementTarget(element, monster);
}

// ---- gem pickup ----

void Player::FixedUpdate() {
    PickupGems();
}

void Player::PickupGems() {
    _removeObj.clear();
    GridControllerManager* grid = GridControllerManager::instance;
    engine::CircleCollider2D* area = colliderItemArea.get();
    if (!grid || !area) return;
    engine::Vec3 hero = transform()->position();
    _gathered.clear();
    grid->GatherObjects(hero, kGemGatherRange, _gathered);
    // Read from the collider at each step, so a changed pickup range takes effect at once.
    float radius = area->radius();
    for (engine::GameObject* gem : _gathered) {
        if (engine::Vec3::distance(gem->transform().position(), hero) > radius) continue;
        // Listed even if TweenExp declines the gem; only the experience depends on its answer.
        _removeObj.push_back(gem);
        std::int32_t exp = 0;
        if (BattleLinks::TweenExp(gem, gameObject(), exp) && GameManager::instance)
            if (Player* player = GameManager::instance->GetPlayer()) player->ExpUp(exp);
    }
    // Taken gems leave the grid here, otherwise the next physics step would find them again and
    // could count them twice.
    for (engine::GameObject* gem : _removeObj)
        grid->Remove(gem);
}
