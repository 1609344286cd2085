#pragma once
// All progress of the player: the record stored as the save document (Game/SaveDocument),
// with the progress of a quest and the state of a limited shop offer. The game reaches them
// as GameManager::DATA, GameManager::QUEST_DATA and GameManager::CONSUME_DATA.
#include <cstdint>
#include <vector>

#include "Game/OrderedDictionary.h"
#include "Progression/InventoryManager.h"
#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "engine/datetime/DateTime.h"

class SaveRecord {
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
        // The endless horde's longest survival in seconds (it is never cleared). A save
        // written before the horde has none and reads as 0.
        float hordeBestTime = 0;
    };
};
