// A seeded run is the same run whenever its popups are answered.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Battle/BattleLinks.h"
#include "Cli/AutoPlayer.h"
#include "Scenes/StagePopupsBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Joystick.h"
#include "game/Battle/BattleFixture.h"

namespace {

class ReplayTest : public BattleFixture {
  protected:
    // Plays `seconds` of game time of stage 1 with the bot steering; a popup that holds the
    // game is answered after `wait` frozen frames. Gives what the run came to.
    std::string play(float seconds, int wait) {
        engine::Random::seed(11);
        StagePopupsBuilder::Connect();
        gm->StartStage(1);
        AutoPlayer bot;
        float played = 0;
        int held = 0, answers = 0;
        while (played < seconds) {
            if (engine::Time::timeScale() == 0) {
                if (held++ >= wait && AutoPlayer::AnswerPopups(*hero)) ++answers, held = 0;
            } else {
                engine::Joystick::setDeviceAxis(bot.Steer(*hero));
            }
            frames(1);
            played += engine::Time::deltaTime();
        }
        engine::Joystick::setDeviceAxis({0, 0});
        std::ostringstream out;
        engine::Vec3 at = hero->transform()->position();
        out << "answers " << answers << " level " << hero->_level << " hp " << hero->_hp << " kills "
            << BattleLinks::Kills() << " at " << at.x << "," << at.y << " next draw "
            << engine::Random::value();
        for (const auto& [kind, dealt] : hero->_damageDictionary)
            if (dealt != 0) out << " " << AttackTypeName(kind) << "=" << dealt;
        return out.str();
    }
    // A fresh scene, as the next test would get.
    void restart() {
        TearDown();
        SetUp();
    }
};

TEST_F(ReplayTest, TheAnswersMomentDoesNotChangeTheRun) {
    const std::string now = play(40, 0);
    EXPECT_NE(now.find("answers 1"), std::string::npos) << now;
    for (int wait : {1, 7}) {
        restart();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(play(40, wait), now) << "answered after " << wait << " frozen frames";
    }
}

} // namespace
