// The bot's pick among the level-up offers.
#include <vector>

#include "Battle/Pop_LevelUp.h"
#include "Cli/AutoPlayer.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

namespace {

using K = ATTACK_TYPE;

class AutoPlayerOfferTest : public BattleFixture {};

TEST_F(AutoPlayerOfferTest, PrefersMeatWhenHurtSpiritsEarlyAndHeldSkillsLater) {
    hero->_skillLevel[K::FIRE] = 2;
    hero->_skillLevel[K::METEOR] = 3;
    struct Case {
        float hpShare;
        std::int32_t heroLevel;
        std::vector<K> offers;
        std::size_t pick;
    };
    // Each pick is an index into the offers. FIRE is held at 2 and METEOR at 3: at full health a
    // level 3 hero takes FIRE although METEOR stands higher, while at level 12 the same pair gives
    // METEOR. In the EARTH and LASER rows a skill not raised above beats the held FIRE.
    std::vector<Case> cases = {
        {0.2f, 3, {K::FIRE, K::METEOR, K::MEAT}, 2}, {1.0f, 3, {K::METEOR, K::FIRE, K::MEAT}, 1},
        {1.0f, 3, {K::FIRE, K::EARTH, K::MEAT}, 1},  {1.0f, 12, {K::FIRE, K::METEOR, K::MEAT}, 1},
        {1.0f, 12, {K::FIRE, K::LASER, K::MEAT}, 1}, {1.0f, 12, {K::MEAT, K::MEAT, K::LASER}, 2},
    };
    for (const Case& c : cases) {
        hero->_hp = hero->MaxHp() * c.hpShare;
        hero->_level = c.heroLevel;
        EXPECT_EQ(AutoPlayer::ChooseOffer(*hero, c.offers), c.pick) << c.hpShare << " " << c.heroLevel;
    }
}

TEST_F(AutoPlayerOfferTest, AnswersAnOpenChoiceAndLetsTimeRun) {
    // Stopped beforehand, so the scale of 1 checked below cannot be one that was simply never
    // changed.
    engine::Time::setTimeScale(0);
    Pop_LevelUp::instance->ActivePopup();
    // Read once the popup is open, so the level gained must come from answering it.
    std::int32_t level = hero->_level;
    EXPECT_TRUE(AutoPlayer::AnswerPopups(*hero));
    EXPECT_EQ(hero->_level, level + 1);
    EXPECT_FALSE(Pop_LevelUp::instance->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(AutoPlayer::AnswerPopups(*hero));
}

} // namespace
