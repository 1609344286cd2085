#pragma once
// The battle at a given crowd, for measuring one frame of it: the endless horde started as a
// player starts it (its timeline runs, shots leave the pool, monsters fall, drop gems and come
// back), the hero unkillable with every skill and spirit at the top level, and the crowd
// brought by the horde's own waves (each monster 13 units from the hero, walking in), the
// waves hurried and stopped at the crowd asked for. Everything but drawing runs.
#include <cstddef>
#include <string>

class Player;

namespace Cli {

struct BattleCensus {
    std::size_t monsters = 0;
    std::size_t heroShots = 0;
    std::size_t monsterShots = 0;
    std::size_t projectiles() const { return heroShots + monsterShots; }
};

class BattleFrameScenario {
  public:
    // Loads the scene from `tablesDir` (empty: the game's resources), starts the horde, brings
    // `monsters` and lets them close in for `settleFrames` frames. Empty on success, else what
    // failed.
    std::string setUp(const std::string& tablesDir, int monsters, int settleFrames = 300);
    // One frame of 1/60 s.
    void step();
    // Walks the scene: for the figures, not for the timed loop.
    static BattleCensus census();
    void tearDown();
    // Late in a stage: every spirit and every skill at the top level, the elemental attack on
    // every spirit.
    static void HoldEverything(Player& hero);
};

} // namespace Cli
