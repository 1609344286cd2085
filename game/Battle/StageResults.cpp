/*
 * Turns a finished stage into coins, reward rows and a record, then leads back to the menus.
 * BeginPayout is the gate: PayOut adds coins on every call, so it belongs behind a true answer.
 * The amount PayOut returns can go on to FillRewardRows as the gold row. The functions share the
 * game manager's save data and pickups, and the spawner's outcome and paid flag. FreezeStage halts
 * game time, and ReturnToMenus sets it going again.
 */
#include "Battle/StageResults.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/HordeWaves.h"
#include "Battle/ResultElement.h"
#include "Battle/Spawner.h"
#include "Presentation/AtlasManager.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Stage.h"
#include "Tables/StatUpgrade.h"
#include "UI/CanvasPopup.h"
#include "UI/Canvas_Transition.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routines.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace StageResults {

namespace {

const engine::Sprite* sprite(const char* atlas, std::string_view name) {
    return AtlasManager::instance ? AtlasManager::instance->GetSprite(atlas, name) : nullptr;
}

// The piece's rarity frame; the neutral frame for a rarity the tables do not know.
std::string frameOf(Constant::RARITY rarity) {
    std::optional<Constant::GRADE_LOOK> look = Constant::Grade(rarity);
    return look ? look->frame : std::string(Constant::FRAME_NO_GRADE);
}

// The message box over the results: the rows still show every piece, and this says which
// did not fit, so none vanishes without a word.
void TellBagFull() {
    BattleHooks* hooks = BattleHooks::Current();
    // A missing hook counts as nothing lost, so the notice opens only for a positive count.
    std::int32_t lost = hooks && hooks->equipmentNotKept ? hooks->equipmentNotKept() : 0;
    CanvasPopup* popup = CanvasPopup::Get();
    if (lost <= 0 || !popup) return;
    popup->OpenMessageBox(Tables::Lang::Get(LangId::NOTICE),
                          engine::formatText(Tables::Lang::Get(LangId::BAG_FULL_DROP_LOST), lost), "",
                          Tables::Lang::Get(LangId::OK), nullptr, nullptr, nullptr, true);
}

// Gives null both for an index past the end and for an empty reference, so callers need one check.
ResultElement* row(const std::vector<engine::Ref<ResultElement>>& rows, std::size_t index) {
    return index < rows.size() ? rows[index].get() : nullptr;
}

} // namespace

std::int32_t GoldAmount(bool victory, std::int32_t stageGold, std::int32_t pickedGold, float upgradeValue,
                        std::int32_t upgradeLevel) {
    // An upgrade value of 10 at level 5 gives a factor of 1.5. With 101 stage gold and 30 picked
    // up, a victory pays 131 × 1.5 = 196.5, cut to 196, and a defeat pays (30 + 50) × 1.5 = 120.
    float factor = upgradeValue * static_cast<float>(upgradeLevel) * 0.01f + 1;
    std::int32_t base = victory ? stageGold + pickedGold : pickedGold + stageGold / 2;
    return static_cast<std::int32_t>(factor * static_cast<float>(base));
}

bool BeginPayout(bool victory) {
    GameManager* gm = GameManager::instance;
    Spawner* spawner = gm ? gm->spawner.get() : nullptr;
    // Without a spawner there is nowhere to note the payment, so each call answers true.
    if (!spawner) return true;
    Spawner::Outcome outcome = victory ? Spawner::Outcome::VICTORY : Spawner::Outcome::DEFEAT;
    // A victory has usually been set by the timeline already, so EndStage refuses but the outcome
    // matches and the payout goes ahead. A defeat popup opening after that finds a different
    // outcome and gets false.
    if (spawner->_isPaid || (!spawner->EndStage(outcome) && spawner->_outcome != outcome)) return false;
    spawner->_isPaid = true;
    return true;
}

std::int32_t PayOut(bool victory, std::int32_t stageIndex) {
    GameManager* gm = GameManager::instance;
    if (!gm) return 0;
    // Zero value and level give a factor of 1, so a missing upgrade row or an unsaved level pays
    // the plain amount.
    float value = 0;
    std::int32_t level = 0;
    if (const Tables::StatUpgrade::Data* upgrade =
            Tables::StatUpgrade::Get(Constant::STATS_TYPE::GOLD_RATIO_UP)) {
        value = upgrade->value;
        if (const std::int32_t* saved = gm->_saveData.statLevel.find(upgrade->id)) level = *saved;
    }
    const Tables::Stage::Data* stage = Tables::Stage::Get(stageIndex);
    std::int32_t amount = GoldAmount(victory, stage ? stage->gold : 0, gm->_rewardGold, value, level);
    gm->_saveData.coin += amount;
    // Reset only after the amount is worked out, so the same pickups cannot count towards another
    // payout.
    gm->_rewardGold = 0;
    return amount;
}

