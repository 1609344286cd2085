/*
 * Rebuilds the damage ranking from the player's _damageDictionary on every opening and writes it
 * into a fixed set of rows. _totalDamage and _index start again from 0 each time, so an open popup
 * keeps the figures from when it was opened until CalcTotalDamage runs again.
 */
#include "Battle/Pop_Statistic.h"

#include <algorithm>
#include <utility>

#include "Battle/Player.h"
#include "Battle/StatisticElement.h"
#include "Game/GameManager.h"
#include "Tables/Lang.h"
#include "engine/core/GameObject.h"

Pop_Statistic* Pop_Statistic::instance = nullptr;

Pop_Statistic::~Pop_Statistic() = default;

void Pop_Statistic::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Pop_Statistic::Init() {
    gameObject()->setActive(false);
    for (const auto& row : StatisticElements)
        if (StatisticElement* r = row.get()) r->Init();
}

void Pop_Statistic::OpenPopStatistic() {
    CalcTotalDamage();
    gameObject()->setActive(true);
}

void Pop_Statistic::ClosePop() {
    gameObject()->setActive(false);
}

void Pop_Statistic::CalcTotalDamage() {
    _index = 0;
    _totalDamage = 0;
    // Every row is reset first, since this ranking may fill fewer rows than the last.
    for (const auto& row : StatisticElements)
        if (StatisticElement* r = row.get()) r->Init();
    Player* hero = GameManager::instance ? GameManager::instance->GetPlayer() : nullptr;
    // Entries are gathered before any row is filled because each row needs the finished total:
    // with 30 and 10 dealt, the first row is given 30 and 40. The stable sort keeps equal amounts
    // in dictionary order.
    std::vector<std::pair<ATTACK_TYPE, double>> entries;
    if (hero)
        for (const auto& [kind, damage] : hero->_damageDictionary) {
            if (kind == ATTACK_TYPE::MEAT || damage <= 0) continue;
            _totalDamage += damage;
            entries.emplace_back(kind, damage);
        }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [kind, damage] : entries) {
        // An entry exists only if hero was found, so hero is not null here. Entries beyond the
        // last row are not shown but still count in the total.
        if (static_cast<std::size_t>(_index) < StatisticElements.size())
            if (StatisticElement* row = StatisticElements[_index].get())
                row->SetInfo(kind, hero->GetLevel(kind), damage, _totalDamage);
        ++_index;
    }
    if (_index == 0 && !StatisticElements.empty())
        if (StatisticElement* row = StatisticElements.front().get())
            row->SetNote(Tables::Lang::Get(kNothingYetTextId));
}

bool Pop_Statistic::OnBack() {
    ClosePop();
    return true;
}
