/*
 * Places the bottom tabs in a row from their current widths, switches three badges from the state
 * of other managers, and hands button presses to the UI manager. The layout is redone every frame
 * in LateUpdate. Badges are not polled: they change when RefreshNoti runs, through the callback
 * that Awake leaves in the inventory manager or by a direct call, as the top bar does when it
 * redraws.
 */
#include "UI/CanvasMainBottom.h"

#include "Progression/InventoryManager.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/CanvasStatUpgrade.h"
#include "UI/UIManager.h"
#include "engine/ui/RectTransform.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& badge, bool on) {
    if (engine::GameObject* go = badge.get()) go->setActive(on);
}
} // namespace

void CanvasMainBottom::Awake() {
    if (InventoryManager* inventory = InventoryManager::instance) {
        engine::Ref<CanvasMainBottom> self(this);
        // The callback outlives this call, so it holds a Ref and tests it before use. OnDestroy
        // empties the slot again.
        inventory->refreshMenuBadges = [self] {
            if (self) self->RefreshNoti();
        };
    }
    ArrangeTabs();
}

void CanvasMainBottom::OnDestroy() {
    if (InventoryManager* inventory = InventoryManager::instance) inventory->refreshMenuBadges = nullptr;
}

void CanvasMainBottom::LateUpdate() {
    ArrangeTabs();
}

void CanvasMainBottom::ArrangeTabs() {
    float total = 0;
    for (const auto& tab : tabButtons)
        if (const engine::RectTransform* rt = tab.get()) total += rt->sizeDelta().x;
    // Anchored at the bar's bottom centre: the row starts half its width to the left.
    float x = -total / 2;
    // Widths 100, 100, 200, 100, 100 give a total of 600 and a start at -300; the third tab's left
    // edge is then -100, and with a pivot of 0.5 it is placed at 0.
    for (const auto& tab : tabButtons) {
        engine::RectTransform* rt = tab.get();
        if (!rt) continue;
        float width = rt->sizeDelta().x;
        rt->setAnchoredPosition({x + width * rt->pivot().x, rt->anchoredPosition().y});
        x += width;
    }
}

// A missing manager or canvas turns its badge off instead of leaving the last state standing.
void CanvasMainBottom::RefreshNoti() {
    InventoryManager* inventory = InventoryManager::instance;
    Show(equipmentNoti, inventory && !inventory->_RewardEquipList.empty());
    UIManager* ui = UIManager::instance;
    CanvasStatUpgrade* stat = ui ? ui->_canvasStatUpgrade.get() : nullptr;
    CanvasSkillUpgrade* skill = ui ? ui->_canvasSkillUpgrade.get() : nullptr;
    Show(statUpgradeNoti, stat && stat->CheckMaxLevel());
    Show(skillUPgradeNoti, skill && skill->IsUpgradeEnable());
}

void CanvasMainBottom::OnClickStage() {
    if (UIManager* ui = UIManager::instance) ui->OnClickStage();
}

void CanvasMainBottom::OnClickEquipment() {
    // The new pieces are seen once the tab is opened: it marks them as it opens, and the
    // list is emptied right after (the roulette may refuse the tab: then nothing is seen).
    UIManager* ui = UIManager::instance;
    if (ui) ui->OnClickEquipment();
    // Tested after the handler has run, since only then does the selection tell whether the tab
    // opened. Without a UI manager there is no selection to test, and the list is emptied anyway.
    if (ui && ui->selected() != UIManager::SELECT::INVENTORY) return;
    if (InventoryManager* inventory = InventoryManager::instance) inventory->_RewardEquipList.clear();
    Show(equipmentNoti, false);
}

void CanvasMainBottom::OnClickShop() {
    if (UIManager* ui = UIManager::instance) ui->OnClickShop();
}

void CanvasMainBottom::OnClickStatUpgrade() {
    if (UIManager* ui = UIManager::instance) ui->OnClickStatUpgrade();
}

void CanvasMainBottom::OnClickSkillUpgrade() {
    if (UIManager* ui = UIManager::instance) ui->OnClickSkillUpgrade();
}
