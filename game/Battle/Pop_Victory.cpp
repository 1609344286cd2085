/*
 * Opening the victory popup settles the cleared stage in one pass: claim the payout, freeze the
 * stage, fill the reward rows, record the clear, count the quests, save, and only then show the
 * popup. Init blanks the rows and the kill text beforehand. The OK button and Back share one path
 * to the menus.
 */
#include "Battle/Pop_Victory.h"

#include <algorithm>

#include "Battle/BattleLinks.h"
#include "Battle/BattleQuests.h"
#include "Battle/ResultElement.h"
#include "Battle/StageResults.h"
#include "Game/GameManager.h"
#include "Game/GameServicesManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

Pop_Victory* Pop_Victory::instance = nullptr;

Pop_Victory::~Pop_Victory() = default;

void Pop_Victory::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Pop_Victory::Init() {
    for (const auto& row : resultElements)
        if (ResultElement* r = row.get()) r->gameObject()->setActive(false);
    if (engine::Text* kills = tmpKillCount.get()) kills->setText("");
}

bool Pop_Victory::IsOpen() const {
    return gameObject()->activeSelf();
}

void Pop_Victory::OpenVictory(const std::string& killCount, std::int32_t stageIndex) {
    GameManager* gm = GameManager::instance;
    // Everything below depends on this claim: when it is refused, nothing is paid, counted or
    // shown.
    if (!gm || !StageResults::BeginPayout(true)) return;
    StageResults::StopBombFlash();
    if (stageIndex >= 1 && stageIndex <= 3)
        GameServicesManager::LogEvent("StageClear" + std::to_string(stageIndex));
    // Replaying an earlier stage must not lower the record: with 5 stored, clearing 3 leaves 5.
    gm->_saveData.clearStageIndex = std::max(gm->_saveData.clearStageIndex, stageIndex);
    StageResults::FreezeStage();
    if (engine::Text* kills = tmpKillCount.get()) kills->setText(killCount);
    StageResults::FillRewardRows(resultElements, StageResults::PayOut(true, stageIndex));
    StageResults::RecordClear(gm->_saveData, stageIndex);
    BattleQuests::AddProgress("clearChapter", 1);
    BattleQuests::AddProgress("killMonter", StageResults::ParseKills(killCount));
    // Saved only after the clear index and the clear record are written, so this save holds both.
    gm->SaveData();
    gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Victory);
    BattleLinks::PlayStageMusic(false);
}

void Pop_Victory::OnClickOk() {
    StageResults::ReturnToMenus();
}

bool Pop_Victory::OnBack() {
    OnClickOk();
    return true;
}
