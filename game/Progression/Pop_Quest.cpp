/*
 * Builds the quest rows and answers whether a reward is waiting. Awake registers the instance,
 * builds the rows and hooks questNotice to RefreshForNotice; OnDestroy takes both back. The rows
 * draw themselves, and ActiveQuest refreshes them before the popup appears.
 */
#include "Progression/Pop_Quest.h"

#include "Progression/CanvasStageSelecter.h"
#include "Progression/QuestElement.h"
#include "Tables/Quest.h"
#include "UI/CanvasMainTop.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

Pop_Quest* Pop_Quest::instance = nullptr;

void Pop_Quest::Awake() {
    instance = this;
    Init();
    // Captures no object and goes through instance, so without a popup the answer is false.
    CanvasStageSelecter::questNotice = [] { return instance && instance->RefreshForNotice(); };
}

void Pop_Quest::OnDestroy() {
    // A popup that has been replaced must not clear the pointer and hook of its successor.
    if (instance != this) return;
    instance = nullptr;
    CanvasStageSelecter::questNotice = nullptr;
}

void Pop_Quest::Init() {
    engine::Transform* rows = parent.get();
    // _built is set only once the parent, a template row and the table are all there, so a call
    // that came too early can be repeated.
    if (_built || !rows || rows->childCount() == 0 || !Tables::Quest::isLoaded()) return;
    _built = true;
    engine::GameObject* templ = rows->getChild(0)->gameObject();
    const std::int32_t count = Tables::Quest::GetMaxLevel();
    for (std::int32_t k = 1; k <= count; ++k) {
        engine::GameObject* copy = engine::GameObject::instantiate(*templ, rows);
        copy->setActive(true);
        if (auto* rect = copy->getComponent<engine::RectTransform>()) {
            engine::Vec2 at = rect->anchoredPosition();
            // Quest ids start at 1: quest 1 takes the template's place and quest 3 stands 392
            // below it.
            rect->setAnchoredPosition({at.x, at.y - kRowStep * float(k - 1)});
        }
        auto* element = copy->getComponent<QuestElement>();
        if (!element) continue;
        element->Init(k);
        _questElements.emplace_back(element);
    }
    templ->setActive(false);
}

void Pop_Quest::RefreshRows() {
    for (const engine::Ref<QuestElement>& row : _questElements)
        if (QuestElement* element = row.get()) element->Refresh();
}

void Pop_Quest::ActiveQuest() {
    RefreshRows();
    gameObject()->setActive(true);
}

void Pop_Quest::ClosePop() {
    gameObject()->setActive(false);
}

bool Pop_Quest::RefreshForNotice() {
    // All rows are refreshed first, because the search below stops at the first reward it finds.
    RefreshRows();
    for (const engine::Ref<QuestElement>& row : _questElements)
        if (QuestElement* element = row.get(); element && element->IsRewardEnable()) return true;
    return false;
}

void Pop_Quest::RefreshAfterClaim() {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    // The top bar also redraws the bottom bar's badges.
    if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
    if (CanvasStageSelecter* stage = ui->_canvasStageSelecter.get()) stage->RefreshUI();
}

bool Pop_Quest::OnBack() {
    if (!gameObject()->activeSelf()) return false;
    ClosePop();
    return true;
}
