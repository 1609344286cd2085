#pragma once
// The bot of unattended runs: steers the hero away from monsters and their shots, towards
// gems, item boxes and pickups, and takes every level-up offer. It reads only the battle's
// own state, so a seeded run plays the same every time.
#include <cstddef>
#include <vector>

#include "Tables/AttackType.h"
#include "engine/core/Math.h"

class Player;

class AutoPlayer {
  public:
    // The joystick direction for this frame (zero to stand still).
    engine::Vec2 Steer(const Player& hero);
    // Takes an offer of the level-up choice and lets time run again. Until the choice screen
    // exists, the offers are the meat when wounded and otherwise the weakest spirit's next level.
    static void TakeLevelUp(Player& hero);

    // ---- the stage's popups ----
    // Which of the first three offers to take: the meat when hurt, skills it already holds
    // towards their last level, the spirits early on, a newly formed skill while there is
    // room for one.
    static std::size_t ChooseOffer(const Player& hero, const std::vector<ATTACK_TYPE>& offers);
    // Answers whatever popup holds the game: a level-up pick, an unlock card, the boss's
    // box. True when one was answered.
    static bool AnswerPopups(Player& hero);

  private:
    // Walled in with a boss: the push that keeps circling it.
    engine::Vec2 CircleBoss(engine::Vec2 at, engine::Vec2 boss, float size, bool charging,
                            engine::Vec2 wallMin, engine::Vec2 wallMax);
    float _turn = 1; // the way it circles a boss
};
