/*
 * Forwards calls to the scene's singletons, to a component on the object passed in, or to the
 * spirit itself. Singletons are looked up anew on each call, so no pointer to a HUD or a view
 * outlives its scene here. Two file-level variables follow kills and the stopped clock whether or
 * not a HUD exists; the readers prefer the HUD's own values and fall back on these.
 */
#include "Battle/BattleLinks.h"

#include "Battle/ArenaView.h"
#include "Battle/BossWarning.h"
#include "Battle/CanvasInGame.h"
#include "Battle/Element.h"
#include "Battle/Exp.h"
#include "Battle/Item_Box.h"
#include "Battle/Item_Equipment.h"
#include "Battle/Item_Scroll.h"
#include "Battle/Projectile.h"
#include "Battle/Projectile_E.h"
#include "Battle/Spawner.h"
#include "Game/GameManager.h"
#include "Presentation/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace BattleLinks {

namespace {

// Scenes without a HUD (tests of the hero alone) still count.
std::int32_t g_kills = 0;
// StopTime and ResumeTime set this in step with the HUD's _isBoss.
bool g_clockStopped = false;

CanvasInGame* hud() {
    return CanvasInGame::instance;
}

// Hands out a copy, so a text given to a popup stays as it was when the label changes later.
std::string labelText(const engine::Ref<engine::Text>& label) {
    const engine::Text* text = label.get();
    return text ? text->text : std::string();
}

} // namespace

// The two counts agree only if they began together: after three kills without a HUD, one that then
// appears answers from its own 0, while g_kills goes on from 3.
std::int32_t Kills() {
    return hud() ? hud()->_killCount : g_kills;
}
bool ClockStopped() {
    return hud() ? hud()->_isBoss : g_clockStopped;
}

// Touches only the fallback values. While a HUD is present, Kills and ClockStopped go on answering
// from the HUD's fields.
void ResetStage() {
    g_kills = 0;
    g_clockStopped = false;
}

void ChangeSliderHp(float hp, float maxHp) {
    if (CanvasInGame* h = hud()) h->ChangeSliderHp(hp, maxHp);
}
void ChangeSliderExp(float exp, float maxExp) {
    if (CanvasInGame* h = hud()) h->ChangeSliderExp(exp, maxExp);
}
void ChangeSliderBossHp(float hp, float maxHp) {
    if (CanvasInGame* h = hud()) h->ChangeSliderBossHp(hp, maxHp);
}
void SetActiveBossInfo(bool active) {
    if (CanvasInGame* h = hud()) h->SetActiveBossInfo(active);
}
void SetBossName(const std::string& name) {
    if (CanvasInGame* h = hud()) h->SetBossName(name);
}
// Half the warning goes to the music change: a warning of 4 seconds passes 2 to PlayMusic.
void WarnBoss(float seconds) {
    if (BossWarning* banner = BossWarning::instance) banner->Show(seconds);
    // The stage tune fades under the warning, and the boss's takes over as it arrives.
    if (SoundManager* sound = SoundManager::instance) sound->PlayMusic("Boss", seconds * 0.5f, 1.0f);
}
void HoldView(engine::Vec2 centre) {
    if (ArenaView* view = ArenaView::instance) view->Hold(centre);
}
void ReleaseView() {
    if (ArenaView* view = ArenaView::instance) view->Release();
}
void EndBossMusic() {
    if (SoundManager* sound = SoundManager::instance) sound->PlayMusic("Battle", 1.0f, 1.5f);
}
void PlayStageMusic(bool playing) {
    if (SoundManager* sound = SoundManager::instance)
        sound->PlayMusic(playing ? "Battle" : "BGM", 1.0f, 2.0f);
}
void ShowDamageText(engine::GameObject* monster, float damage, bool isCritical, bool isDecimal) {
    if (CanvasInGame* h = hud()) h->ShowDamageText(monster, damage, isCritical, isDecimal);
}

void KillCountUp() {
    ++g_kills;
    if (CanvasInGame* h = hud()) h->KillCountUp();
}

