#include "Battle/Spawner.h"

void Spawner::Init() {}

void Spawner::StartSpawn(std::int32_t stageIndex) {
    _selectStageIndex = stageIndex;
}
