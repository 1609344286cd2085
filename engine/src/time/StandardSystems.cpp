#include "engine/time/StandardSystems.h"

#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

void installStandardSystems() {
    // Tweens left from an earlier run would drive objects that no longer exist.
    Tweens::killAll();
    Engine::addSystem(Phase::Update, [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

} // namespace engine
