/*
 * Fills and shows the level-up popup and keeps it open for a moment. ActivePop locks closing,
 * writes the numbers and activates the object; OnEnable then schedules ChangeClosable, and until
 * that has run DisActivePop does nothing.
 */
#include "Progression/Pop_Account_LevelUp.h"

#include "UI/CanvasMainTop.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"

namespace {
void SetCount(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* t = label.get()) t->setText(engine::formatText("{0}", value));
}
} // namespace

void Pop_Account_LevelUp::OnEnable() {
    // Drops a call still pending from an earlier showing, which would otherwise unlock closing
    // before the new wait is over.
    CancelInvoke("ChangeClosable");
    Invoke("ChangeClosable", kClosableAfter, &Pop_Account_LevelUp::ChangeClosable);
}

void Pop_Account_LevelUp::ActivePop(std::int32_t level, std::int32_t energy, std::int32_t gold,
                                    std::int32_t diamond) {
    isClosable = false;
    SetCount(tmpLevel, level);
    SetCount(tmpEnergyCount, energy);
    SetCount(tmpGoldCount, gold);
    SetCount(tmpDiamondCount, diamond);
    // Shown again while up: the second of grace starts again.
    if (gameObject()->activeSelf()) OnEnable();
    gameObject()->setActive(true);
}

void Pop_Account_LevelUp::ChangeClosable() {
    isClosable = true;
}

bool Pop_Account_LevelUp::IsOpen() const {
    return gameObject()->activeInHierarchy();
}

void Pop_Account_LevelUp::DisActivePop() {
    if (!isClosable) return;
    gameObject()->setActive(false);
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
}

bool Pop_Account_LevelUp::OnBack() {
    if (!IsOpen()) return false;
    // During the wait this closes nothing, yet the press still counts as handled.
    DisActivePop();
    return true;
}
