/*
 * Pages through the stage table with one index, `_currentStageIndex`, and redraws the page from it
 * after each move. Pages 1 to StageCount() show stages; the one after is a placeholder that cannot
 * be started. A press on start passes the checks in OnClickStageStart, then BeginStage covers the
 * screen and SpendAndStart charges the energy, saves and passes the stage to the game manager.
 * Progress, energy and best times come from the game manager's save record.
 */
#include "Progression/CanvasStageSelecter.h"

#include <algorithm>
#include <type_traits>

#include "Battle/BattleQuests.h"
#include "Battle/HordeWaves.h"
#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Presentation/BattleField.h"
#include "Progression/InventoryManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Stage.h"
#include "UI/CanvasPopup.h"
#include "UI/Canvas_Transition.h"
#include "UI/UIManager.h"
#include "Utils/TimeTools.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

std::function<bool()> CanvasStageSelecter::questNotice;

namespace {

constexpr engine::Color kGreyed{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text = std::move(text);
}

void SetColor(const engine::Ref<engine::Text>& label, engine::Color color) {
    if (engine::Text* t = label.get()) t->color = color;
}

// A game object is switched directly, a component through the object that holds it; the choice is
// made at compile time. An empty reference is skipped.
template <class T> void SetShown(const engine::Ref<T>& ref, bool shown) {
    T* target = ref.get();
    if (!target) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        target->setActive(shown);
    else
        target->gameObject()->setActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.get()) b->setInteractable(on);
}

const engine::Sprite* BackgroundSprite(std::string_view name) {
    return AtlasManager::instance ? AtlasManager::instance->GetSprite(Constant::ATLAS_BACKGROUND, name)
                                  : nullptr;
}

// Expects the language id from the stage row's difficulty column. Whatever is neither easy nor
// normal gets the hard colour, including the 0 used for a missing row.
engine::Color DifficultyColor(std::int32_t textId) {
    if (textId == LangId::DIFFICULTY_EASY) return Constant::COLOR_EASY;
    if (textId == LangId::DIFFICULTY_NORMAL) return Constant::COLOR_NORMAL;
    return Constant::COLOR_HARD;
}

} // namespace

// An unloaded table counts as 0 stages, which makes page 1 the under-construction page.
std::int32_t CanvasStageSelecter::StageCount() {
    return Tables::Stage::isLoaded() ? std::int32_t(Tables::Stage::Db().data.size()) : 0;
}

float CanvasStageSelecter::EnergyPrice() {
    const Tables::BaseRuleRow* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
    return rule ? rule->value3 : 0.0f;
}

void CanvasStageSelecter::Init() {
    GameManager* gm = GameManager::instance;
    // With 10 stages, 3 cleared opens page 4, 10 cleared opens page 11 (under construction), and
    // 15 cleared is also held to page 11. Without a game manager it opens page 1.
    const std::int32_t cleared = gm ? gm->_saveData.clearStageIndex : 0;
    // A record from a longer table (or a broken one) still opens on a page that exists.
    _currentStageIndex = cleared <= 0 ? 1 : std::min(cleared + 1, StageCount() + 1);
    RefreshUI();
    SetText(tmpEnergyCostCount, engine::formatText("x {0}", EnergyPrice()));
}

// Must run after every change of `_currentStageIndex`: it also sets the arrow buttons, which are
// what keep the index in range.
void CanvasStageSelecter::RefreshUI() {
    ShowNotice();
    ShowSurvivalTime();
    const std::int32_t n = _currentStageIndex;
    SetInteractable(btnLeft, n >= 2);
    SetInteractable(btnRight, n < StageCount() + 1);
    // The placeholder page has no table row, so it returns before the lookups below. Each branch
    // sets the start look and the chapter labels itself, so nothing of them lingers from the
    // previous page.
    if (IsUnderConstruction()) {
        ShowUnderConstruction();
        return;
    }
    ShowChapterAndDifficulty();
    ShowLock();
    ShowPictures();
    SetText(tmpTitle, Tables::Lang::Get(Tables::Stage::GetStageNameId(n)));
    SetText(tmpContent, Tables::Lang::Get(Tables::Stage::GetStageContentId(n)));
}

