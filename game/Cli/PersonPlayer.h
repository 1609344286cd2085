#pragma once
// A bot that steers the way a person with a thumb on the stick does: it sees only what the
// camera shows and acts on what it saw a quarter of a second ago. It decides as the autoplay
// bot does, from that narrower, older picture, so the two bots' figures show what the
// player's view and reaction time cost.
#include <cstddef>
#include <vector>

#include "Cli/AutoPlayer.h"
#include "engine/core/Math.h"

class Player;

class PersonPlayer {
  public:
    static constexpr float kReactionSeconds = 0.25f;

    // The battlefield the screen shows: the main camera's view, or one of the layout's size
    // around the hero when there is no camera.
    static AutoPlayer::View ScreenView(const Player& hero);

    // The direction for this frame: the one decided `kReactionSeconds` of game time ago (the
    // stick rests until the first decision is that old). `dt` is the game time since the last call.
    engine::Vec2 Steer(const Player& hero, float dt);

  private:
    struct Decision {
        float at;
        engine::Vec2 direction;
    };
    AutoPlayer _mind;
    std::vector<Decision> _pending; // oldest first
    engine::Vec2 _acting;
    float _clock = 0;
};
