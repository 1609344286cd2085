#include "Cli/BattleFrameScenario.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Battle/Element.h"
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
#include "Tables/Monster.h"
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
// Field area per monster once a horde has pressed in (square units): about twice a
// monster's own footprint, as the crowd packs in play.
constexpr float kAreaPerMonster = 0.5f;
constexpr float kInnerRadius = 3;

// Two walkers and two shooters of the first stages, in the mix 2:2:1:... of a late wave.
const Tables::Monster::Data* kindOf(int i) {
    static const std::int32_t ids[] = {101, 102, 101, 102, 301, 101, 102, 101, 102, 303};
    return Tables::Monster::Get(ids[i % 10]);
}

void fill(int count) {
    Spawner* spawner = GameManager::instance->spawner.get();
    float outer = std::sqrt(kInnerRadius * kInnerRadius + float(count) * kAreaPerMonster / 3.14159265f);
    for (int i = 0; i < count; ++i) {
        const Tables::Monster::Data* m = kindOf(i);
        if (!m) continue;
        // Even over the annulus's area: the golden angle, radius by the square root.
        float a = float(i) * 2.39996f;
        float t = (float(i) + 0.5f) / float(count);
        float r = std::sqrt(kInnerRadius * kInnerRadius + t * (outer * outer - kInnerRadius * kInnerRadius));
        Enemy* e = spawner->SpawnMonster(m->resource, 1e9f, m->damage, m->speed, m->scale, false, false,
                                         m->delay, m->range, "EXP_1", m->nameId);
        if (e) e->transform()->setPosition({r * std::cos(a), r * std::sin(a), 0});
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
    gm->StartStage(1);
    Player* hero = gm->GetPlayer();
    if (!hero) return "the scene has no hero";
    hero->_hp = hero->_maxHp = 1e9f;
    BattleFrameScenario::HoldEverything(*hero);
    fill(monsters);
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
