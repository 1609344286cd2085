#include "Services/AdManager.h"

#include "Battle/BattleQuests.h"
#include "Battle/Pop_LevelUp.h"
#include "Game/GameManager.h"
#include "Tables/LangId.h"
#include "Tables/Shop.h"
#include "UI/CanvasMainTop.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

AdManager* AdManager::instance = nullptr;

namespace {

constexpr std::int32_t kGrantEnergy = LangId::ENERGY;
constexpr std::int32_t kGrantGold = LangId::GOLD;
constexpr std::int32_t kGrantDiamond = LangId::DIAMONDS;

void grantShopReward(GameManager::DATA& data, std::int32_t shopIndex) {
    GameManager::CONSUME_DATA& offer = data.shopAd[shopIndex];
    offer.isConsume = true;
    offer.current = GameManager::StampAfter(offer.current);
    const Tables::Shop::Data* row = Tables::Shop::Get(shopIndex);
    if (!row) return;
    if (row->titleNameId == kGrantEnergy) data.energy += row->amount;
    if (row->titleNameId == kGrantGold) data.coin += row->amount;
    if (row->titleNameId == kGrantDiamond) data.diamond += row->amount;
}

} // namespace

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
    _rewaededAd = std::uniform_real_distribution<float>(0, 1)(_random) >= failureRate;
}

void AdManager::Show(std::int32_t ShopIndex) {
    _shopIndex = ShopIndex;
    engine::Routines::stop(_CorShow);
    _CorShow = engine::Routines::start(ShowRewardAd());
}

bool AdManager::IsShowing() const {
    return engine::Routines::isRunning(_CorShow);
}

engine::Routine AdManager::ShowRewardAd() {
    if (!_rewaededAd) _Reload();
    while (!_rewaededAd) {
        // A network answers a failed load with nothing: ask again rather than wait for ever.
        _Reload();
        co_await engine::WaitForFrame();
    }
    _rewaededAd = false;
    co_await engine::WaitForSecondsRealtime(watchSeconds);
    Reward(1);
}

void AdManager::Reward(std::int32_t) {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    BattleQuests::AddProgress("showAD", 1);
    if (_shopIndex != 0) {
        grantShopReward(gm->_saveData, _shopIndex);
        gm->SaveData();
        if (UIManager::instance)
            if (CanvasMainTop* top = UIManager::instance->_canvasMainTop.get()) top->RefreshUI();
        return;
    }
    // An offer may have been taken while the advertisement loaded: the battle has gone on
    // and must not be paused behind a choice that is no longer shown.
    Pop_LevelUp* choice = Pop_LevelUp::instance;
    if (!choice || !choice->IsOpen()) return;
    choice->ResetList(false, false);
    engine::Time::setTimeScale(0);
}
