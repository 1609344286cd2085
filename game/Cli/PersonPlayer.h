#pragma once
// A bot that steers the way a person with a thumb on the stick does: it sees only what the
// camera shows and acts on what it saw a quarter of a second ago. It knows where its own hero
// is (the thumb moved it), but the monsters, shots and gems it steers by are where they were
// then. It decides as the autoplay bot does, from that narrower, older sight, so the two
// bots' figures show what the player's view and reaction time cost.
#include <deque>

#include "Cli/AutoPlayer.h"
#include "engine/core/Math.h"

class Player;

class PersonPlayer {
  public:
    static constexpr float kReactionSeconds = 0.25f;

    // The battlefield the screen shows: the main camera's view, or one of the layout's size
    // around the hero when there is no camera.
    static AutoPlayer::View ScreenView(const Player& hero);

    // The direction for this frame, from the sight taken `kReactionSeconds` of game time
    // ago (the stick rests until the first sight is that old). `dt` is the game time since
    // the last call.
    engine::Vec2 Steer(const Player& hero, float dt);

  private:
    struct Seen {
        float at;
        AutoPlayer::Sight sight;
    };
    AutoPlayer _mind;
    std::deque<Seen> _seen; // oldest first; the first is the sight acted on
    float _clock = 0;
};
