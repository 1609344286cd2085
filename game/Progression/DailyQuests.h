#pragma once
// The rules of the daily quests, on the save record: the reset at the local day boundary, the
// progress counted by quest type, and the one claim each quest pays per day. The quest popup
// and every place that counts progress go through here.
#include <cstdint>
#include <string_view>

#include "Game/SaveRecord.h"
#include "engine/datetime/DateTime.h"

class DailyQuests {
  public:
    using DATA = SaveRecord::DATA;
    using QUEST_DATA = SaveRecord::QUEST_DATA;

    static constexpr const char* kLogin = "login";
    static constexpr const char* kRewardDiamond = "Diamond";

    // A new local day since the last reset or login claim: every counter goes back to 0 (the
    // login quest's to 1, the player is here) and every claim is open again. The whole local
    // date counts, not only its day of the month; a clock set back starts no new day.
    // True when it reset.
    static bool ResetIfNewDay(DATA& data, engine::DateTime nowUtc);

    // The quest's record, made when missing.
    static QUEST_DATA& Record(DATA& data, std::int32_t questId);
    // Its target reached and not yet claimed.
    static bool IsRewardEnable(const DATA& data, std::int32_t questId);
    // Pays the quest's reward once: nothing when its target is not reached, it is claimed
    // already or no such quest exists. True when paid.
    static bool Claim(DATA& data, std::int32_t questId, engine::DateTime nowUtc);
    // Adds to the quest of that type (after the day's reset, so that nothing counted on a new
    // day is wiped by it); nothing when no quest has the type. Counters stop at the int range.
    static void AddProgress(DATA& data, std::string_view questType, std::int32_t amount, engine::DateTime nowUtc);

    // The local calendar day of a stored (UTC) time.
    static engine::DateTime LocalDay(engine::DateTime stored);
};
