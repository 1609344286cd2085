// The person bot: it sees only the screen and acts a quarter of a second late.
#include <gtest/gtest.h>

#include "Cli/AutoPlayer.h"
#include "Cli/PersonPlayer.h"
#include "engine/render/Camera.h"
#include "game/Battle/BattleFixture.h"

namespace {

class PersonPlayerTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hero->transform()->setPosition({0, 0, 0});
        frames(1); // the camera comes to the hero
    }
};

TEST_F(PersonPlayerTest, ScreenIsTheCameraView) {
    AutoPlayer::View view = PersonPlayer::ScreenView(*hero);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    struct Case {
        engine::Vec2 where;
        bool seen;
    } cases[] = {{{0, 0}, true},     {{5.3f, 9.5f}, true},  {{-5.3f, -9.5f}, true},
                 {{5.6f, 0}, false}, {{0, -9.8f}, false},   {{-20, 3}, false}};
    for (const Case& c : cases) {
        engine::Vec2 at = c.where * (camera->orthographicSize / 9.6f);
        EXPECT_EQ(view.Sees(at), c.seen) << at.x << "," << at.y;
        EXPECT_TRUE(AutoPlayer::View{}.Sees(at));
    }
}

// A boss just past the screen's side: the autoplay bot flees it, a person does not know it is there.
TEST_F(PersonPlayerTest, OffScreenMonstersAreNotSeen) {
    const engine::Camera* camera = engine::Camera::main();
    Enemy* boss = monster({camera->halfWidth() + 0.6f, 0, 0}, 1e6f, 10, 0.01f, false, true);
    ASSERT_NE(boss, nullptr);
    AutoPlayer bot;
    EXPECT_LT(bot.Steer(*hero).x, -0.5f);
    EXPECT_EQ(bot.Steer(*hero, PersonPlayer::ScreenView(*hero)), (engine::Vec2{0, 0}));
    // In sight, the person flees it too.
    boss->transform()->setPosition({camera->halfWidth() - 0.6f, 0, 0});
    EXPECT_LT(bot.Steer(*hero, PersonPlayer::ScreenView(*hero)).x, -0.5f);
}

// What it sees now it acts on a quarter of a second later.
TEST_F(PersonPlayerTest, ReactsAQuarterSecondLate) {
    const engine::Camera* camera = engine::Camera::main();
    monster({camera->halfWidth() - 1.5f, 0, 0}, 1e6f, 10, 0.01f, false, true);
    PersonPlayer person;
    const float frame = 1.0f / 60;
    int waited = 0;
    while (person.Steer(*hero, frame) == engine::Vec2{0, 0} && waited < 60)
        ++waited;
    EXPECT_EQ(waited, 15);
    EXPECT_LT(person.Steer(*hero, frame).x, -0.5f);
}

} // namespace
