#pragma once
// Rewarded advertisements and what they pay: a shop entry paid with an advertisement, or a
// re-draw of the level-up choice. This machine has no ad network, so the advertisement is
// a stand-in that behaves like one: it loads for a while, may fail to load (and is asked
// again), and then plays our own full-screen advertisement (Pop_HouseAd) whose countdown
// earns the reward; closed early it pays nothing. The network's answers and the reward come
// through a queue that only the main thread empties, so they touch game state there alone.
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routines/Routine.h"

class AdManager : public engine::ComponentT<AdManager> {
  public:
    // The surviving manager; a reloaded scene's own one destroys itself.
    static AdManager* instance;

    // ---- the stand-in network's behaviour ----
    float loadSeconds = 1.0f;  // real seconds an advertisement takes to load
    float watchSeconds = 3.0f; // real seconds it plays before the reward is earned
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
    // for `ShopIndex` once it has been watched. Ad-free players are paid at once.
    void Show(std::int32_t ShopIndex);
    void Reward(std::int32_t amount);
    bool IsShowing() const;
    // Loads that failed since the start (the house advertisement says when it tries again).
    std::int32_t failedLoads() const { return _failedLoads; }

    // Hands `action` to the main thread: it runs in the manager's next Update. Safe from any
    // thread; the network's callbacks come this way.
    void Post(std::function<void()> action);
    void Update() override;

    // What a shop entry's advertisement pays, also to ad-free players without one: the
    // advertisement quest, the entry used until it renews, its bundle; then the save and the
    // shop, the top bar and the tab badges redrawn.
    static void PayShopReward(std::int32_t shopIndex);

  private:
    engine::Routine ShowRewardAd();
    engine::Routine LoadAd();

    engine::RoutineHandle _corLoad;
    std::mt19937 _random;
    std::int32_t _failedLoads = 0;
    std::mutex _queueLock;
    std::vector<std::function<void()>> _queue;
};
