#include "Cli/BattleFrameScenario.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/Element.h"
#include "Battle/HordeWaves.h"
#include "Battle/Enemy.h"
#include "Battle/Player.h"
#include "Battle/SkillCatalogue.h"
#include "Battle/PoolManager.h"
#include "Battle/Poolable.h"
#include "Battle/Skills/ElementalAttack.h"
#include "Battle/Spawner.h"
#include "Cli/GameSession.h"
#include "Game/GameManager.h"
#include "UI/CanvasTitle.h"
#include "Scenes/SurvivalScene.h"
#include "Tables/Constant.h"
#include "Tables/HordeRule.h"
#include "Tables/TableMan.h"
#include "Scenes/BattleObjectTemplates.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/random/Random.h"
#include "engine/time/Engine.h"
#include "engine/time/StandardSystems.h"

namespace Cli {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxBootFrames = 600;
// The horde's waves come faster than in play (a wave every quarter of a second instead of
// every few seconds), so the crowd is there in a few hundred frames; each arrives as in play.
constexpr int kFramesPerWave = 15;
constexpr int kMaxRounds = 40;
// Held shots: a frame fires at most this share of a target.
constexpr int kTopUpShare = 10;
// A held hero shot that gets this far out (a share of the crowd's radius) has missed.
constexpr float kHeroShotReach = 1.3f;
// Held hero shots start this near the hero: its muzzle, its spirits' orbit.
constexpr float kMuzzleRadius = 1.5f;
// The crowd's radius: nine in ten live monsters are nearer the hero.
constexpr float kCrowdEdgeShare = 0.9f;
// The hero's shot kinds the held shots go round: the basic shot, then the spirits' shots.
constexpr ATTACK_TYPE kHeroShotKinds[] = {ATTACK_TYPE::MAX,   ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR,
                                          ATTACK_TYPE::WATER, ATTACK_TYPE::FIRE,  ATTACK_TYPE::LIGHTNING};

// The horde's own waves, round after round, until `count` monsters are alive.
void fill(Spawner& spawner, std::int32_t horde, int count) {
    const auto& rows = Tables::HordeRule::Get();
    for (int round = 0; round < kMaxRounds; ++round)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Tables::HordeRuleRow& row = rows.at_position(i).second;
            if (!HordeWaves::Spawn(spawner, row, round, horde, HordeWaves::CountInRound(row, round))) return;
            engine::Engine::runHeadless(kFramesPerWave);
            if (PoolManager::instance && PoolManager::instance->LiveMonsterCount() >= count) return;
        }
}

} // namespace

std::string BattleFrameScenario::setUp(const std::string& tablesDir, int monsters, int settleFrames) {
    engine::Engine::reset();
    engine::installStandardSystems();
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(std::filesystem::path(tablesDir));
    engine::Random::seed(1);
    SurvivalScene::registerScene();
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    GameManager* gm = GameManager::instance;
    if (!gm) return "the scene has no game manager";
    if (!gm->BootError().empty()) return "cannot boot: " + gm->BootError();
    gm->keepSaveInMemory = true;
    // As a stage run does: the boot settles, the title leaves, the stage starts.
    for (int frame = 0; frame < kMaxBootFrames && !titleReady(); ++frame)
        engine::Engine::stepFrame(kFrame);
    if (!titleReady()) return "the boot did not reach the title";
    if (CanvasTitle* title = gm->_canvasTitle.get()) title->HideTitle();
    if (UIManager* ui = UIManager::instance) ui->StartStage();
    const std::int32_t horde = HordeWaves::StageIndex();
    if (horde <= 0) return "the tables have no horde stage";
    Spawner* spawner = gm->spawner.get();
    if (!spawner) return "the scene has no spawner";
    // The horde stops at the crowd asked for; its respawns keep it there.
    spawner->_fieldCap = monsters;
    // Level-ups run on without a pick.
    if (BattleHooks* hooks = BattleHooks::Current()) {
        hooks->openLevelUp = nullptr;
        hooks->openBossExp = nullptr;
    }
    gm->StartStage(horde);
    Player* hero = gm->GetPlayer();
    if (!hero) return "the scene has no hero";
    hero->_hp = hero->_maxHp = 1e9f;
    BattleFrameScenario::HoldEverything(*hero);
    fill(*spawner, horde, monsters);
    engine::Engine::runHeadless(settleFrames);
    return {};
}

