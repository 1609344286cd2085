#pragma once
// The bot of unattended runs: steers the hero away from monsters and their shots, towards
// gems, item boxes and pickups, and takes every level-up offer. It reads only the battle's
// own state, so a seeded run plays the same every time.
#include "engine/core/Math.h"

class Player;

class AutoPlayer {
  public:
    // The joystick direction for this frame (zero to stand still).
    engine::Vec2 Steer(const Player& hero);
    // Takes an offer of the level-up choice and lets time run again. Until the choice screen
    // exists, the offers are the meat when wounded and otherwise the weakest spirit's next level.
    static void TakeLevelUp(Player& hero);

  private:
    float _turn = 1; // the way it circles a boss
};
