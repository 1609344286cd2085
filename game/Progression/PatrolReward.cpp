/*
 * Turns the time since the last receive into whole gold and scroll amounts and books them on the
 * save record. Receive takes the seconds from PatrolSeconds, converts them through AmountsFor, and
 * restarts the patrol only if something was paid.
 */
#include "Progression/PatrolReward.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Tables/BaseRule.h"
#include "Tables/Constant.h"
#include "engine/random/Random.h"

namespace {

engine::DateTime AsUtc(engine::DateTime t) {
    return t.kind() == engine::DateTimeKind::Local ? t.toUniversalTime() : t.withKind(engine::DateTimeKind::Utc);
}

std::int32_t WholeAmount(double seconds, float perHour) {
    // Written as negations so that a NaN fails them too and yields 0.
    if (!(perHour > 0) || !(seconds > 0)) return 0;
    // Only whole units count: 5400 seconds at 3 per hour make 4.5, paid as 4.
    const double amount = std::floor(seconds * double(perHour) / 3600.0);
    // Capped while still a double, since converting a value beyond the int range is undefined.
    return std::int32_t(std::min(amount, double(std::numeric_limits<std::int32_t>::max())));
}

void Add(std::int32_t& to, std::int32_t amount) {
    const std::int64_t sum = std::int64_t(to) + amount;
    to = std::int32_t(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

constexpr ATTACK_TYPE kElements[] = {ATTACK_TYPE::EARTH, ATTACK_TYPE::AIR, ATTACK_TYPE::FIRE, ATTACK_TYPE::WATER,
                                     ATTACK_TYPE::LIGHTNING};

} // namespace

PatrolReward::Rates PatrolReward::TableRates() {
    Rates rates;
    if (const Tables::BaseRuleRow* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::PATROL_RESOURCE)) {
        rates.goldPerHour = std::max(rule->value1, 0.0f);
        rates.scrollsPerHour = std::max(rule->value2, 0.0f);
    }
    if (const Tables::BaseRuleRow* rule = Tables::BaseRule::Get(Constant::BASE_RULE_KEY::PATROL_TIME))
        rates.maxSeconds = std::max(double(rule->value1), 0.0);
    return rates;
}

double PatrolReward::PatrolSeconds(const SaveRecord::DATA& data, engine::DateTime nowUtc, const Rates& rates) {
    // Both ends are brought to UTC first, so the zone offset does not enter the difference.
    const double seconds = (AsUtc(nowUtc) - AsUtc(data.patrolLastAccesstTime)).totalSeconds();
    if (!(seconds > 0)) return 0;
    return std::min(seconds, rates.maxSeconds);
}

PatrolReward::Amounts PatrolReward::AmountsFor(double seconds, const Rates& rates) {
    return {WholeAmount(seconds, rates.goldPerHour), WholeAmount(seconds, rates.scrollsPerHour)};
}

PatrolReward::Payout PatrolReward::Receive(SaveRecord::DATA& data, engine::DateTime nowUtc, const Rates& rates) {
    Payout payout;
    payout.amounts = AmountsFor(PatrolSeconds(data, nowUtc, rates), rates);
    if (!payout.amounts.any()) return payout;
    Add(data.coin, payout.amounts.gold);
    for (std::int32_t i = 0; i < payout.amounts.scrolls; ++i) {
        // The upper bound is exclusive, so the draw is 0 to 4; it must follow the length of
        // kElements.
        const ATTACK_TYPE kind = kElements[engine::Random::range(0, 5)];
        Add(data.skillScroll[kind], 1);
        payout.scrollKinds.push_back(kind);
    }
    // Reached only with time above 0, hence now is later than the old stamp.
    data.patrolLastAccesstTime = AsUtc(nowUtc);
    return payout;
}
