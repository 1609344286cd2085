/*
 * Draws the patrol popup from the save data and the clock, and pays out what has gathered.
 * OpenPatrol builds the slots through Init, then starts a routine that calls Refresh every second
 * until the popup is disabled. OnClcikReceive lets PatrolReward::Receive work on the save data
 * and, when something was paid, saves, refreshes the top bar and lists the payout. No running
 * total is kept here: each Refresh works the amounts out anew from the elapsed seconds.
 */
#include "Progression/Pop_Patrol.h"

#include <map>

#include "Game/GameManager.h"
#include "Presentation/AtlasManager.h"
#include "Progression/PatrolItemElement.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/UIManager.h"
#include "Utils/TimeTools.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) t->setText(text);
}

std::string PerHour(float rate) {
    return engine::formatText("{0} / {1}", rate, Tables::Lang::Get(LangId::HOUR));
}

} // namespace

void Pop_Patrol::Init() {
    if (_built) return;
    // Set before anything is checked, so the labels and the slot parent must be in place at the
    // first call; later calls return at once.
    _built = true;
    const PatrolReward::Rates rates = PatrolReward::TableRates();
    SetText(tmpCoinPerHour, PerHour(rates.goldPerHour));
    SetText(tmpRunePerHour, PerHour(rates.scrollsPerHour));
    // Seconds to hours: a limit of 28800 is shown as 8.
    SetText(tmpMaxTime, engine::formatText(Tables::Lang::Get(LangId::PATROL_MAX_TIME), float(rates.maxSeconds / 3600)));
    engine::Transform* slots = itemElementsParent.get();
    if (!slots || slots->childCount() == 0) return;
    engine::GameObject* templ = slots->getChild(0)->gameObject();
    for (int i = 0; i < kSlotCount; ++i) {
        engine::GameObject* copy = engine::GameObject::instantiate(*templ, slots);
        if (auto* rect = copy->getComponent<engine::RectTransform>()) {
            engine::Vec2 at = rect->anchoredPosition();
            // Offsets count from the template's own place: copy 0 lies exactly on it, copy 1
            // stands 230 to the right and copy 9 stands 2070. The template has to be hidden
            // afterwards, or it would overlap copy 0.
            rect->setAnchoredPosition({at.x + kSlotStep * float(i), at.y});
        }
        copy->setActive(false);
        // Added even when the component is missing, so that list index and slot number stay equal;
        // Refresh skips the empty ones.
        _patrolElements.emplace_back(copy->getComponent<PatrolItemElement>());
    }
    templ->setActive(false);
}

void Pop_Patrol::OpenPatrol() {
    Init();
    gameObject()->setActive(true);
    Refresh();
    // Opening a popup that is already open replaces its timer, so two routines never redraw side
    // by side.
    if (_CorTimer) StopCoroutine(_CorTimer);
    _CorTimer = StartCoroutine(CorTimer());
}

void Pop_Patrol::ClosePop() {
    gameObject()->setActive(false);
}

void Pop_Patrol::OnDisable() {
    if (_CorTimer) StopCoroutine(_CorTimer);
    _CorTimer = {};
}

bool Pop_Patrol::OnBack() {
    if (!gameObject()->activeSelf()) return false;
    ClosePop();
    return true;
}

void Pop_Patrol::Refresh() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const PatrolReward::Rates rates = PatrolReward::TableRates();
    const double seconds = PatrolReward::PatrolSeconds(gm->_saveData, GameManager::UtcNow(), rates);
    _timeSpan = engine::TimeSpan::fromSeconds(seconds);
    // The label drops the fraction of a second, while the amounts below are worked out from the
    // full value.
    SetText(tmpTime, TimeTools::MakeTimeText(std::int64_t(seconds), 3));
    const PatrolReward::Amounts amounts = PatrolReward::AmountsFor(seconds, rates);
    const std::int32_t shown[] = {amounts.gold, amounts.scrolls};
    for (std::size_t i = 0; i < _patrolElements.size(); ++i) {
        PatrolItemElement* slot = _patrolElements[i].get();
        if (!slot) continue;
        // Only the first two slots have an entry in shown; the test also keeps the index inside
        // that array.
        slot->gameObject()->setActive(i < 2);
        if (i < 2) slot->UpdateData(i == 0, shown[i]);
    }
    if (engine::Button* button = btnReceive.get()) button->setInteractable(amounts.any());
}

// Redraws from the clock every second, so a patrol watched never drifts from the one paid.
engine::Routine Pop_Patrol::CorTimer() {
    for (;;) {
        Refresh();
        co_await _oneSecondDelay;
    }
}

void Pop_Patrol::OnClcikReceive() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    // Paid from the clock at the press, not from the numbers on screen, which may be up to a
    // second old.
    const PatrolReward::Payout payout =
        PatrolReward::Receive(gm->_saveData, GameManager::UtcNow(), PatrolReward::TableRates());
    Refresh();
    if (!payout.amounts.any()) return;
    gm->SaveData();
    if (UIManager* ui = UIManager::instance)
        if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
    ShowPayout(payout);
}

// What the patrol brought, as reward rows: the gold, then the scrolls by element.
void Pop_Patrol::ShowPayout(const PatrolReward::Payout& payout) {
    CanvasPopup* popup = CanvasPopup::Get();
    if (!popup) return;
    std::vector<Constant::ITEM_INFO> rows;
    // A payout of scrolls alone gets no coin row.
    if (payout.amounts.gold > 0) rows.push_back({"9Slice_Round_Yellow_HilightedOnly", "Coin", payout.amounts.gold});
    std::map<ATTACK_TYPE, std::int32_t> scrolls;
    // The map merges equal elements and sorts them by enum value: three scrolls of kinds A, B and
    // A become one row of two A and one row of one B.
    for (ATTACK_TYPE kind : payout.scrollKinds)
        ++scrolls[kind];
    for (const auto& [kind, count] : scrolls)
        rows.push_back({"RuneIcon_Frame_0", AtlasManager::SkillIconName(kind, false), count});
    popup->OpenMessageBox(Tables::Lang::Get(LangId::PATROL), "", "", Tables::Lang::Get(LangId::OK), nullptr, nullptr,
                          &rows, true);
}
