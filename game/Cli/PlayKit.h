#pragma once
// What an unattended run brings into a stage besides the first-run record: a saved record
// to start from, equipment from the bosses of the stages before, bought stat levels and
// skill levels. It lets the balance be measured the way a player reaches a late stage.
#include <cstdint>
#include <string>

namespace Cli {

struct PlayKit {
    std::string saveFile; // a save document to play on (kept in memory, never written back)
    int gear = 0;         // pieces dropped by the bosses of the earlier stages, two per stage
    int statLevels = 0;   // stat levels bought, each on a random tile as the roulette does
    int skillLevel = 0;   // every skill's bought level is at least this

    bool empty() const { return saveFile.empty() && gear == 0 && statLevels == 0 && skillLevel == 0; }
};

// Applies the kit to the booted game's record and the hero, for a run of `stage`; empty when
// it went well, else what is wrong. Boss drops of the run itself come from `stage` too.
std::string applyPlayKit(const PlayKit& kit, std::int32_t stage);

} // namespace Cli
