/*
 * Feeds the endless stage with monsters. Run walks the rule rows over and over, pausing before
 * each, and SpawnWave splits a row's grown count into batches that Spawn places one monster at a
 * time until the field is full. The round number drives all growth, in count as well as in hp and
 * damage.
 */
#include "Battle/HordeWaves.h"

#include <algorithm>
#include <cmath>

#include "Battle/PoolManager.h"
#include "Battle/Spawner.h"
#include "Tables/HordeRule.h"
#include "Tables/Monster.h"
#include "Tables/Stage.h"
#include "engine/random/Random.h"

namespace {

// Resumes on the next frame that moves game time: a frozen game (a level-up) holds a wave.
constexpr engine::WaitForSeconds kNextGameFrame{0.0001f};

int liveMonsters() {
    return PoolManager::instance ? PoolManager::instance->LiveMonsterCount() : 0;
}

} // namespace

std::int32_t HordeWaves::StageIndex() {
    if (!Tables::HordeRule::isLoaded() || !Tables::Stage::isLoaded() || Tables::HordeRule::Get().empty()) return 0;
    return std::int32_t(Tables::Stage::Db().data.size());
}

bool HordeWaves::IsHorde(std::int32_t stage) {
    // The first test matters because StageIndex gives 0 when there is no horde, and stage 0 must
    // not match it.
    return stage > 0 && stage == StageIndex();
}

float HordeWaves::RatioInRound(float ratio, float growth, int round) {
    return ratio * std::pow(growth, float(round));
}

std::int32_t HordeWaves::CountInRound(const Tables::HordeRuleRow& row, int round) {
    // A count of 50 with growth 1.2 gives 50 * 1.44 = 72 in round 2. The result stays a float
    // until it is capped, since growth without end would overflow the integer.
    float count = std::round(RatioInRound(float(row.count), row.countGrowth, round));
    // Past the cap a count means nothing more.
    return count >= float(kFieldCap) * 4 ? kFieldCap * 4 : std::int32_t(count);
}

engine::Routine HordeWaves::Run(Spawner& spawner, std::int32_t stage) {
    const auto& rows = Tables::HordeRule::Get();
    // With no rows the inner loop would never suspend, and this one would spin forever.
    for (int round = 0; !rows.empty(); ++round)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Tables::HordeRuleRow& row = rows.at_position(i).second;
            // The time is a pause after the previous wave has finished arriving, not a moment
            // counted from the stage's start.
            co_await engine::WaitForSeconds(row.time);
            co_await SpawnWave(spawner, row, round, stage);
        }
}

engine::Routine HordeWaves::SpawnWave(Spawner& spawner, const Tables::HordeRuleRow& row, int round,
                                      std::int32_t stage) {
    const std::int32_t count = CountInRound(row, round);
    // A count of 250 arrives as 100, 100 and 50, with a wait before the second and third batches.
    for (std::int32_t done = 0; done < count; done += kPerFrame) {
        if (done > 0) co_await kNextGameFrame;
        // A full field drops the rest of this wave; Run still goes on to the next row.
        if (!Spawn(spawner, row, round, stage, std::min(kPerFrame, count - done))) co_return;
    }
}

bool HordeWaves::Spawn(Spawner& spawner, const Tables::HordeRuleRow& row, int round, std::int32_t stage,
                       std::int32_t count) {
    const Tables::Monster::Data* m = Tables::Monster::Get(Tables::Stage::GetMonsterInfo(row.monsterId, stage));
    if (!m) return true;
    const float ratio = Tables::Stage::GetStatRatio(stage);
    const float hp = m->hp * ratio * RatioInRound(row.hpRatio, row.statGrowth, round);
    const float damage = m->damage * ratio * RatioInRound(row.damageRatio, row.statGrowth, round);
    for (std::int32_t n = 0; n < count; ++n) {
        // Tested before each monster, so a batch can stop partway.
        if (liveMonsters() >= spawner._fieldCap) return false;
        spawner._chance = engine::Random::range(0.0f, 1.0f);
        spawner._expKey = Spawner::ExpKeyOfDraw(spawner._chance, row.expChance1, row.expChance2);
        spawner.SpawnMonster(m->resource, hp, damage, m->speed, m->scale, true, false, m->delay, m->range,
                             spawner._expKey, m->nameId);
    }
    return true;
}