// Halts the stage clock, not engine::Time, so whatever runs on game time keeps moving through the
// boss fight.
void StopTime() {
    g_clockStopped = true;
    if (CanvasInGame* h = hud()) h->StopTime();
}

void ResumeTime() {
    g_clockStopped = false;
    if (CanvasInGame* h = hud()) h->ResumeTime();
}

std::string TimeText() {
    return hud() ? labelText(hud()->tmpTime) : std::string();
}
// With a HUD this is the label's text as displayed, so an unset tmpKill gives an empty string even
// when kills were counted.
std::string KillText() {
    return hud() ? labelText(hud()->tmpKill) : std::to_string(g_kills);
}

// 0 is also the answer without a game manager or spawner, so a caller cannot tell that case from
// stage index 0.
std::int32_t StageIndex() {
    GameManager* gm = GameManager::instance;
    Spawner* spawner = gm ? gm->spawner.get() : nullptr;
    return spawner ? spawner->_selectStageIndex : 0;
}

// The caller must pass a live element. Its world position is set before SetParent receives the
// hero.
void PlaceElement(Element* element, engine::Vec3 position, engine::Transform* hero) {
    element->transform()->setPosition(position);
    element->SetParent(hero);
}

void SetElementLevel(Element* element, std::int32_t level, ATTACK_TYPE kind) {
    if (element) element->SetLevel(level, kind);
}

void RemoveElementTarget(Element* element, engine::GameObject* monster) {
    element->RemoveTarget(monster);
}

// SetDamage takes the critical flag before the kind, the reverse of the order here.
void ArmProjectile(engine::GameObject* shot, float damage, ATTACK_TYPE kind, bool isCritical) {
    if (Projectile* p = shot->getComponent<Projectile>()) p->SetDamage(damage, isCritical, kind);
}

void ArmEnemyProjectile(engine::GameObject* shot, float damage) {
    if (Projectile_E* p = shot->getComponent<Projectile_E>()) p->SetDamage(damage);
}

void OpenBox(engine::GameObject* box) {
    if (Item_Box* b = box->getComponent<Item_Box>()) b->OpenBox();
}

// The value is written before the pull is tried, so `exp` holds the gem's worth even when the
// answer is false. Only a true result means that this call started the pull. An object without an
// Exp component gives 0 and false.
bool TweenExp(engine::GameObject* gem, engine::GameObject* hero, std::int32_t& exp) {
    Exp* e = gem->getComponent<Exp>();
    exp = e ? e->GetExp() : 0;
    return e && e->TweenExp(hero);
}

void SetExp(engine::GameObject* gem, const std::string& key) {
    if (Exp* e = gem->getComponent<Exp>()) e->SetExp(key);
}

void SetEquipmentRarity(engine::GameObject* pickup, Constant::RARITY rarity,
                        const std::string& resourceName) {
    if (Item_Equipment* e = pickup->getComponent<Item_Equipment>()) e->SetRarity(rarity, resourceName);
}

void SetScrollElement(engine::GameObject* pickup, ATTACK_TYPE kind) {
    if (Item_Scroll* s = pickup->getComponent<Item_Scroll>()) s->SetElemental(kind);
}

// A stat with no entry in the record reads as level 0, the same as when no game manager exists.
std::int32_t SavedStatLevel(std::int32_t statId) {
    GameManager* gm = GameManager::instance;
    const std::int32_t* level = gm ? gm->_saveData.statLevel.find(statId) : nullptr;
    return level ? *level : 0;
}

std::int32_t SavedSkillLevel(ATTACK_TYPE kind) {
    GameManager* gm = GameManager::instance;
    const std::int32_t* level = gm ? gm->_saveData.skillLevel.find(kind) : nullptr;
    return level ? *level : 0;
}

// Changes the record in memory; this call does not write the save out.
void AddSkillScroll(ATTACK_TYPE kind) {
    if (GameManager* gm = GameManager::instance) gm->_saveData.skillScroll[kind] += 1;
}

} // namespace BattleLinks
