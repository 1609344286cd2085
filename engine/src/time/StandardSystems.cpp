#include "engine/time/StandardSystems.h"

#include "engine/physics/Physics2D.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

void installStandardSystems() {
    // Tweens left from an earlier run would drive objects that no longer exist.
    Tweens::killAll();
    // A fresh world for the fresh scene: bodies of the engine before the reset are gone.
    Physics2D::reset();
    Engine::addSystem(Phase::FixedStep, [] { Physics2D::step(Time::fixedDeltaTime()); });
    Engine::addSystem(Phase::Update, [] { Tweens::update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

} // namespace engine
