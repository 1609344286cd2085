#pragma once
// The monster spawner. Only what the game manager calls is here yet; the battle work fills
// the timeline.
#include <cstdint>

#include "engine/core/Component.h"

class Spawner : public engine::ComponentT<Spawner> {
  public:
    std::int32_t _selectStageIndex = -1;

    // Start-up of a stage scene.
    void Init();
    // Starts the stage's timeline.
    void StartSpawn(std::int32_t stageIndex);
};
