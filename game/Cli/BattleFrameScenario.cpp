#include "Cli/BattleFrameScenario.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Battle/BattleHooks.h"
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

void BattleFrameScenario::step() {
    engine::Engine::stepFrame(kFrame);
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
