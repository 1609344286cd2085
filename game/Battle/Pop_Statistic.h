#pragma once
// How much each kind has dealt this stage (the basic shot, the spirits and the skills, and
// what the healing healed and the shield took), largest first, as shares of the whole; a
// line says so while nothing has been dealt yet.
#include <cstdint>
#include <vector>

#include "Tables/LangId.h"
#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class StatisticElement;

class Pop_Statistic : public engine::ComponentT<Pop_Statistic>, public engine::IBackHandler {
  public:
    static Pop_Statistic* instance;
    static constexpr std::int32_t kBasicShotTextId = LangId::BASIC_ATTACK;
    static constexpr std::int32_t kNothingYetTextId = LangId::NO_DAMAGE_YET;

    std::vector<engine::Ref<StatisticElement>> StatisticElements;
    double _totalDamage = 0;
    std::int32_t _index = 0;

    Pop_Statistic() = default;
    Pop_Statistic(const Pop_Statistic& other) : ComponentT<Pop_Statistic>(other) {}
    ~Pop_Statistic() override;
    void Awake() override { instance = this; }
    void OnDestroy() override;

    void Init();
    void OpenPopStatistic();
    void ClosePop();
    bool OnBack() override;
    void CalcTotalDamage();
};
