#include "UI/CanvasMainTop.h"

#include "Game/GameManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "Tables/LevelUp.h"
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

void CanvasMainTop::ShowCount(bool on, const std::string& text) {
    engine::Text* label = tmpCount.get();
    if (!label) return;
    label->gameObject()->setActive(on);
    if (on) label->setText(text);
}

float CanvasMainTop::ExpFill(std::int32_t playerLevel, std::int32_t currentExp) {
    if (!Tables::LevelUp::isLoaded() || playerLevel >= Tables::LevelUp::GetMaxLevel()) return 1;
    const Tables::LevelUpRow* next = Tables::LevelUp::Get(playerLevel + 1);
    if (!next || next->exp <= 0) return 1;
    return float(currentExp) / float(next->exp);
}

void CanvasMainTop::RefreshUI() {
    if (!GameManager::instance) return;
    const GameManager::DATA& data = GameManager::instance->_saveData;
    // The level itself is gained by the account level check; the bar shows how far it is.
    if (engine::Image* fill = fillExp.get()) fill->setFillAmount(ExpFill(data.playerLevel, data.currentExp));
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainBottom* bottom = ui->_canvasMainBottom.get()) bottom->RefreshNoti();
    const Tables::BaseRuleRow* energy = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
    float cap = energy ? energy->value1 : 0.0f;
    Write(tmpLevel, std::to_string(data.playerLevel));
    // Energy above the cap (rewards) is shown as it is: 35/30.
    Write(tmpEnergy, engine::formatText("{0}/{1}", data.energy, cap));
    Write(tmpCoin, engine::formatText("{0}", data.coin));
    Write(tmpDiamond, engine::formatText("{0}", data.diamond));
}

void CanvasMainTop::DelayCall() {
    if (GameManager::instance) GameManager::instance->SaveData();
}