void FillRewardRows(const std::vector<engine::Ref<ResultElement>>& rows, std::int32_t gold) {
    struct Reward {
        const engine::Sprite* frame;
        const engine::Sprite* icon;
        std::int32_t count;
        bool isScroll;
    };
    // Gold comes first, then equipment, then scrolls. Overflow cuts from the end, so scrolls are
    // the first to lose their rows.
    std::vector<Reward> rewards;
    rewards.push_back(
        {sprite(Constant::ATLAS_EQUIPMENT, "Frame_ETC"), sprite(Constant::ATLAS_ICON, "Coin"), gold, false});
    BattleHooks* hooks = BattleHooks::Current();
    if (hooks && hooks->rewardEquipment)
        if (const InventoryManager::EquipList* won = hooks->rewardEquipment())
            for (const auto& piece : *won)
                if (piece)
                    rewards.push_back({sprite(Constant::ATLAS_EQUIPMENT, frameOf(piece->rarity)),
                                       sprite(Constant::ATLAS_EQUIPMENT, piece->resourceName.value_or("")), 0,
                                       false});
    if (GameManager* gm = GameManager::instance)
        for (ATTACK_TYPE scroll : gm->_RewardScrollList)
            rewards.push_back(
                {sprite(Constant::ATLAS_ICON, "RuneIcon_Frame_0"),
                 AtlasManager::instance ? AtlasManager::instance->GetSpriteSkillIcon(scroll, false) : nullptr,
                 0, true});
    // More rewards than rows: the last row counts the ones left out instead of showing one.
    const bool overflow = rewards.size() > rows.size();
    // The last row is given up for the counter: 13 rewards in 10 rows show 9, and the tenth row
    // stands for the other 4. With no rows at all, row() yields null and nothing is drawn.
    const std::size_t shown = overflow && !rows.empty() ? rows.size() - 1 : rewards.size();
    for (std::size_t i = 0; i < shown; ++i)
        if (ResultElement* r = row(rows, i))
            r->SetInfo(rewards[i].frame, rewards[i].icon, rewards[i].count, rewards[i].isScroll);
    if (overflow && !rows.empty())
        if (ResultElement* r = row(rows, shown))
            r->SetMore(sprite(Constant::ATLAS_EQUIPMENT, "Frame_ETC"), std::int32_t(rewards.size() - shown));
    TellBagFull();
}

void RecordClear(GameManager::DATA& data, std::int32_t stageIndex) {
    // Zero is the mark of a cleared stage, which RecordSurvival checks for; it replaces any time
    // stored before.
    data.stageSurvivalTime[stageIndex] = 0;
}

void RecordSurvival(GameManager::DATA& data, std::int32_t stageIndex, float seconds) {
    // The horde is never cleared: its record is the longest time only.
    if (HordeWaves::IsHorde(stageIndex)) {
        data.hordeBestTime = std::max(data.hordeBestTime, seconds);
        return;
    }
    float* best = data.stageSurvivalTime.find(stageIndex);
    if (!best) {
        data.stageSurvivalTime.insert_or_assign(stageIndex, seconds);
        return;
    }
    // A stored 0 means cleared and must not be overwritten by a later defeat. Otherwise only a
    // longer time counts: against 120, a run of 95 changes nothing and 140 replaces it.
    if (*best != 0 && seconds > *best) *best = seconds;
}

std::int32_t ParseKills(std::string_view text) {
    std::int32_t kills = 0;
    // Reads the leading digits and leaves the 0 in place on failure: "12a" gives 12, while an
    // empty text, a leading space or a number too large gives 0.
    std::from_chars(text.data(), text.data() + text.size(), kills);
    return kills;
}

void StopBombFlash() {
    if (CanvasPopup* popup = CanvasPopup::Get()) popup->BombCancle();
}

void FreezeStage() {
    // This also drops delayed calls, so anything that must still happen after the freeze has to be
    // scheduled later.
    engine::Routines::stopAll();
    engine::Tweens::killAll();
    engine::Time::setTimeScale(0);
}

void ReturnToMenus() {
    auto reload = [] {
        // Time is restored inside the callback, right before the load, so a frozen stage does not
        // start moving again as soon as the cover is asked for.
        engine::Time::setTimeScale(1);
        engine::SceneManager::loadSceneAsync("Survival");
    };
    GameManager* gm = GameManager::instance;
    Canvas_Transition* cover = gm ? gm->canvas_Transition.get() : nullptr;
    if (cover)
        cover->PlayerAnimationStart(reload);
    else
        reload();
}

} // namespace StageResults
