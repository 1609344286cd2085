/*
 * Drives a stage from its first monster to its victory popup. StartSpawn prepares the links, field
 * and pools, then starts two routines: one for item boxes and one for the waves, which is either
 * the row timeline or the horde's own loop. Each timeline row becomes pooled monsters through
 * SpawnRow and SpawnMonster; a boss row also builds an arena and parks the timeline on _isBoss.
 * _outcome is a latch that lets only the first ending count. Init belongs before StartSpawn,
 * otherwise positions come from the fallbacks in HeroPosition.
 */
#include "Battle/Spawner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/Enemy.h"
#include "Battle/HordeWaves.h"
#include "Battle/Player.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Game/GameManager.h"
#include "Presentation/BattleField.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "Tables/Monster.h"
#include "Tables/Stage.h"
#include "Tables/StageRule.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/random/Random.h"
#include "engine/routines/Routines.h"
#include "engine/tween/Tween.h"

namespace {

constexpr float kWallStep = 0.6f;
constexpr float kWallScale = 0.2f;
constexpr float kVictoryDelay = 2;
constexpr float kArenaMargin = 1;
// A boss comes in clear of the stones by this much besides its own breadth.
constexpr float kBossInset = 0.4f;
constexpr const char* kEnemyList = "Enemy";
// Limits what one resource's rows can ask for; the refill margin is added on top of it.
constexpr int kMaxWarmCopies = 80;

Player* hero() {
    return GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
}

engine::GameObject* takeFromPool(const std::string& name) {
    PoolManager* pool = PoolManager::instance;
    Poolable* poolable = pool ? pool->GetPoolableObject(name) : nullptr;
    return poolable ? poolable->gameObject() : nullptr;
}

} // namespace

// Copies the base part only. The spawner's own fields take their header defaults, so a copy starts
// with no outcome, no boss and no recorded hero transform.
Spawner::Spawner(const Spawner& other) : ComponentT(other) {}

Spawner::~Spawner() = default;

void Spawner::OnDestroy() {
    // The routines started here use this object, so they must not outlive it. The call stops the
    // whole scheduler, not just this spawner's routines.
    engine::Routines::stopAll();
}

void Spawner::Init() {
    GameManager* gm = GameManager::instance;
    if (gm && gm->PlayerPos) _playerPos = &gm->PlayerPos->transform();
}

void Spawner::StartSpawn(std::int32_t stageIndex) {
    _selectStageIndex = stageIndex;
    BattleLinks::ResetStage();
    BattleField::Show(stageIndex);
    // The pools are filled before any routine starts, so the first row already finds its copies
    // waiting.
    WarmPools(stageIndex);
    BattleLinks::PlayStageMusic(true);
    if (HordeWaves::IsHorde(stageIndex))
        engine::Routines::start(HordeWaves::Run(*this, stageIndex));
    else
        engine::Routines::start(CorTimeline(stageIndex));
    engine::Routines::start(CorItemBox());
}

// Every copy the timeline can need at once is made now, so the pool never copies a template
// while the stage runs: a monster's rows together bound how many of it can be out.
void Spawner::WarmPools(std::int32_t stageIndex) {
    PoolManager* pool = PoolManager::instance;
    if (!pool) return;
    // Keyed by resource rather than monster id, so different monsters that share a template add up
    // to one demand.
    std::map<std::string, int> needed;
    const auto& rows = Tables::StageRule::Get();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Tables::StageRuleRow& row = rows.at_position(i).second;
        if (const Tables::Monster::Data* m =
                Tables::Monster::Get(Tables::Stage::GetMonsterInfo(row.monsterId, stageIndex)))
            needed[m->resource] += row.count;
    }
    for (const auto& [resource, count] : needed) {
        // The extra copies keep the pool above its refill threshold even with all wanted copies
        // out: rows adding up to 30 ask for 30 plus the threshold plus 1, rows adding up to 200
        // for 80 plus the same.
        int want = std::min(count, kMaxWarmCopies) + PoolManager::kRefillThreshold + 1;
        int waiting = pool->waitingCount(resource);
        // Only the shortfall is made, so copies left from earlier use count. A negative count
        // skips the resource.
        if (waiting >= 0 && waiting < want) pool->AddPool(resource, want - waiting);
    }
}

