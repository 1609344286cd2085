#pragma once
// The account level: energy spent on stage starts is account experience, and each level of
// the LevelUp table reached pays its energy, gold and diamonds once, with the level itself.
#include <cstdint>
#include <optional>

#include "Game/SaveRecord.h"

class AccountLevel {
  public:
    // A level gained and what it paid.
    struct Gain {
        std::int32_t level = 0;
        std::int32_t energy = 0;
        std::int32_t gold = 0;
        std::int32_t diamond = 0;
    };
    struct Result {
        float fill = 1; // the experience bar: share of the next level gathered, at most 1
        std::optional<Gain> gained;
    };

    // The top bar's check: at most one level per call, its reward paid on the record at once.
    // With `mayGain` false (the last level's popup still shows) it only measures.
    static Result Check(SaveRecord::DATA& data, bool mayGain = true);
    // The highest account level: the rows of the table.
    static std::int32_t MaxLevel();
};
