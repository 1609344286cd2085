// The measured battle under a held sky: the shots it keeps in the air come out of the game's
// own pools and hold near the counts asked for, neither running dry nor piling up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Cli/BattleFrameScenario.h"

namespace {

TEST(BattleFrameScenarioTest, HeldShotsStayNearTheirCountsWhileTheCrowdStands) {
    constexpr int kMonsters = 300;
    constexpr int kHeld = 60;
    Cli::BattleFrameScenario scenario;
    std::string error = scenario.setUp((std::filesystem::path(ARCANEPAWS_TEST_ASSETS) / "Tables").string(),
                                       kMonsters, 120);
    ASSERT_EQ(error, "");
    scenario.holdShots(kHeld, kHeld);
    for (int frame = 0; frame < 120; ++frame) scenario.step();
    std::size_t fewestHero = kHeld * 10, mostHero = 0, fewestMonster = kHeld * 10, mostMonster = 0;
    for (int sample = 0; sample < 6; ++sample) {
        for (int frame = 0; frame < 10; ++frame) scenario.step();
        Cli::BattleCensus census = Cli::BattleFrameScenario::census();
        fewestHero = std::min(fewestHero, census.heroShots);
        mostHero = std::max(mostHero, census.heroShots);
        fewestMonster = std::min(fewestMonster, census.monsterShots);
        mostMonster = std::max(mostMonster, census.monsterShots);
        EXPECT_GE(census.monsters, std::size_t(kMonsters * 9 / 10)) << "sample " << sample;
    }
    // The horde's own shooters and the hero's own shots come on top of the held ones; the
    // shots that struck are replaced, never more than that.
    EXPECT_GE(fewestHero, std::size_t(kHeld / 2));
    EXPECT_LE(mostHero, std::size_t(kHeld + 15));
    EXPECT_GE(fewestMonster, std::size_t(kHeld * 3 / 4));
    EXPECT_LE(mostMonster, std::size_t(kHeld + 30));
    scenario.tearDown();
}

} // namespace