void CanvasStageSelecter::ShowNotice() {
    SetShown(notice, questNotice && questNotice());
}

// Both parts are hidden first and come back only for a stage with a time above zero, so paging
// from a played stage to an unplayed one leaves no old time behind.
void CanvasStageSelecter::ShowSurvivalTime() {
    SetShown(longestSurvivalTextObj, false);
    SetShown(tmpSurvivalTime, false);
    GameManager* gm = GameManager::instance;
    // A horde stage reads the single horde record; the others look up their own entry by stage
    // number, null when there is none.
    const float* best = !gm ? nullptr
                        : HordeWaves::IsHorde(_currentStageIndex)
                            ? &gm->_saveData.hordeBestTime
                            : gm->_saveData.stageSurvivalTime.find(_currentStageIndex);
    if (!best || *best == 0) return;
    SetShown(longestSurvivalTextObj, true);
    SetShown(tmpSurvivalTime, true);
    SetText(tmpSurvivalTime, TimeTools::MakeTimeText(std::int64_t(*best), 0));
}

void CanvasStageSelecter::SetStartLook(bool startable) {
    SetInteractable(btnStart, startable);
    const engine::Color look = startable ? kWhite : kGreyed;
    SetColor(tmpEnergyCostCount, look);
    SetColor(tmpStart, look);
    if (engine::UIEffect* effect = energyIconEffect.get()) effect->setGrayscale(!startable);
}

// The tiling behind the menu is not touched here, so it keeps the field of the stage shown before.
void CanvasStageSelecter::ShowUnderConstruction() {
    if (engine::Image* image = stageImage.get()) image->setSprite(BackgroundSprite(kUnderConstruction));
    SetText(tmpTitle, Tables::Lang::Get(LangId::COMING_SOON_TITLE));
    SetText(tmpContent, Tables::Lang::Get(LangId::COMING_SOON_TEXT));
    SetStartLook(false);
    SetShown(tmpChapter, false);
    SetShown(tmpDifficultly, false);
}

void CanvasStageSelecter::ShowChapterAndDifficulty() {
    SetShown(tmpChapter, true);
    SetShown(tmpDifficultly, true);
    const Tables::Stage::Data* row = Tables::Stage::Get(_currentStageIndex);
    const std::int32_t chapter = row ? row->chapter : 0;
    const std::int32_t difficulty = row ? row->difficultly : 0;
    SetText(tmpChapter, engine::formatText("{0} #{1}", Tables::Lang::Get(LangId::CHAPTER), chapter));
    SetText(tmpDifficultly, Tables::Lang::Get(difficulty));
    SetColor(tmpDifficultly, DifficultyColor(difficulty));
}

// The stage after the last cleared one is open: with 3 cleared, pages 1 to 4 can be started and
// page 5 is greyed.
void CanvasStageSelecter::ShowLock() {
    GameManager* gm = GameManager::instance;
    const std::int32_t cleared = gm ? gm->_saveData.clearStageIndex : 0;
    SetStartLook(cleared + 1 >= _currentStageIndex);
}

void CanvasStageSelecter::ShowPictures() {
    const std::int32_t n = _currentStageIndex;
    if (engine::Image* image = stageImage.get())
        image->setSprite(BackgroundSprite(Tables::Stage::GetStageSelectBG(n)));
    // The menu behind the tabs tiles the field of the shown stage.
    UIManager* ui = UIManager::instance;
    if (engine::Material* tiling = ui ? ui->_tilingBGMaterial.get() : nullptr) {
        const std::string field = Tables::Stage::GetStageBG(n);
        auto found = _tilingTextures.find(field);
        // A failed load is stored too, as a null texture: it is not tried again by this tab, and
        // the menu keeps its current tiling.
        if (found == _tilingTextures.end())
            found = _tilingTextures.emplace(field, BattleField::LoadFieldTexture(field)).first;
        if (found->second) tiling->setTexture("_MainTex", found->second);
    }
    // The battlefield's background is switched off and on so that it redraws.
    GameManager* gm = GameManager::instance;
    if (engine::Image* back = gm ? gm->backGround.get() : nullptr) {
        back->gameObject()->setActive(false);
        back->gameObject()->setActive(true);
    }
}

