#include "Battle/BattleLinks.h"

#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "engine/core/GameObject.h"

namespace BattleLinks {

namespace {
std::int32_t g_kills = 0;
bool g_clockStopped = false;
} // namespace

std::int32_t Kills() { return g_kills; }
bool ClockStopped() { return g_clockStopped; }

void ResetStage() {
    g_kills = 0;
    g_clockStopped = false;
}

void ChangeSliderHp(float, float) {}
void ChangeSliderExp(float, float) {}
void ChangeSliderBossHp(float, float) {}
void SetActiveBossInfo(bool) {}
void SetBossName(const std::string&) {}
void ShowDamageText(engine::GameObject*, float, bool, bool) {}
void KillCountUp() { ++g_kills; }
void StopTime() { g_clockStopped = true; }
void ResumeTime() { g_clockStopped = false; }
std::string TimeText() { return {}; }
std::string KillText() { return std::to_string(g_kills); }

std::int32_t StageIndex() {
    GameManager* gm = GameManager::instance;
    Spawner* spawner = gm ? gm->spawner.get() : nullptr;
    return spawner ? spawner->_selectStageIndex : 0;
}

void PlaceElement(Element*, engine::Vec3, engine::Transform*) {}
void SetElementLevel(Element*, std::int32_t, ATTACK_TYPE) {}
void RemoveElementTarget(Element*, engine::GameObject*) {}

void ArmProjectile(engine::GameObject*, float, ATTACK_TYPE, bool) {}
void ArmEnemyProjectile(engine::GameObject*, float) {}
void OpenBox(engine::GameObject*) {}

bool TweenExp(engine::GameObject*, engine::GameObject*, std::int32_t& exp) {
    exp = 0;
    return false;
}

void SetExp(engine::GameObject*, const std::string&) {}
void SetEquipmentRarity(engine::GameObject*, Constant::RARITY, const std::string&) {}
void SetScrollElement(engine::GameObject*, ATTACK_TYPE) {}

std::int32_t SavedStatLevel(std::int32_t) { return 0; }
std::int32_t SavedSkillLevel(ATTACK_TYPE) { return 0; }
void AddSkillScroll(ATTACK_TYPE) {}

} // namespace BattleLinks
