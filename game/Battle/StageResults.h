#pragma once
// What a stage's end pays and records, shared by the victory and the defeat popups: the
// gold payout, the reward rows, the survival record and the kill count read from the HUD.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Game/GameManager.h"
#include "Progression/InventoryManager.h"

class ResultElement;

namespace StageResults {

// (upgrade value × upgrade level % + 1) × the stage's gold, in single precision and
// truncated; a defeat pays half the stage's gold (whole coins) and all that was picked up.
std::int32_t GoldAmount(bool victory, std::int32_t stageGold, std::int32_t pickedGold, float upgradeValue,
                        std::int32_t upgradeLevel);
// The stage's result is paid once, by the popup of the outcome that ended it: true for that
// first call, false for a second opening or for the other outcome's popup.
bool BeginPayout(bool victory);
// The payout of the stage from the tables and the save data: credited to the coins, and
// the picked-up gold goes back to 0.
std::int32_t PayOut(bool victory, std::int32_t stageIndex);
// The gold row, then a row per piece of equipment and per scroll won in the stage. When a
// piece found no room in a full bag, a notice over the results says so.
void FillRewardRows(const std::vector<engine::Ref<ResultElement>>& rows, std::int32_t gold);
// A clear writes 0 for the stage. A defeat keeps the longest time survived, and a cleared
// stage stays at 0; the horde's longest time is the record's hordeBestTime.
void RecordClear(GameManager::DATA& data, std::int32_t stageIndex);
void RecordSurvival(GameManager::DATA& data, std::int32_t stageIndex, float seconds);
// The HUD's kill text as a number; 0 for a text that is none.
std::int32_t ParseKills(std::string_view text);
// Clears the screen of a bomb flash at once.
void StopBombFlash();
// Stops every routine and tween, freezes the game.
void FreezeStage();
// Covers the screen, then reloads the game scene, which brings the menus back.
void ReturnToMenus();

} // namespace StageResults