// No range check here: RefreshUI disables the left button on page 1 and the right one on the last
// page.
void CanvasStageSelecter::OnClickLeft() {
    --_currentStageIndex;
    RefreshUI();
}

void CanvasStageSelecter::OnClickRight() {
    ++_currentStageIndex;
    RefreshUI();
}

void CanvasStageSelecter::OpenRefusal(std::int32_t textId) {
    if (CanvasPopup* popup = CanvasPopup::Get())
        popup->OpenMessageBox(Tables::Lang::Get(LangId::NOTICE), Tables::Lang::Get(textId), "",
                              Tables::Lang::Get(LangId::OK), nullptr, nullptr, nullptr, true);
}

// The start button is interactable only on open stages; the press itself does not test the
// lock.
void CanvasStageSelecter::OnClickStageStart() {
    // The order matters: quest progress and the clearing of old rewards come before the checks, so
    // they happen even when the start is refused.
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Every press counts as entering a chapter, a refused one too.
    BattleQuests::AddProgress(kQuestType, 1);
    gm->_RewardScrollList.clear();
    // Gold picked up in a stage that was left is not paid; the manager outlives the reload
    // and would otherwise pay it with the next stage's result.
    gm->_rewardGold = 0;
    InventoryManager* inventory = InventoryManager::instance;
    if (inventory) inventory->_RewardEquipList.clear();
    if (IsUnderConstruction()) return;
    // Energy equal to the price is enough.
    if (EnergyPrice() > float(gm->_saveData.energy)) {
        OpenRefusal(LangId::NOT_ENOUGH_ENERGY);
        return;
    }
    // Without an inventory manager the bag counts as empty and passes.
    const std::size_t bag = inventory ? inventory->GetInventory().size() : 0;
    // Exactly 10 free places is refused, 11 is accepted. The sum is made in 64 bits.
    if (std::int64_t(bag) + kBagReserve >= Constant::MAX_INVENTORY) {
        OpenRefusal(LangId::BAG_ALMOST_FULL);
        return;
    }
    BeginStage(_currentStageIndex);
}

// Energy is taken only once the screen is covered, so a start that never gets there costs
// nothing.
void CanvasStageSelecter::BeginStage(std::int32_t stage) {
    // The callback may run later, so it holds the tab by reference handle and does nothing if the
    // tab is gone by then. The stage number is copied, so later paging cannot change which stage
    // starts.
    engine::Ref<CanvasStageSelecter> self(this);
    auto covered = [self, stage] {
        if (CanvasStageSelecter* tab = self.get()) tab->SpendAndStart(stage);
    };
    // Not tested for null, because the caller has already done so; a new caller must do the same.
    GameManager* gm = GameManager::instance;
    // Without a transition canvas the callback runs at once, so the stage still starts, just
    // without the cover.
    if (Canvas_Transition* cover = gm->canvas_Transition.get())
        cover->PlayerAnimationStart(covered);
    else
        covered();
}

// Looks the manager up again, since time may have passed since the press.
void CanvasStageSelecter::SpendAndStart(std::int32_t stage) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    GameManager::DATA& data = gm->_saveData;
    const std::int32_t price = std::int32_t(EnergyPrice());
    data.energy -= price;
    // Energy spent is account experience.
    data.currentExp += price;
    data.lastAccessTime = GameManager::UtcNow();
    // Saved after energy, experience and access time have all changed, so the record holds the
    // charge and its experience together.
    gm->SaveData();
    gm->StopCheckEnergyTimer();
    // Boss drops take their chapter from the stage being played.
    if (InventoryManager* inventory = InventoryManager::instance)
        inventory->selectedStage = [stage] { return stage; };
    if (UIManager* ui = UIManager::instance) ui->StartStage();
    // Finds the manager when it runs instead of capturing the pointer, which could be stale by
    // then.
    auto start = [stage] {
        if (GameManager* manager = GameManager::instance) manager->StartStage(stage);
    };
    if (Canvas_Transition* cover = gm->canvas_Transition.get())
        cover->PlayAnimationEnd(start);
    else
        start();
}
