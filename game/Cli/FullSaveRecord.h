#pragma once
// A record as full as a long-played save gets: 50 pieces of equipment (six worn), forty quests,
// twenty shop offers, thirty survival times and every skill unlocked. What the save
// measurements write.
#include "Game/GameManager.h"

namespace Cli {

GameManager::DATA FullSaveRecord();

} // namespace Cli