void BattleFrameScenario::holdShots(int heroShots, int monsterShots) {
    _heroShotTarget = std::max(0, heroShots);
    _monsterShotTarget = std::max(0, monsterShots);
    _heroShotReach = kHeroShotReach * crowdRadius();
}

float BattleFrameScenario::crowdRadius() {
    GameManager* gm = GameManager::instance;
    Player* hero = gm ? gm->GetPlayer() : nullptr;
    PoolManager* pool = PoolManager::instance;
    std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects("Enemy") : nullptr;
    if (!hero || !live || live->empty()) return 1;
    const engine::Vec3 centre = hero->transform()->position();
    std::vector<float> distances;
    for (Poolable* p : *live)
        if (p->gameObject()->name() != Spawner::kWallName)
            distances.push_back(engine::Vec3::distance(p->gameObject()->transform().position(), centre));
    if (distances.empty()) return 1;
    auto edge = distances.begin() + std::ptrdiff_t(kCrowdEdgeShare * float(distances.size() - 1));
    std::nth_element(distances.begin(), edge, distances.end());
    return std::max(1.0f, *edge);
}

void BattleFrameScenario::step() {
    if (_heroShotTarget > 0 || _monsterShotTarget > 0) topUpShots();
    engine::Engine::stepFrame(kFrame);
}

// Forgets the shots that struck or ran out of time (back in the pool: switched off) and
// counts the rest. A copy is only taken while it is off, so none is listed twice.
int BattleFrameScenario::stillFlying(Shots& shots) {
    shots.erase(std::remove_if(shots.begin(), shots.end(),
                               [](const engine::Ref<engine::GameObject>& shot) {
                                   return !shot || !shot->activeSelf();
                               }),
                shots.end());
    return int(shots.size());
}

void BattleFrameScenario::topUpShots() {
    GameManager* gm = GameManager::instance;
    Player* hero = gm ? gm->GetPlayer() : nullptr;
    if (!hero) return;
    auto due = [](int target, int flying) {
        return std::min(target - flying, std::max(1, target / kTopUpShare));
    };
    if (_heroShotTarget > 0) fireHeroShots(*hero, due(_heroShotTarget, heroShotsFlying()));
    if (_monsterShotTarget > 0) fireMonsterShots(*hero, due(_monsterShotTarget, stillFlying(_monsterShots)));
}

// As stillFlying, and a shot that got past the crowd's edge goes back to the pool on the way.
int BattleFrameScenario::heroShotsFlying() {
    GameManager* gm = GameManager::instance;
    Player* hero = gm ? gm->GetPlayer() : nullptr;
    PoolManager* pool = PoolManager::instance;
    if (!hero || !pool) return stillFlying(_heroShots);
    const engine::Vec3 centre = hero->transform()->position();
    const float reach = _heroShotReach;
    _heroShots.erase(std::remove_if(_heroShots.begin(), _heroShots.end(),
                                    [&](const engine::Ref<engine::GameObject>& ref) {
                                        engine::GameObject* shot = ref.get();
                                        if (!shot || !shot->activeSelf()) return true;
                                        if (engine::Vec3::distance(shot->transform().position(), centre) <= reach)
                                            return false;
                                        if (Poolable* poolable = shot->getComponent<Poolable>())
                                            pool->ReturnPoolableObject(poolable);
                                        return !shot->activeSelf();
                                    }),
                     _heroShots.end());
    return int(_heroShots.size());
}

