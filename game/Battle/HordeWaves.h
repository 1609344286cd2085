#pragma once
// The endless horde, the stage after the last one. Its waves (the HordeRule rows) come round
// after round, each round with every count and ratio grown once more by the row's growth, so
// the horde escalates until the hero falls. A horde monster that falls comes back (it
// respawns), so the field only fills, up to the spawner's cap of live monsters (10,000).
#include <cstdint>

#include "engine/routines/Routine.h"

class Spawner;
namespace Tables {
struct HordeRuleRow;
}

class HordeWaves {
  public:
    // Live monsters the waves stop adding at; respawns go on.
    static constexpr int kFieldCap = 10000;
    // A wave of thousands arrives over a few frames, this many a frame.
    static constexpr int kPerFrame = 100;

    // The horde's stage: the last Stage row when there are horde waves, else 0 (no horde).
    static std::int32_t StageIndex();
    static bool IsHorde(std::int32_t stage);

    // A row's count and a ratio in round `round` (0 is the first).
    static std::int32_t CountInRound(const Tables::HordeRuleRow& row, int round);
    static float RatioInRound(float ratio, float growth, int round);

    // Plays the rounds until the stage ends (the routine stops with the spawner).
    static engine::Routine Run(Spawner& spawner, std::int32_t stage);
    // Brings `count` monsters of a row's wave in round `round` at once, 13 units from the hero
    // in random directions; false when the field filled up first.
    static bool Spawn(Spawner& spawner, const Tables::HordeRuleRow& row, int round, std::int32_t stage,
                      std::int32_t count);

  private:
    static engine::Routine SpawnWave(Spawner& spawner, const Tables::HordeRuleRow& row, int round,
                                     std::int32_t stage);
};
