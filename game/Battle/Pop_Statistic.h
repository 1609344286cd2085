#pragma once
// How much each spirit and skill has dealt this stage, largest first, as shares of a total
// that leaves out the basic shot.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

class StatisticElement;

class Pop_Statistic : public engine::ComponentT<Pop_Statistic>, public engine::IBackHandler {
  public:
    static Pop_Statistic* instance;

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
