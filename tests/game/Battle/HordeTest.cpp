// The endless horde on the game's own tables: its waves fill the field round after round, up
// to the spawner's cap, while the hero stands.
#include <gtest/gtest.h>

#include <vector>

#include "Battle/HordeWaves.h"
#include "game/Battle/BattleFixture.h"

namespace {

class HordeTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "assets/Tables"; }
    void SetUp() override {
        BattleFixture::SetUp();
        if (HasFatalFailure()) return;
        // The hero neither falls nor fights: the field shows the waves alone.
        hero->_isShield = true;
        hero->_shootDelay = 1e9f;
    }
    static int live() { return PoolManager::instance->LiveMonsterCount(); }
};

TEST_F(HordeTest, TheWavesFillTheFieldOverTheClockUpToTheCap) {
    const std::int32_t horde = HordeWaves::StageIndex();
    ASSERT_GT(horde, 1);
    spawner->_fieldCap = 400;
    gm->StartStage(horde);
    std::vector<int> counts;
    for (int sample = 0; sample < 8; ++sample) {
        seconds(10);
        counts.push_back(live());
    }
    // Every sample holds more than the one before until the cap; nothing falls short of it
    // afterwards, and the field never passes it.
    for (std::size_t i = 1; i < counts.size(); ++i) {
        if (counts[i - 1] < spawner->_fieldCap) {
            EXPECT_GT(counts[i], counts[i - 1]) << "at " << (i + 1) * 10 << " s";
        }
        EXPECT_LE(counts[i], spawner->_fieldCap);
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_EQ(counts.back(), spawner->_fieldCap);
}

} // namespace
