#pragma once
// What the hero and the monsters share: the tint controller and the hit blink.
#include <vector>

#include "Tables/Constant.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class SpriteRenderer;
}
namespace Utils {
class SpriteMaterialSetter;
}

class Actor : public engine::Component {
  public:
    Actor() = default;
    Actor(const Actor& other);

    // The blink: a quick rise to the hit colour and back, one step per frame. Several may
    // run at once; each writes the tint every frame. Monsters flash nearly white; the hero
    // flashes red, so its own hurt reads apart from the blows it deals.
    engine::Routine _BlinkRoutine(engine::Color hit = Constant::COLOR_ATTACKED);
    static constexpr engine::Color kHurtColor{1.0f, 0.3f, 0.25f, 1};
    // No tint, at once.
    void ResetBlink();
    // Finds and initialises the tint controller among the children (at creation).
    void InitActor();

    Utils::SpriteMaterialSetter* spriteMaterialSetter() const;

  protected:
    void SetTint(engine::Color color);
    // Death: every renderer onto the scene's dissolve material, each on its own copy fed with
    // its sprite, then the burn driven from 0 (intact) to 1 (gone).
    static void BeginDissolve(const std::vector<engine::SpriteRenderer*>& renderers);
    static void SetDissolveAmount(const std::vector<engine::SpriteRenderer*>& renderers, float amount);

    engine::Ref<Utils::SpriteMaterialSetter> _spriteMaterialSetter;
};