engine::Vec3 Spawner::HeroPosition() const {
    if (engine::Transform* t = _playerPos.get()) return t->position();
    if (Player* player = hero()) return player->transform()->position();
    return {};
}

engine::Vec2 Spawner::RandomOffset() {
    // Normalising pushes the draw out to the rim, so things appear at one fixed distance in a
    // random direction instead of scattered within the circle.
    _random = engine::Random::insideUnitCircle().normalized() * Constant::SPAWN_DISTANCE;
    return _random;
}

// ---- timeline ----

engine::Routine Spawner::CorTimeline(std::int32_t stageIndex) {
    _selectStageIndex = stageIndex;
    const auto& rows = Tables::StageRule::Get();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Tables::StageRuleRow& row = rows.at_position(i).second;
        // A row's time is the wait since the previous row finished, and the warning is cut out of
        // it, not added. A boss row of 10 seconds waits 7, warns, then waits 3; one of 2 seconds
        // warns at once and waits 2.
        const float warning = row.isBoss ? std::min(row.time, kBossWarningSeconds) : 0.0f;
        co_await engine::WaitForSeconds(row.time - warning);
        if (row.isBoss) {
            BattleLinks::WarnBoss(warning);
            if (warning > 0) co_await engine::WaitForSeconds(warning);
        }
        _data = &row;
        SpawnRow(row, stageIndex);
        if (!row.isBoss) continue;
        BeginBossFight(row);
        // BeginBossFight has raised the flag by now; were it still down, this wait would pass at
        // once and the arena would be cleared straight away.
        co_await engine::WaitUntil([this] { return !_isBoss; });
        EndBossFight();
    }
    // Only boss rows are waited out. After an ordinary last row the victory follows directly on
    // its spawn, whatever is still alive.
    Finish();
}

// The third key takes whatever the first two chances leave. With chances 0.7 and 0.2, a draw of
// 0.5 gives EXP_1, 0.8 gives EXP_2 and 0.95 gives EXP_3.
const char* Spawner::ExpKeyOfDraw(float chance, float expChance1, float expChance2) {
    if (chance < expChance1) return Constant::BASE_RULE_KEY::EXP_1;
    if (chance < expChance1 + expChance2) return Constant::BASE_RULE_KEY::EXP_2;
    return Constant::BASE_RULE_KEY::EXP_3;
}

void Spawner::SpawnRow(const Tables::StageRuleRow& row, std::int32_t stageIndex) {
    std::int32_t monsterId = Tables::Stage::GetMonsterInfo(row.monsterId, stageIndex);
    const Tables::Monster::Data* m = Tables::Monster::Get(monsterId);
    if (!m) return;
    float ratio = Tables::Stage::GetStatRatio(stageIndex);
    // The stage ratio and the row ratio multiply: 100 hp at a stage ratio of 1.5 and a row ratio
    // of 2 gives 300. Speed, scale, delay and range are passed on unscaled.
    float hp = m->hp * ratio * row.hpRatio;
    float damage = m->damage * ratio * row.damageRatio;
    for (std::int32_t n = 0; n < row.count; ++n) {
        // Drawn anew for each monster, so one row can hand out different gems.
        _chance = engine::Random::range(0.0f, 1.0f);
        _expKey = ExpKeyOfDraw(_chance, row.expChance1, row.expChance2);
        SpawnMonster(m->resource, hp, damage, m->speed, m->scale, row.isRespawn, row.isBoss, m->delay,
                     m->range, _expKey, m->nameId);
    }
}

void Spawner::BeginBossFight(const Tables::StageRuleRow& row) {
    // Takes row ids to run from 1 up to the row count: with 40 rows, the one with id 40 is the
    // last.
    if (row.id == static_cast<std::int32_t>(Tables::StageRule::Get().size())) _isLastWave = true;
    BattleLinks::StopTime();
    // The order matters. Walls are non-boss Enemy objects too, so a sweep after building could
    // take them down, and BringBossInside needs the centre that BuildArena stores. The boss is
    // already out and is spared by the sweep.
    ClearField(true);
    BuildArena(HeroPosition().xy());
    BringBossInside();
    BattleLinks::HoldView(_arenaCenter);
    _isBoss = true;
}

