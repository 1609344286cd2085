#pragma once
// The long-lived manager that owns the running game's state. So far it holds only what the
// save needs: the save record and its nested records, the save itself, the load routine with
// its local storage, and the cloud save and load buttons.
//
// Still to come with the game manager work, around these members: creation and the hand-over
// at scene reload (which replaces _saveData with a fresh record and calls StartLoadDataCor),
// Start (which calls StartLaunchLoad), the scene references and run-time fields, the rest of
// Init (UIManager.Init) and of the steps after a load (AfterLoad), movement and background
// scrolling, the energy timer, StartStage, CollectExp, SetCamerSize and the quit handling.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Game/OrderedDictionary.h"
#include "Progression/InventoryManager.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/datetime/DateTime.h"
#include "engine/routines/Routine.h"

class SaveStore;

class GameManager : public engine::ComponentT<GameManager> {
  public:
    // Progress of one quest.
    class QUEST_DATA {
      public:
        std::int32_t currentValue = 0;
        bool isAccept = false; // reward taken
        bool operator==(const QUEST_DATA&) const = default;
    };

    // State of one limited shop offer.
    class CONSUME_DATA {
      public:
        engine::DateTime current; // when the offer was last used or created
        bool isConsume = false;   // used up until it renews
        bool operator==(const CONSUME_DATA&) const = default;
    };

    // All progress of the player. The field order is the order of the stored document.
    class DATA {
      public:
        DATA();

        InventoryManager::EquipMap _equipList;
        InventoryManager::EquipList _inventory;
        std::int32_t energy = 30;
        std::int32_t coin = 200;
        std::int32_t diamond = 0;
        OrderedDictionary<std::int32_t, CONSUME_DATA> shopAd;
        bool isNoAds = false;
        engine::DateTime lastAccessTime;
        std::int32_t clearStageIndex = 0;
        std::vector<ATTACK_TYPE> unlockLists;
        bool isMute = false;
        OrderedDictionary<std::int32_t, float> stageSurvivalTime;
        std::int32_t playerLevel = 0;
        std::int32_t currentExp = 0;
        OrderedDictionary<std::int32_t, std::int32_t> statLevel;
        OrderedDictionary<ATTACK_TYPE, std::int32_t> skillScroll;
        OrderedDictionary<ATTACK_TYPE, std::int32_t> skillLevel;
        OrderedDictionary<std::int32_t, QUEST_DATA> questData;
        engine::DateTime questLoginTime;
        engine::DateTime patrolLastAccesstTime;
    };

    static GameManager* instance;

    DATA _saveData;

    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Opens the local storage in the data folder; the game does this once before the load.
    bool OpenStorage(const std::filesystem::path& dataDir, std::string* error = nullptr);
    SaveStore& Store() { return *_store; }

    // Stores the record locally (one transaction, keeping the previous good copy), then
    // asks for the cloud copy to be written.
    void SaveData();
    void StartLoadDataCor();
    // The launch load, 0.2 s after the manager starts: from the cloud when sign-in has
    // already succeeded by then, else local. The manager's Start calls it.
    void StartLaunchLoad();
    // The load routine: the cloud copy when asked and it arrives in time and is not older
    // than the local one, else the local copy with its fallbacks.
    engine::Routine LoadData(bool isCloud);

    // The record a first run starts with: full energy, every period starting now.
    static DATA MakeFirstRunData();
    // Makes `data` the save record and points the inventory at its containers.
    void InstallSaveData(DATA data);
    // Time scale 1 and the storage flushed; the menus' start follows with the UI.
    void Init();
    // Bindable to buttons; nothing in the game calls them.
    void OnClickSave();
    void OnClickLoad();
    // True once the last load routine has run the steps after its load.
    bool IsLoaded() const { return _isLoaded; }

  private:
    void LoadLocal();
    void SaveToCloud();
    void AfterLoad();

    std::unique_ptr<SaveStore> _store;
    bool _isLoaded = false;
};
