#pragma once
// Steers the on-screen stick the way a thumb does, through the event system: a press in the
// stick's area, a drag towards the wanted direction, a lift to stand still. The bot plays
// through it to show that a touch player steers as finely as the stick's device axis does.
#include "engine/core/Math.h"

namespace engine {
class Joystick;
}

class ThumbSteer {
  public:
    // A finger of its own, apart from the platform's pointer 0.
    static constexpr int kFinger = 1;
    // Where the thumb comes down (canvas units): the lower middle of the screen.
    static constexpr float kRestX = 540, kRestY = 480;

    // Holds the stick towards `direction`; a zero direction lifts the thumb.
    void Steer(engine::Joystick& stick, engine::Vec2 direction);
    void Lift();

  private:
    bool _down = false;
};
