/*
 * Runs the roulette that raises permanent stats, and keeps the tiles, the price and the button in
 * step with the save. A press is checked in OnClickLevelUp, which raises isRulet and starts
 * CorRulet; that routine moves the highlight, draws a stat, buys the level and hands over to
 * Finish for the repaint, the save and the hero. isRulet allows one spin at a time, so each way
 * out of the routine has to lower it. _index and _timer belong to the running spin.
 */
#include "UI/CanvasStatUpgrade.h"

#include <string>

#include "Battle/Player.h"
#include "Game/GameManager.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/StatUpgrageElement.h"
#include "UI/UIManager.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

constexpr engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

void SetColor(const engine::Ref<engine::Text>& label, engine::Color color) {
    if (engine::Text* t = label.get()) t->color = color;
}

GameManager::DATA* Save() {
    return GameManager::instance ? &GameManager::instance->_saveData : nullptr;
}

// Wraps after the last tile: with nine tiles, 7 gives 8 and 8 gives 0.
std::int32_t Next(std::int32_t index) {
    return (index + 1) % StatRoulette::kTiles;
}

} // namespace

void CanvasStatUpgrade::Init() {
    // A flag left raised would make the button ignore every press.
    isRulet = false;
    RefreshTiles();
    CheckMaxLevel();
    // A level the tables do not know stays in the record; it only counts for nothing here.
    if (const GameManager::DATA* save = Save())
        for (std::int32_t id : StatRoulette::UnknownIds(*save))
            engine::Log::warning("Stat level " + std::to_string(id) + " names no StatUpgrade row; left out");
}

void CanvasStatUpgrade::RefreshUI() {
    CheckMaxLevel();
    RefreshTiles();
}

void CanvasStatUpgrade::RefreshTiles() {
    for (std::int32_t i = 0; i < StatRoulette::kTiles; ++i)
        if (StatUpgrageElement* tile = elements[std::size_t(i)].get()) {
            // Places count from 0 and table ids from 1, so place 0 shows row 1. The index is set
            // before the refresh, so that the tile has its row when it repaints.
            tile->SetIndex(i + 1);
            tile->Refresh();
        }
}

bool CanvasStatUpgrade::CheckMaxLevel() {
    const GameManager::DATA* save = Save();
    // Without a save the label and the button stay as they are, and the answer is that nothing can
    // be bought.
    if (!save) return false;
    _level = StatRoulette::TotalLevel(*save);
    const bool maxed = StatRoulette::AllMaxed(*save);
    const bool buyable = StatRoulette::CanBuy(*save);
    if (maxed)
        SetText(tmpCost, Tables::Lang::Get(LangId::ALL_MAXED));
    else
        SetText(tmpCost, engine::formatText("{0}", StatRoulette::Price(*save)));
    // Short of gold the button stays pressable (greyed), so that the press can say why.
    if (engine::Button* button = btnLevelUp.get()) button->setInteractable(!maxed);
    ShowLook(buyable);
    return buyable;
}

void CanvasStatUpgrade::ShowLook(bool buyable) {
    if (engine::UIEffect* effect = coinUieffect.get()) effect->setGrayscale(!buyable);
    SetColor(tmpCost, buyable ? kWhite : kGreyed);
    SetColor(tmpLevelUp, buyable ? kWhite : kGreyed);
}

void CanvasStatUpgrade::OnClickLevelUp() {
    if (isRulet) return;
    const GameManager::DATA* save = Save();
    // With every stat at its top the press ends without a message; only missing gold is explained.
    if (!save || StatRoulette::AllMaxed(*save)) return;
    if (!StatRoulette::CanBuy(*save)) {
        OpenNotEnoughGold();
        return;
    }
    // Raised before the routine starts, so that a second press cannot begin another spin.
    isRulet = true;
    engine::Routines::start(CorRulet());
}

void CanvasStatUpgrade::OpenNotEnoughGold() {
    using Tables::Lang;
    if (CanvasPopup* popup = CanvasPopup::Get())
        popup->OpenMessageBox(Lang::Get(LangId::NOTICE), Lang::Get(LangId::NOT_ENOUGH_GOLD), "",
                              Lang::Get(LangId::OK), nullptr, nullptr, nullptr, true);
}

// The gold is taken together with the level, when the highlight stops: a save made during
// the spin (the energy clock saves) holds neither.
engine::Routine CanvasStatUpgrade::CorRulet() {
    _index = 0;
    _timer = 0;
    while (_timer <= kFastPhaseSeconds) {
        // Adds one frame's time per step, not the 0.1 seconds waited. At 0.02 seconds a frame the
        // sum passes 0.25 on the 13th step, so the phase lasts about 1.3 seconds on the clock.
        _timer += engine::Time::deltaTime();
        if (StatUpgrageElement* tile = elements[std::size_t(_index)].get())
            tile->ActiveSelect(kFastStepSeconds);
        _index = Next(_index);
        co_await engine::WaitForSeconds(kFastStepSeconds);
    }
    // The save is looked up again after the waits. A missing save and a draw without a result both
    // come out as a negative number, which ends the spin with nothing paid.
    const GameManager::DATA* save = Save();
    const std::int32_t result = save ? StatRoulette::Draw(*save) : -1;
    if (result < 0) {
        isRulet = false;
        co_return;
    }
    // Goes on from where the fast phase stopped: from tile 4 to a result of 2, it lights 4 to 8,
    // then 0 and 1, and leaves 2 for the win. The result must be a valid tile index, or the loop
    // would not end.
    while (_index != result) {
        if (StatUpgrageElement* tile = elements[std::size_t(_index)].get())
            tile->ActiveSelect(kSlowStepSeconds);
        _index = Next(_index);
        co_await engine::WaitForSeconds(kSlowStepSeconds);
    }
    StatUpgrageElement* winner = elements[std::size_t(_index)].get();
    if (winner) winner->ActiveSelect(kWinSeconds);
    GameManager::DATA* record = Save();
    // Gold may have changed during the spin, so the purchase can still fail here. The tile is lit
    // all the same, but only a level really bought plays its level-up.
    const bool bought = record && StatRoulette::Buy(*record, result);
    if (bought && winner) winner->LevelUp();
    co_await engine::WaitForSeconds(kWinSeconds);
    Finish(result);
    co_await engine::WaitForFrame();
}

void CanvasStatUpgrade::Finish(std::int32_t won) {
    // Only the drawn stat can have changed, so the other tiles are not repainted.
    if (StatUpgrageElement* tile = elements[std::size_t(won)].get()) tile->Refresh();
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
    // The purchase has changed both the gold and the level total, so the price and the button's
    // look are worked out anew.
    CheckMaxLevel();
    // Lowered before the manager is tested, so that the early return below cannot leave the button
    // dead.
    isRulet = false;
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    gm->SaveData();
    if (Player* hero = gm->GetPlayer()) hero->EquipApply();
}
