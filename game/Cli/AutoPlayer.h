#pragma once
// The bot of unattended runs: steers the hero away from monsters and their shots, towards
// gems, item boxes and pickups, and takes every level-up offer. It reads only the battle's
// own state, so a seeded run plays the same every time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Tables/AttackType.h"
#include "engine/core/Math.h"

class Player;

class AutoPlayer {
  public:
    // What the bot may look at: the whole battlefield (the default), or only a rectangle of
    // it (a person's screen).
    struct View {
        bool everything = true;
        engine::Vec2 centre;
        engine::Vec2 half; // half the width and height
        bool Sees(engine::Vec2 where) const {
            return everything || (where.x >= centre.x - half.x && where.x <= centre.x + half.x &&
                                  where.y >= centre.y - half.y && where.y <= centre.y + half.y);
        }
    };

    // What the bot took in at one look: the threats, walls, pickups and gems it saw, in the
    // order it saw them.
    struct Sight {
        enum Kind : std::uint8_t { Wall, Monster, Boss, Shot, Pickup, Gem };
        struct Thing {
            Kind kind;
            engine::Vec2 where;
            float size = 0, range = 0, weight = 0; // how far and how hard it pushes
            bool charging = false;                   // a boss about to charge
        };
        std::vector<Thing> things;
    };

    // The joystick direction for this frame (zero to stand still), from what `view` shows.
    engine::Vec2 Steer(const Player& hero, const View& view);
    engine::Vec2 Steer(const Player& hero);
    // The two halves of a step: what is there to see now, and the direction a hero standing
    // `at` takes from a sight (perhaps an older one).
    static void Look(const Player& hero, const View& view, Sight& sight);
    engine::Vec2 Decide(const Sight& sight, engine::Vec2 at);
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
    Sight _sight;
};