void Spawner::EndBossFight() {
    BattleLinks::ResumeTime();
    BattleLinks::SetActiveBossInfo(false);
    BattleLinks::ReleaseView();
    if (!_isLastWave) BattleLinks::EndBossMusic();
    // The same sweep spares only bosses, so walls in the live list go with whatever else is left.
    ClearField(false);
}

void Spawner::ClearField(bool isExp) {
    PoolManager* pool = PoolManager::instance;
    std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects(kEnemyList) : nullptr;
    if (!live) return;
    // Works on a copy, so the loop stays valid if a death takes its object out of the pool's live
    // list.
    _enemyPoolable.assign(live->begin(), live->end());
    for (Poolable* poolable : _enemyPoolable) {
        Enemy* enemy = poolable->getComponent<Enemy>();
        if (enemy && !enemy->IsBoss()) enemy->Die(isExp);
    }
}

namespace {

// Whole stone steps over a span: the walls close ranks exactly at both of its ends.
int stepsOver(float span) {
    // At least one step, because BuildArena divides by the result. The default spans of 9.6 and 12
    // give 16 and 20 steps.
    return std::max(1, static_cast<int>(std::lround(span / kWallStep)));
}

} // namespace

int Spawner::ArenaWallCount() const {
    // Both rows count their corners and both sides leave them out: 2 × 17 + 2 × 19 = 72 walls for
    // the default arena.
    return 2 * (stepsOver(_max.x - _min.x) + 1) + 2 * (stepsOver(_max.y - _min.y) - 1);
}

// The top and bottom rows run corner to corner; the sides fill in between, so every corner
// has its stone.
void Spawner::BuildArena(engine::Vec2 center) {
    _arenaCenter = center;
    const int across = stepsOver(_max.x - _min.x), down = stepsOver(_max.y - _min.y);
    // The step is stretched or shrunk to fit a whole number: a span of 10 rounds to 17 steps of
    // about 0.588 instead of 0.6.
    const float stepX = (_max.x - _min.x) / static_cast<float>(across);
    const float stepY = (_max.y - _min.y) / static_cast<float>(down);
    for (int i = 0; i <= across; ++i) {
        const float x = center.x + _min.x + stepX * static_cast<float>(i);
        SpawnWall({x, center.y + _max.y, 0});
        SpawnWall({x, center.y + _min.y, 0});
    }
    // Starts at 1 and stops before the last step, since the rows above have already placed the
    // corners.
    for (int j = 1; j < down; ++j) {
        const float y = center.y + _min.y + stepY * static_cast<float>(j);
        SpawnWall({center.x + _min.x, y, 0});
        SpawnWall({center.x + _max.x, y, 0});
    }
}

void Spawner::BringBossInside() {
    PoolManager* pool = PoolManager::instance;
    std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects(kEnemyList) : nullptr;
    if (!live) return;
    for (Poolable* poolable : *live) {
        Enemy* boss = poolable->getComponent<Enemy>();
        if (!boss || !boss->IsBoss()) continue;
        // The inset grows with the boss: a radius of 0.5 at scale 2 gives 0.4 + 1 = 1.4, which
        // lets its centre move 3.4 to either side and 4.6 up or down. std::clamp needs its low
        // bound not above its high one, so the inset must not exceed 4.8, half the default width.
        float inset = kBossInset;
        if (engine::CircleCollider2D* body = boss->_circleCollider.get())
            inset += body->radius() * std::fabs(boss->_scale);
        engine::Vec3 at = boss->transform()->position();
        const float x = std::clamp(at.x, _arenaCenter.x + _min.x + inset, _arenaCenter.x + _max.x - inset);
        const float y = std::clamp(at.y, _arenaCenter.y + _min.y + inset, _arenaCenter.y + _max.y - inset);
        boss->transform()->setPosition({x, y, at.z});
    }
}

bool Spawner::EndStage(Outcome outcome) {
    // Later calls leave the stored outcome alone, so callers can try to end the stage without
    // checking first.
    if (_outcome != Outcome::NONE) return false;
    _outcome = outcome;
    return true;
}

