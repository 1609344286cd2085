/*
 * Shows the account's level, energy, coins and diamonds from the save data, and uses the same
 * redraw to look for an account level-up. RefreshUI runs the check first and writes the labels
 * afterwards. A gained level goes to the popup at once and to the save a moment later, through
 * DelayCall.
 */
#include "UI/CanvasMainTop.h"

#include "Game/GameManager.h"
#include "Progression/AccountLevel.h"
#include "Progression/Pop_Account_LevelUp.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "UI/CanvasMainBottom.h"
#include "UI/UIManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}
} // namespace

void CanvasMainTop::Init() {
    ShowCount(false);
    RefreshUI();
}

// The text counts only when showing; hiding leaves the old text in the label.
void CanvasMainTop::ShowCount(bool on, const std::string& text) {
    engine::Text* label = tmpCount.get();
    if (!label) return;
    label->gameObject()->setActive(on);
    if (on) label->setText(text);
}

void CanvasMainTop::RefreshUI() {
    // CheckAccountLevel uses the game manager without testing it, so this return guards that call
    // too.
    if (!GameManager::instance) return;
    const GameManager::DATA& data = GameManager::instance->_saveData;
    // The check may change the save data. The labels below read the same object through a
    // reference, so they show the values after a level-up.
    if (engine::Image* fill = fillExp.get()) fill->setFillAmount(CheckAccountLevel());
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainBottom* bottom = ui->_canvasMainBottom.get()) bottom->RefreshNoti();
    // Without an ENERGY row the cap counts as 0 and the label is still written.
    const Tables::BaseRuleRow* energy = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
    float cap = energy ? energy->value1 : 0.0f;
    Write(tmpLevel, std::to_string(data.playerLevel));
    // Energy above the cap (rewards) is shown as it is: 35/30.
    Write(tmpEnergy, engine::formatText("{0}/{1}", data.energy, cap));
    Write(tmpCoin, engine::formatText("{0}", data.coin));
    Write(tmpDiamond, engine::formatText("{0}", data.diamond));
}

// At most one level per check: the popup announces it, and closing it checks again.
float CanvasMainTop::CheckAccountLevel() {
    GameManager::DATA& data = GameManager::instance->_saveData;
    UIManager* ui = UIManager::instance;
    Pop_Account_LevelUp* popup = ui ? ui->_popAccountLevelUp.get() : nullptr;
    // Levels are gained on the menus only, and not while the last one is being announced.
    const bool mayGain = popup && !popup->IsOpen() && gameObject()->activeInHierarchy();
    AccountLevel::Result result = AccountLevel::Check(data, mayGain);
    if (result.gained) {
        const AccountLevel::Gain& g = *result.gained;
        // The popup is used without a null test: this relies on Check reporting a gain only when
        // mayGain is true, and mayGain already requires a popup.
        popup->ActivePop(g.level, g.energy, g.gold, g.diamond);
        Invoke("DelayCall", kSaveAfterLevelUp, &CanvasMainTop::DelayCall);
    }
    return result.fill;
}

void CanvasMainTop::DelayCall() {
    // Tested again because this runs later, when the manager may be gone.
    if (GameManager::instance) GameManager::instance->SaveData();
}