void BattleFrameScenario::fireHeroShots(Player& hero, int count) {
    PoolManager* pool = PoolManager::instance;
    std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects("Enemy") : nullptr;
    if (!live || live->empty()) return;
    std::uniform_real_distribution<float> angle(0.0f, 6.2831853f), reach(0.0f, 1.0f);
    std::uniform_int_distribution<std::size_t> pick(0, live->size() - 1);
    const engine::Vec3 centre = hero.transform()->position();
    const float damage = hero._damage * hero._damageRatio;
    // The targets first: taking shots from the pool may not send monsters back, but the
    // list is read before anything else can change it.
    _aims.clear();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* monster = (*live)[pick(_random)]->gameObject();
        if (monster->name() != Spawner::kWallName) _aims.push_back(monster->transform().position());
    }
    for (const engine::Vec3& aim : _aims) {
        ATTACK_TYPE kind = kHeroShotKinds[_nextKind++ % std::size(kHeroShotKinds)];
        std::string name = kind == ATTACK_TYPE::MAX ? std::string(BattleObjectTemplates::kHeroProjectile)
                                                    : BattleObjectTemplates::SpiritProjectileName(kind);
        Poolable* shot = pool->GetPoolableObject(name);
        if (!shot) return;
        float a = angle(_random);
        float r = kMuzzleRadius * reach(_random);
        engine::Vec3 from = centre + engine::Vec3{std::cos(a) * r, std::sin(a) * r, 0};
        shot->transform()->setPosition(from);
        shot->transform()->lookAt(aim);
        BattleLinks::ArmProjectile(shot->gameObject(), damage, kind, false);
        shot->gameObject()->setActive(true);
        _heroShots.emplace_back(shot->gameObject());
    }
}

void BattleFrameScenario::fireMonsterShots(Player& hero, int count) {
    PoolManager* pool = PoolManager::instance;
    std::vector<Poolable*>* live = pool ? pool->GetPoolableObjects("Enemy") : nullptr;
    if (!live || live->empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, live->size() - 1);
    const engine::Vec3 target = hero.transform()->position();
    for (int i = 0; i < count; ++i) {
        engine::GameObject* monster = (*live)[pick(_random)]->gameObject();
        if (monster->name() == Spawner::kWallName) continue;
        Enemy* enemy = monster->getComponent<Enemy>();
        Poolable* shot = pool->GetPoolableObject(BattleObjectTemplates::kEnemyProjectile);
        if (!shot) return;
        shot->transform()->setPosition(monster->transform().position());
        shot->transform()->lookAt(target);
        BattleLinks::ArmEnemyProjectile(shot->gameObject(), enemy ? enemy->_damage : 0);
        shot->gameObject()->setActive(true);
        _monsterShots.emplace_back(shot->gameObject());
    }
}

BattleCensus BattleFrameScenario::census() {
    BattleCensus c;
    if (PoolManager* pool = PoolManager::instance)
        if (std::vector<Poolable*>* live = pool->GetPoolableObjects("Enemy"))
            for (Poolable* p : *live)
                if (p->gameObject()->name() != Spawner::kWallName) ++c.monsters;
    for (engine::GameObject* root : engine::GameObject::rootObjects()) {
        if (!root->activeSelf() || root->name().compare(0, 10, "Projectile") != 0) continue;
        if (root->name() == BattleObjectTemplates::kEnemyProjectile)
            ++c.monsterShots;
        else
            ++c.heroShots;
    }
    return c;
}

void BattleFrameScenario::tearDown() {
    _heroShots.clear();
    _monsterShots.clear();
    _heroShotTarget = _monsterShotTarget = 0;
    engine::Engine::reset();
    Tables::TableMan::In().Reset();
}

void BattleFrameScenario::HoldEverything(Player& hero) {
    const std::int32_t top = Constant::MAX_LEVEL;
    for (const SkillEntry& skill : SkillCatalogue::All())
        hero.*skill.level = top;
    for (const auto& [kind, spirit] : hero._elements) {
        if (!spirit) continue;
        spirit->SetLevel(top, kind);
        if (auto* attack = spirit->gameObject()->getComponentInChildren<ElementalAttack>(true))
            attack->SetLevel(top);
    }
}

} // namespace Cli
