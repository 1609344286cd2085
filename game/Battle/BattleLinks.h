#pragma once
// The calls the hero, the monsters and the spawner make into the pieces around them: the
// HUD, the spirits, the shots, the pickups and the save record, gathered in one place. Each
// call tolerates the piece being absent (a scene without a HUD, a shot without its
// component) and then does nothing.
#include <cstdint>
#include <string>

#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Element;

namespace BattleLinks {

// HUD
void ChangeSliderHp(float hp, float maxHp);
void ChangeSliderExp(float exp, float maxExp);
void ChangeSliderBossHp(float hp, float maxHp);
void SetActiveBossInfo(bool active);
void SetBossName(const std::string& name);
// A boss arrives in `seconds`: the HUD's warning banner and sound, and the boss tune.
void WarnBoss(float seconds);
// The camera holds on a boss arena's middle, and follows the hero again once it is over.
void HoldView(engine::Vec2 centre);
void ReleaseView();
// The boss fight is over: the stage tune again.
void EndBossMusic();
// The stage begins, or has ended (won or lost): the stage tune, or back to the menu tune.
void PlayStageMusic(bool playing);
void ShowDamageText(engine::GameObject* monster, float damage, bool isCritical, bool isDecimal);
void KillCountUp();
void StopTime();
void ResumeTime();
std::string TimeText();
std::string KillText();
std::int32_t StageIndex();
// Kept here until the HUD counts them: kills and whether the stage clock stands still.
std::int32_t Kills();
bool ClockStopped();
// A stage starts: counters back to zero.
void ResetStage();

// Spirits
void PlaceElement(Element* element, engine::Vec3 position, engine::Transform* hero);
void SetElementLevel(Element* element, std::int32_t level, ATTACK_TYPE kind);
void RemoveElementTarget(Element* element, engine::GameObject* monster);

// Shots and pickups
void ArmProjectile(engine::GameObject* shot, float damage, ATTACK_TYPE kind, bool isCritical);
void ArmEnemyProjectile(engine::GameObject* shot, float damage);
void OpenBox(engine::GameObject* box);
// Starts a gem's pull to the hero; false when it had been taken before. `exp` gets its value.
bool TweenExp(engine::GameObject* gem, engine::GameObject* hero, std::int32_t& exp);
void SetExp(engine::GameObject* gem, const std::string& key);
void SetEquipmentRarity(engine::GameObject* pickup, Constant::RARITY rarity, const std::string& resourceName);
void SetScrollElement(engine::GameObject* pickup, ATTACK_TYPE kind);

// Save record
std::int32_t SavedStatLevel(std::int32_t statId);
std::int32_t SavedSkillLevel(ATTACK_TYPE kind);
void AddSkillScroll(ATTACK_TYPE kind);

} // namespace BattleLinks
