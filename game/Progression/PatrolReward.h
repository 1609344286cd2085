#pragma once
// The patrol's idle reward: while the hero's companions patrol, gold and skill scrolls pile
// up at the PATROL_RESOURCE rates (value1 gold and value2 scrolls per hour) for at most
// PATROL_TIME value1 seconds; receiving pays what piled up and starts a new patrol. Time is
// measured from the record's patrolLastAccesstTime; a clock set behind it counts no time, and
// a receive never moves that stamp backwards, so setting the clock back never pays.
#include <cstdint>
#include <vector>

#include "Game/SaveRecord.h"
#include "Tables/AttackType.h"
#include "engine/datetime/DateTime.h"

class PatrolReward {
  public:
    struct Rates {
        float goldPerHour = 0;
        float scrollsPerHour = 0;
        double maxSeconds = 0; // the patrol stops piling up after this long
    };
    struct Amounts {
        std::int32_t gold = 0;
        std::int32_t scrolls = 0;
        bool any() const { return gold > 0 || scrolls > 0; }
    };
    struct Payout {
        Amounts amounts;
        std::vector<ATTACK_TYPE> scrollKinds; // the element of each scroll, in order
    };

    // The rates of the tables; zero for a missing or negative rule.
    static Rates TableRates();
    // Seconds patrolled since the stamp, 0 with a clock set behind it, at most the cap.
    static double PatrolSeconds(const SaveRecord::DATA& data, engine::DateTime nowUtc, const Rates& rates);
    // The whole amounts piled up in that many seconds.
    static Amounts AmountsFor(double seconds, const Rates& rates);
    // Pays the piled-up gold and scrolls (each scroll to one of the five elements, equal odds)
    // and starts a new patrol. With nothing piled up it pays nothing and leaves the patrol
    // running, so the part of a scroll on its way is not lost.
    static Payout Receive(SaveRecord::DATA& data, engine::DateTime nowUtc, const Rates& rates);
};
