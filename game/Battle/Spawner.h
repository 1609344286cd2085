#pragma once
// Runs a stage's timeline: every StageRule row, after its wait, brings monsters of the
// stage's slot 13 units from the hero; a boss row clears the field, walls the hero in and
// holds the timeline until the boss dies. Item boxes drop near the hero at random intervals.
// When the last row is done the stage is won.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Battle/HordeWaves.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"

namespace engine {
class Transform;
}
namespace Tables {
struct StageRuleRow;
}
class Enemy;
class Poolable;

class Spawner : public engine::ComponentT<Spawner> {
  public:
    static constexpr const char* kWallName = "Monster_Wall";
    // How long before a boss arrives its warning shows.
    static constexpr float kBossWarningSeconds = 3.0f;

    engine::Ref<engine::Transform> _playerPos;
    // The arena's corners about its centre: a rectangle that fits the phone's upright view
    // (10.8 by 19.2 units, the HUD across the top) with a stone's breadth to spare, so the
    // walls show on every side while the camera holds on the middle.
    engine::Vec2 _min{-4.8f, -6.0f};
    engine::Vec2 _max{4.8f, 6.0f};
    bool _isLastWave = false;
    const Tables::StageRuleRow* _data = nullptr;
    bool _isBoss = false;
    std::vector<Poolable*> _enemyPoolable;
    std::string _expKey;
    float _chance = 0;
    std::int32_t _selectStageIndex = 0;
    engine::Vec2 _random;
    // The centre of the walls of the boss fight in progress.
    engine::Vec2 _arenaCenter;

    // How the stage ended. The first end decides (the timeline's last row, the hero's death)
    // and every later one changes nothing; the result is then paid once.
    enum class Outcome { NONE, VICTORY, DEFEAT };
    Outcome _outcome = Outcome::NONE;
    bool _isPaid = false;
    // The endless horde's waves stop adding monsters once this many are alive.
    int _fieldCap = HordeWaves::kFieldCap;

    Spawner() = default;
    Spawner(const Spawner& other);
    ~Spawner() override;

    void OnDestroy() override;

    // Records the hero's root transform (the game manager's PlayerPos).
    void Init();
    // Starts the timeline and the item boxes on the routine scheduler.
    void StartSpawn(std::int32_t stageIndex);
    Enemy* SpawnMonster(const std::string& resource, float maxHp, float damage, float moveSpeed, float scale,
                        bool isReSpawn, bool isBoss, float delay, float range, const std::string& expKey,
                        std::int32_t nameId);
    void ReSpawn(Enemy* enemy);
    void SpawnWall(engine::Vec3 position);
    void SpawnItemBox();
    // How many walls an arena takes.
    int ArenaWallCount() const;
    // True when this end decides the stage; false once it has ended.
    bool EndStage(Outcome outcome);
    bool IsOver() const { return _outcome != Outcome::NONE; }

    // The gem key of a draw in [0, 1] for a row's chances.
    static const char* ExpKeyOfDraw(float chance, float expChance1, float expChance2);

  private:
    engine::Routine CorTimeline(std::int32_t stageIndex);
    engine::Routine CorItemBox();
    void BeginBossFight(const Tables::StageRuleRow& row);
    void EndBossFight();
    void SpawnRow(const Tables::StageRuleRow& row, std::int32_t stageIndex);
    void BuildArena(engine::Vec2 center);
    // The boss comes in where it would anywhere, then steps inside the walls.
    void BringBossInside();
    // Every live non-boss monster in a snapshot of the pool's list is removed.
    void ClearField(bool isExp);
    void Finish();
    void WarmPools(std::int32_t stageIndex);
    engine::Vec2 RandomOffset();
    engine::Vec3 HeroPosition() const;
};
