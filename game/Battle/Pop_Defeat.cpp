/*
 * Ends a lost stage in one call: OpenDefeatPop freezes time, shows the results, pays out, records
 * survival and kills, and saves. The payout, record and return to the menus go through
 * StageResults. The OK button and back share one way out.
 */
#include "Battle/Pop_Defeat.h"

#include "Battle/BattleLinks.h"
#include "Battle/BattleQuests.h"
#include "Battle/CanvasInGame.h"
#include "Battle/ResultElement.h"
#include "Battle/StageResults.h"
#include "Game/GameManager.h"
#include "Presentation/Sfx.h"
#include "Presentation/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

Pop_Defeat* Pop_Defeat::instance = nullptr;

Pop_Defeat::~Pop_Defeat() = default;

void Pop_Defeat::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Resets only the rows and texts. The popup's own object must be made inactive elsewhere, since
// OpenDefeatPop returns at once while IsOpen is true.
void Pop_Defeat::Init() {
    for (const auto& row : resultElements)
        if (ResultElement* r = row.get()) r->gameObject()->setActive(false);
    if (engine::Text* kills = tmpKillCount.get()) kills->setText("");
    if (engine::Text* time = tmpTime.get()) time->setText("");
}

bool Pop_Defeat::IsOpen() const {
    return gameObject()->activeSelf();
}

void Pop_Defeat::OpenDefeatPop(const std::string& time, const std::string& killCount,
                               std::int32_t stageIndex) {
    GameManager* gm = GameManager::instance;
    // BeginPayout is asked last, so it is not called when there is no game manager or the popup is
    // already up. If it refuses, time and screen stay as they were.
    if (!gm || IsOpen() || !StageResults::BeginPayout(false)) return;
    StageResults::StopBombFlash();
    engine::Time::setTimeScale(0);
    gameObject()->setActive(true);
    SoundManager::PlaySfx(Sfx::Defeat);
    BattleLinks::PlayStageMusic(false);
    if (engine::Text* t = tmpTime.get()) t->setText(time);
    if (engine::Text* kills = tmpKillCount.get()) kills->setText(killCount);
    StageResults::FillRewardRows(resultElements, StageResults::PayOut(false, stageIndex));
    float survived = CanvasInGame::instance ? CanvasInGame::instance->_time : 0;
    StageResults::RecordSurvival(gm->_saveData, stageIndex, survived);
    BattleQuests::AddProgress("killMonter", StageResults::ParseKills(killCount));
    // Saved last, so that the survival record just written into _saveData is included.
    gm->SaveData();
}

void Pop_Defeat::OnClickOk() {
    StageResults::ReturnToMenus();
}

bool Pop_Defeat::OnBack() {
    OnClickOk();
    return true;
}
