#pragma once
// The battle at a given crowd, for measuring one frame of it: the endless horde started as a
// player starts it (its timeline runs, shots leave the pool, monsters fall, drop gems and come
// back), the hero unkillable with every skill and spirit at the top level, and the crowd
// brought by the horde's own waves (each monster 13 units from the hero, walking in), the
// waves hurried and stopped at the crowd asked for. Everything but drawing runs.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Player;
namespace engine {
class GameObject;
}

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
    // A heavier sky than the horde's own: from now on each frame first fires shots from the
    // game's pools until about `heroShots` of the hero's shots (the basic shot and the
    // spirits' shots, launched from points near the hero at monsters picked at random, as the
    // hero's shots aim at targets: each strikes the first monster in its way) and
    // `monsterShots` monsters' shots (from monsters picked at random, aimed at the hero,
    // flying through the crowd) are in flight. A hero's shot that got past the crowd's edge
    // without striking goes back to the pool there: in play it would fly on off the field
    // for its five seconds, and a sky of such shots would hold no strikes at all. At most a
    // tenth of each is fired in one frame, so a sky that empties fast does not turn into a
    // volley a frame.
    void holdShots(int heroShots, int monsterShots);
    // One frame of 1/60 s (the shots held topped up first).
    void step();
    // Walks the scene: for the figures, not for the timed loop.
    static BattleCensus census();
    void tearDown();
    // Late in a stage: every spirit and every skill at the top level, the elemental attack on
    // every spirit.
    static void HoldEverything(Player& hero);

  private:
    using Shots = std::vector<engine::Ref<engine::GameObject>>;
    void topUpShots();
    void fireHeroShots(Player& hero, int count);
    void fireMonsterShots(Player& hero, int count);
    static int stillFlying(Shots& shots);
    // The hero's shots in flight; those that left the crowd go back to the pool first.
    int heroShotsFlying();
    static float crowdRadius();

    int _heroShotTarget = 0;
    int _monsterShotTarget = 0;
    float _heroShotReach = 1; // the crowd's edge, plus a margin
    Shots _heroShots;
    Shots _monsterShots;
    std::vector<engine::Vec3> _aims;
    std::mt19937 _random{7};
    std::size_t _nextKind = 0;
};

} // namespace Cli
