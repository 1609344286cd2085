/*
 * Counts, resets and pays daily quests straight on the save record it is given, with no state of
 * its own. AddProgress runs ResetIfNewDay before it counts, while Claim judges the counters as
 * they stand. Both the reset and the login claim move questLoginTime, the stamp from which the
 * next new day is told.
 */
#include "Progression/DailyQuests.h"

#include <algorithm>
#include <limits>

#include "Tables/Quest.h"

engine::DateTime DailyQuests::LocalDay(engine::DateTime stored) {
    // A time without a kind is taken as UTC. With a local zone two hours ahead, 23:30 UTC on the
    // 4th becomes 01:30 on the 5th, so the 5th is returned.
    engine::DateTime utc =
        stored.kind() == engine::DateTimeKind::Local ? stored.toUniversalTime() : stored.withKind(engine::DateTimeKind::Utc);
    return utc.toLocalTime().date();
}

bool DailyQuests::ResetIfNewDay(DATA& data, engine::DateTime nowUtc) {
    if (LocalDay(nowUtc) <= LocalDay(data.questLoginTime)) return false;
    data.questLoginTime = nowUtc.withKind(engine::DateTimeKind::Utc);
    const std::int32_t login = Tables::Quest::GetQuestKeyWithQuestType(kLogin);
    for (auto& [id, record] : data.questData) {
        record.currentValue = id == login ? 1 : 0;
        record.isAccept = false;
    }
    return true;
}

DailyQuests::QUEST_DATA& DailyQuests::Record(DATA& data, std::int32_t questId) {
    return data.questData[questId];
}

bool DailyQuests::IsRewardEnable(const DATA& data, std::int32_t questId) {
    const Tables::QuestRow* quest = Tables::Quest::Get(questId);
    // A plain lookup, so asking adds no record to the save; a quest without a record is not
    // claimable.
    const QUEST_DATA* record = data.questData.find(questId);
    return quest && record && record->currentValue >= quest->value && !record->isAccept;
}

bool DailyQuests::Claim(DATA& data, std::int32_t questId, engine::DateTime nowUtc) {
    if (!IsRewardEnable(data, questId)) return false;
    const Tables::QuestRow* quest = Tables::Quest::Get(questId);
    // A login claim is a visit of today: the reset compares against it.
    if (quest->questType == kLogin && nowUtc > data.questLoginTime)
        data.questLoginTime = nowUtc.withKind(engine::DateTimeKind::Utc);
    Record(data, questId).isAccept = true;
    // Every reward type other than kRewardDiamond is paid in coins.
    std::int32_t& purse = quest->rewardType == kRewardDiamond ? data.diamond : data.coin;
    // Summed in 64 bits because the int sum could overflow: 2147483000 plus 1000 is held at
    // 2147483647.
    const std::int64_t paid = std::int64_t(purse) + quest->amount;
    purse = std::int32_t(std::min<std::int64_t>(paid, std::numeric_limits<std::int32_t>::max()));
    return true;
}

void DailyQuests::AddProgress(DATA& data, std::string_view questType, std::int32_t amount, engine::DateTime nowUtc) {
    const std::int32_t key = Tables::Quest::GetQuestKeyWithQuestType(questType);
    // Key 0 is the lookup's answer for a type no quest has.
    if (key == 0 || amount <= 0) return;
    ResetIfNewDay(data, nowUtc);
    std::int32_t& value = Record(data, key).currentValue;
    const std::int64_t sum = std::int64_t(value) + amount;
    value = std::int32_t(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}
