#include "Battle/BattleQuests.h"

#include "Game/GameManager.h"
#include "Tables/Quest.h"

namespace BattleQuests {

void AddProgress(std::string_view questType, std::int32_t amount) {
    GameManager* gm = GameManager::instance;
    std::int32_t key = Tables::Quest::GetQuestKeyWithQuestType(questType);
    // Key 0 is the lookup's answer for a type no quest has.
    if (!gm || key == 0) return;
    gm->_saveData.questData[key].currentValue += amount;
}

} // namespace BattleQuests