void Spawner::Finish() {
    // The hero fell in the same frame the timeline ran out: the defeat stands.
    if (!EndStage(Outcome::VICTORY)) return;
    // Stopping comes before the delayed call below, so the popup's own timer is not swept away
    // with the waves and item boxes.
    engine::Routines::stopAll();
    engine::Tweens::killAll(false);
    // The callback captures the number rather than the spawner, so it does not depend on this
    // object two seconds later.
    const std::int32_t stage = _selectStageIndex;
    engine::Routines::delayedCall(kVictoryDelay, [stage] {
        if (BattleHooks* hooks = BattleHooks::Current(); hooks && hooks->openVictory)
            hooks->openVictory(BattleLinks::KillText(), stage);
    });
}

// ---- spawning ----

Enemy* Spawner::SpawnMonster(const std::string& resource, float maxHp, float damage, float moveSpeed,
                             float scale, bool isReSpawn, bool isBoss, float delay, float range,
                             const std::string& expKey, std::int32_t nameId) {
    engine::Vec2 offset = RandomOffset();
    engine::GameObject* monster = takeFromPool(resource);
    Enemy* enemy = monster ? monster->getComponent<Enemy>() : nullptr;
    if (!enemy) return nullptr;
    enemy->Init(maxHp, damage, moveSpeed, scale, isReSpawn, isBoss, hero(), delay, range, expKey, resource,
                nameId);
    // Stats and position are set before activation, so code that runs on enabling finds the
    // monster ready and in place.
    engine::Vec3 at = HeroPosition();
    monster->transform().setPosition({at.x + offset.x, at.y + offset.y, 0});
    monster->setActive(true);
    return enemy;
}

void Spawner::ReSpawn(Enemy* enemy) {
    // GetInfo's order differs from SpawnMonster's: speed and scale come before hp and damage. Keep
    // the two in step when either changes.
    auto [speed, scale, maxHp, damage, isRespawn, delay, range, gem] = enemy->GetInfo();
    (void)isRespawn;
    // The object's name serves as the pool key, so pooled copies must keep the name they are
    // requested by. A fresh spawn near the hero takes over the old stats with the respawn flag
    // set; the old object is not touched here.
    SpawnMonster(enemy->gameObject()->name(), maxHp, damage, speed, scale, true, enemy->IsBoss(), delay,
                 range, std::get<0>(gem), std::get<1>(gem));
}

void Spawner::SpawnWall(engine::Vec3 position) {
    engine::GameObject* wall = takeFromPool(kWallName);
    Enemy* enemy = wall ? wall->getComponent<Enemy>() : nullptr;
    if (!enemy) return;
    // Infinite hp stays infinite after any finite damage, and with zero damage, zero speed and no
    // hero the wall neither hurts nor moves.
    enemy->Init(std::numeric_limits<float>::infinity(), 0, 0, kWallScale, false, false, nullptr, 0, 0, "", "",
                0);
    wall->transform().setPosition(position);
    wall->setActive(true);
}

// ---- item boxes ----

engine::Routine Spawner::CorItemBox() {
    while (true) {
        const Tables::BaseRule::Data* rule =
            Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ITEMBOX_GENERATE_TIME);
        // A missing rule ends item boxes for the stage. Otherwise the loop runs on, boss fights
        // included, until the scheduler is stopped.
        if (!rule) co_return;
        co_await engine::WaitForSeconds(engine::Random::range(rule->value1, rule->value2));
        SpawnItemBox();
    }
}

void Spawner::SpawnItemBox() {
    engine::Vec2 offset = RandomOffset();
    engine::GameObject* box = takeFromPool(Constant::STRING_ITEM_BOX);
    if (!box) return;
    engine::Vec3 at = HeroPosition();
    engine::Vec2 place{at.x + offset.x, at.y + offset.y};
    // During a boss fight the box falls inside the walls, a wall's breadth in from them.
    if (_isBoss) {
        const engine::Vec2 low = _arenaCenter + _min, high = _arenaCenter + _max;
        // With the hero at the arena's centre, a draw 13 units to the right lands at 3.8, which is
        // the wall at 4.8 less the margin of 1.
        place.x = std::clamp(place.x, low.x + kArenaMargin, high.x - kArenaMargin);
        place.y = std::clamp(place.y, low.y + kArenaMargin, high.y - kArenaMargin);
    }
    box->transform().setPosition({place.x, place.y, 0});
    box->setActive(true);
}
