#pragma once
// What the hero and the monsters share: the tint controller and the hit blink.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace Utils {
class SpriteMaterialSetter;
}

class Actor : public engine::Component {
  public:
    Actor() = default;
    Actor(const Actor& other);

    // The blink: a quick rise to the hit colour and back, one step per frame. Several may
    // run at once; each writes the tint every frame.
    engine::Routine _BlinkRoutine();
    // No tint, at once.
    void ResetBlink();
    // Finds and initialises the tint controller among the children (at creation).
    void InitActor();

    Utils::SpriteMaterialSetter* spriteMaterialSetter() const;

  protected:
    void SetTint(engine::Color color);

    engine::Ref<Utils::SpriteMaterialSetter> _spriteMaterialSetter;
};
