#include "Game/GameManager.h"

#include "Game/GameServicesManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "Tables/BaseRule.h"
#include "engine/log/Log.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"

GameManager* GameManager::instance = nullptr;

GameManager::DATA::DATA()
    : lastAccessTime(engine::DateTime::utcNow()), questLoginTime(lastAccessTime),
      patrolLastAccesstTime(lastAccessTime) {
    for (std::int32_t id = 1; id <= 9; ++id)
        statLevel.insert_or_assign(id, 0);
    for (ATTACK_TYPE t : {ATTACK_TYPE::AIR, ATTACK_TYPE::EARTH, ATTACK_TYPE::FIRE, ATTACK_TYPE::WATER,
                          ATTACK_TYPE::LIGHTNING})
        skillScroll.insert_or_assign(t, 0);
    for (ATTACK_TYPE t :
         {ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::LASER, ATTACK_TYPE::METEOR, ATTACK_TYPE::TORNADO,
          ATTACK_TYPE::LIGHTNINGBALL, ATTACK_TYPE::HEALING, ATTACK_TYPE::ELEMENTALATTACK, ATTACK_TYPE::SHIELD,
          ATTACK_TYPE::ICEFRAME, ATTACK_TYPE::CHAINLIGHTNING, ATTACK_TYPE::SHARPSPEAR, ATTACK_TYPE::ARROW})
        skillLevel.insert_or_assign(t, 0);
}

GameManager::GameManager() : _store(std::make_unique<SaveStore>()) {}

// A copy is a fresh manager: the storage stays with the original.
GameManager::GameManager(const GameManager& other)
    : engine::ComponentT<GameManager>(other), _saveData(other._saveData),
      _store(std::make_unique<SaveStore>()) {}

GameManager::~GameManager() = default;

void GameManager::Awake() {
    if (!instance) instance = this;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool GameManager::OpenStorage(const std::filesystem::path& dataDir, std::string* error) {
    return _store->Open(dataDir, error);
}

GameManager::DATA GameManager::MakeFirstRunData() {
    DATA data;
    if (Tables::BaseRule::isLoaded()) {
        if (const auto* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::ENERGY))
            data.energy = static_cast<std::int32_t>(rule->value1);
    }
    data.lastAccessTime = engine::DateTime::utcNow();
    return data;
}

void GameManager::InstallSaveData(DATA data) {
    // Assigning keeps the containers where they are, so the inventory's pointers stay good.
    _saveData = std::move(data);
    if (InventoryManager::instance)
        InventoryManager::instance->UseSaveContainers(_saveData._equipList, _saveData._inventory);
}

void GameManager::SaveData() {
    std::string error;
    if (!_store->IsOpen()) {
        engine::Log::error("SaveData: the local storage is not open");
    } else if (!_store->Save(SaveDocument::Write(_saveData), engine::DateTime::utcNow(), &error)) {
        engine::Log::error("SaveData: the save stays pending: " + error);
    }
    SaveToCloud();
}

void GameManager::StartLoadDataCor() {
    engine::Routines::start(LoadData(false));
}

void GameManager::LoadLocal() {
    SaveStore::Loaded loaded = _store->Load();
    InstallSaveData(std::move(loaded.data));
}

void GameManager::Init() {
    engine::Time::setTimeScale(1);
    _store->Flush();
    // The menus' Init joins here when the UI manager exists.
}

// The start-up steps after a load. The music, the top bar, the inventory screen, the
// energy check and the title's update check join here as those parts arrive, in that order.
void GameManager::AfterLoad() {
    Init();
    _isLoaded = true;
}

engine::Routine GameManager::LoadData(bool isCloud) {
    _isLoaded = false;
    bool fromCloud = false;
    if (GameServicesManager* services = GameServicesManager::instance; isCloud && services) {
        services->_isLoadEnd = false;
        // Compared with the copy a local load would use: an unreadable current text does not count.
        services->BeginLaunchRead(_store->Inspect().savedAt);
        services->LoadFromCloud();
        // Real time, so a paused or slow first frame does not stretch the wait.
        double deadline = engine::Time::unscaledTimeAsDouble() + services->CloudReadTimeoutSeconds();
        while (GameServicesManager::instance == services && !services->_isLoadEnd &&
               services->LaunchReadState() == GameServicesManager::LaunchRead::Waiting &&
               engine::Time::unscaledTimeAsDouble() < deadline)
            co_await engine::WaitForFrame();
        std::string why = "the game services went away";
        fromCloud = GameServicesManager::instance == services && services->EndLaunchRead(&why);
        if (!fromCloud) engine::Log::warning("Going on with the local save: " + why);
    }
    if (!fromCloud) LoadLocal();
    co_await engine::WaitForSeconds(0.1f);
    AfterLoad();
    co_await engine::WaitForFrame();
}

void GameManager::StartLaunchLoad() {
    engine::Routines::delayedCall(
        0.2f,
        [this] {
            bool signedIn = GameServicesManager::instance && GameServicesManager::instance->CheckLogin();
            engine::Routines::start(LoadData(signedIn));
        },
        this);
}

void GameManager::SaveToCloud() {
    if (GameServicesManager::instance) GameServicesManager::instance->SaveToCloud();
}

void GameManager::OnClickSave() {
    if (GameServicesManager::instance) GameServicesManager::instance->SaveToCloud();
    GameServicesManager::LogEvent("OnClickSave");
}

void GameManager::OnClickLoad() {
    if (GameServicesManager::instance) GameServicesManager::instance->LoadFromCloud();
    GameServicesManager::LogEvent("OnClickLoad");
}
