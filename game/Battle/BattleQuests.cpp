/*
 * Passes stage progress on to the daily quests with the save record and the current UTC time;
 * without a game manager the progress is dropped.
 */
#include "Battle/BattleQuests.h"

#include "Game/GameManager.h"
#include "Progression/DailyQuests.h"

namespace BattleQuests {

void AddProgress(std::string_view questType, std::int32_t amount) {
    if (GameManager* gm = GameManager::instance)
        DailyQuests::AddProgress(gm->_saveData, questType, amount, GameManager::UtcNow());
}

} // namespace BattleQuests
