/*
 * Builds a stage's screens from their layouts and fills the battle's hooks with functions that
 * open them. Those functions hold no popup: each looks its target up when it is called, so a popup
 * may be built after Connect, and a call without one does nothing. The hooks object must exist
 * beforehand, because Connect returns without wiring anything when there is none.
 */
#include "Scenes/StagePopupsBuilder.h"

#include <string>

#include "Battle/CanvasInGame.h"
#include "Battle/BattleHooks.h"
#include "Battle/BattleLinks.h"
#include "Battle/Exp.h"
#include "Battle/Item_Bomb.h"
#include "Battle/Player.h"
#include "Battle/PopBossExp.h"
#include "Battle/Pop_Defeat.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Statistic.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/Pop_Victory.h"
#include "Battle/Pop_pause.h"
#include "Battle/Spawner.h"
#include "Services/AdManager.h"
#include "UI/CanvasPopup.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

void StagePopupsBuilder::Connect() {
    BattleHooks* hooks = BattleHooks::Current();
    if (!hooks) return;
    hooks->openLevelUp = [] {
        if (Pop_LevelUp::instance) Pop_LevelUp::instance->ActivePopup();
    };
    hooks->openDefeat = [](const std::string& time, const std::string& kills, std::int32_t stage) {
        if (Pop_Defeat::instance) Pop_Defeat::instance->OpenDefeatPop(time, kills, stage);
    };
    hooks->openVictory = [](const std::string& kills, std::int32_t stage) {
        if (Pop_Victory::instance) Pop_Victory::instance->OpenVictory(kills, stage);
    };
    hooks->openBossExp = [] {
        if (PopBossExp::instance) PopBossExp::instance->OpenBossExp();
    };
    hooks->openMessageBox = [](const std::string& title, const std::string& content,
                               const std::string& negative, const std::string& positive,
                               BattleHooks::Action onNegative, BattleHooks::Action onPositive) {
        // Both actions arrive by value and are moved on to the message box. Without a popup canvas
        // they are dropped and neither one runs.
        if (CanvasPopup* popup = CanvasPopup::Get())
            popup->OpenMessageBox(title, content, negative, positive, std::move(onNegative),
                                  std::move(onPositive), nullptr, false);
    };
    hooks->bombEffect = [] {
        if (CanvasPopup* popup = CanvasPopup::Get()) popup->BombEffect();
    };
}

void StagePopupsBuilder::Build() {
    // In the order of their canvases; popups of one order draw in the order built.
    engine::Layouts::build("CanvasInGame");
    engine::Layouts::build("Pop_pause");
    // The surviving manager of an earlier scene stays; this one then leaves at once.
    engine::GameObject::create("AdManager")->addComponent<AdManager>();
    engine::Layouts::build("Pop_LevelUp");
    engine::Layouts::build("Pop_Unlock");
    engine::Layouts::build("PopBossExp");
    engine::Layouts::build("Pop_Victory");
    engine::Layouts::build("Pop_Defeat");
    engine::Layouts::build("Pop_Statistic");
    // Comes last, but does not depend on the builds above, as the hooks find their popups only
    // when called.
    Connect();
}

