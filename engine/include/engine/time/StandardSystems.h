#pragma once
// The engine's own per-frame systems, hooked into the frame loop: tweens and the physics
// step now; input and drawing hook in beside them as those capabilities are wired. Engine::reset() removes
// every system, so call this after a reset and once at start-up.

namespace engine {

void installStandardSystems();

} // namespace engine
