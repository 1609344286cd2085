#include "Services/AdManager.h"

#include <cstdlib>

#include "Battle/BattleQuests.h"
#include "Battle/Pop_LevelUp.h"
#include "Game/GameManager.h"
#include "Tables/LangId.h"
#include "Progression/ShopOffer.h"
#include "Services/Pop_HouseAd.h"
#include "Tables/Shop.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasShop.h"
#include "UI/CanvasMainTop.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

AdManager* AdManager::instance = nullptr;

AdManager::AdManager(const AdManager& other)
    : ComponentT<AdManager>(other), loadSeconds(other.loadSeconds), watchSeconds(other.watchSeconds),
      failureRate(other.failureRate), seed(other.seed) {}

AdManager::~AdManager() = default;

void AdManager::Awake() {
    if (instance && instance != this) {
        engine::GameObject::destroy(gameObject());
        return;
    }
    instance = this;
    engine::GameObject::dontDestroyOnLoad(gameObject());
    Init();
}

void AdManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::Init() {
    // A tester may make the stand-in network unreliable: ARCANEPAWS_AD_FAILURE_RATE=0.7.
    if (const char* rate = std::getenv("ARCANEPAWS_AD_FAILURE_RATE")) {
        char* end = nullptr;
        float value = std::strtof(rate, &end);
        if (end != rate && value >= 0 && value <= 1) failureRate = value;
    }
    _random.seed(seed);
    _Reload();
}

void AdManager::_Reload() {
    // The stage's end stops every routine, a load among them: the handle tells.
    if (engine::Routines::isRunning(_corLoad)) return;
    _rewaededAd = false;
    _corLoad = engine::Routines::start(LoadAd());
}

engine::Routine AdManager::LoadAd() {
    co_await engine::WaitForSecondsRealtime(loadSeconds);
    bool loaded = std::uniform_real_distribution<float>(0, 1)(_random) >= failureRate;
    // The network answers on its own; the answer is taken up on the main thread.
    Post([this, loaded] {
        _rewaededAd = loaded;
        if (!loaded) ++_failedLoads;
    });
}

void AdManager::Post(std::function<void()> action) {
    std::lock_guard<std::mutex> hold(_queueLock);
    _queue.push_back(std::move(action));
}

void AdManager::Update() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> hold(_queueLock);
        ready.swap(_queue);
    }
    for (auto& action : ready)
        if (action) action();
}

void AdManager::Show(std::int32_t ShopIndex) {
    _shopIndex = ShopIndex;
    engine::Routines::stop(_CorShow);
    GameManager* gm = GameManager::instance;
    if (gm && gm->_saveData.isNoAds) {
        Reward(1);
        return;
    }
    _CorShow = engine::Routines::start(ShowRewardAd());
}

bool AdManager::IsShowing() const {
    return engine::Routines::isRunning(_CorShow);
}

engine::Routine AdManager::ShowRewardAd() {
    Pop_HouseAd* ad = Pop_HouseAd::instance;
    Pop_LevelUp* choice = Pop_LevelUp::instance;
    if (ad) ad->Open(_shopIndex == 0 && choice && choice->IsOpen());
    engine::Ref<Pop_HouseAd> shown(ad);
    if (!_rewaededAd) _Reload();
    std::int32_t failed = _failedLoads;
    while (!_rewaededAd) {
        // Closed while it loads: nothing shown, nothing paid.
        if (shown && !shown->IsOpen()) co_return;
        if (_failedLoads != failed) {
            failed = _failedLoads;
            if (shown) shown->ShowRetry(failed);
        }
        // A network answers a failed load with nothing: ask again rather than wait for ever.
        _Reload();
        co_await engine::WaitForFrame();
    }
    _rewaededAd = false;
    if (!shown) {
        co_await engine::WaitForSecondsRealtime(watchSeconds);
    } else {
        shown->Play(watchSeconds);
        while (shown && shown->state() == Pop_HouseAd::STATE::PLAYING)
            co_await engine::WaitForFrame();
        // Closed before the countdown ran out: the reward is not earned.
        if (!shown || !shown->IsEarned()) co_return;
    }
    // The network's "reward earned", taken up on the main thread.
    Post([this] { Reward(1); });
}

void AdManager::PayShopReward(std::int32_t shopIndex) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    BattleQuests::AddProgress("showAD", 1);
    GameManager::DATA& data = gm->_saveData;
    bool gold = false;
    if (const Tables::Shop::Data* row = Tables::Shop::Get(shopIndex)) {
        gold = ShopOffer::GrantAdvertisement(data, *row);
    } else {
        GameManager::CONSUME_DATA& offer = data.shopAd[shopIndex];
        offer.isConsume = true;
        offer.current = GameManager::StampAfter(offer.current);
    }
    gm->SaveData();
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (CanvasShop* shop = ui->_canvasShop.get()) shop->Refresh(false);
    if (CanvasMainTop* top = ui->_canvasMainTop.get()) top->RefreshUI();
    if (gold)
        if (CanvasMainBottom* bottom = ui->_canvasMainBottom.get()) bottom->RefreshNoti();
}

void AdManager::Reward(std::int32_t) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (_shopIndex != 0) {
        PayShopReward(_shopIndex);
        return;
    }
    BattleQuests::AddProgress("showAD", 1);
    // An offer may have been taken while the advertisement loaded: the battle has gone on
    // and must not be paused behind a choice that is no longer shown.
    Pop_LevelUp* choice = Pop_LevelUp::instance;
    if (!choice || !choice->IsOpen()) return;
    choice->ResetList(false, false);
    engine::Time::setTimeScale(0);
}
