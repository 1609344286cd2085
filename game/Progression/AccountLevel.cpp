/*
 * Turns gathered experience into account levels, changing the save record in place. Check either
 * measures the bar or takes one level, subtracting its cost and paying its reward; leftover
 * experience waits for the next call.
 */
#include "Progression/AccountLevel.h"

#include <algorithm>
#include <limits>

#include "Tables/LevelUp.h"

namespace {
// Sums in 64 bits, then clamps to 0..2147483647, so 2147483000 + 1000 stops at the top instead of
// overflowing.
void Add(std::int32_t& to, std::int32_t amount) {
    const std::int64_t sum = std::int64_t(to) + amount;
    to = std::int32_t(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}
} // namespace

// Without the table this is 0, which makes Check return before it looks up a row.
std::int32_t AccountLevel::MaxLevel() {
    return Tables::LevelUp::isLoaded() ? Tables::LevelUp::GetMaxLevel() : 0;
}

AccountLevel::Result AccountLevel::Check(SaveRecord::DATA& data, bool mayGain) {
    Result result;
    // At the top level experience keeps growing and changes nothing.
    if (data.playerLevel >= MaxLevel()) return result;
    const Tables::LevelUpRow* next = Tables::LevelUp::Get(data.playerLevel + 1);
    if (!next) return result;
    // A level that asks for nothing is reached at once.
    const std::int32_t need = std::max(next->exp, 0);
    const float fill = need == 0 ? 1.0f : float(data.currentExp) / float(need);
    if (data.currentExp < need || !mayGain) {
        result.fill = std::min(fill, 1.0f);
        return result;
    }
    data.currentExp -= need;
    data.playerLevel += 1;
    Gain gain{data.playerLevel, next->rewardEnergy, next->rewardGold, next->rewardGem};
    Add(data.energy, gain.energy);
    Add(data.coin, gain.gold);
    Add(data.diamond, gain.diamond);
    result.gained = gain;
    result.fill = std::min(fill - 1.0f, 1.0f);
    return result;
}
