#include "UI/CanvasMainTop.h"

#include "Game/GameManager.h"
#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "engine/text/Format.h"

void CanvasMainTop::Init() {
    tmpCount.active = false;
    RefreshUI();
}

void CanvasMainTop::RefreshUI() {
    if (!GameManager::instance) return;
    const GameManager::DATA& data = GameManager::instance->_saveData;
    const Tables::BaseRuleRow* energy = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY);
    float cap = energy ? energy->value1 : 0.0f;
    tmpLevel.text = std::to_string(data.playerLevel);
    // Energy above the cap (rewards) is shown as it is: 35/30.
    tmpEnergy.text = engine::formatText("{0}/{1}", data.energy, cap);
    tmpCoin.text = engine::formatText("{0}", data.coin);
    tmpDiamond.text = engine::formatText("{0}", data.diamond);
}
