#pragma once
// Rewarded advertisements and what they pay: a shop entry paid with an advertisement, or a
// re-draw of the level-up choice. This machine has no ad network, so the advertisement is
// a stand-in that behaves like one: it loads for a while, may fail to load, plays for a
// while with the game paused, and pays its reward later, on the main thread.
#include <cstdint>
#include <random>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class AdManager : public engine::ComponentT<AdManager> {
  public:
    // The surviving manager; a reloaded scene's own one destroys itself.
    static AdManager* instance;

    // ---- the stand-in network's behaviour ----
    float loadSeconds = 1.0f;  // real seconds an advertisement takes to load
    float watchSeconds = 2.0f; // real seconds it plays before the reward is earned
    float failureRate = 0.0f;  // share of loads that fail
    std::uint32_t seed = 1;

    bool _rewaededAd = false; // a loaded advertisement stands ready
    engine::RoutineHandle _CorShow;
    std::int32_t _shopIndex = 0; // a Shop row id, or 0 for the level-up re-draw

    AdManager() = default;
    AdManager(const AdManager& other);
    ~AdManager() override;
    void Awake() override;
    void OnDestroy() override;

    void Init();
    void _Reload();
    // Shows an advertisement when one is ready (loading one first when needed) and pays
    // for `ShopIndex` once it has been watched.
    void Show(std::int32_t ShopIndex);
    void Reward(std::int32_t amount);
    bool IsShowing() const;

  private:
    engine::Routine ShowRewardAd();
    engine::Routine LoadAd();

    engine::RoutineHandle _corLoad;
    std::mt19937 _random;
};
