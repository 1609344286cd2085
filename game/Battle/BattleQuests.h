#pragma once
// Quest progress counted where it happens in a stage, by quest type.
#include <cstdint>
#include <string_view>

namespace BattleQuests {

// Adds `amount` to the progress of the quest of that type; nothing when no quest has it.
void AddProgress(std::string_view questType, std::int32_t amount);

} // namespace BattleQuests
