// The screen shake on a heavy blow: only the view moves, and it comes back to the hero.
#include <gtest/gtest.h>

#include "Presentation/CameraShake.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/Battle/BattleFixture.h"

namespace {

class CameraShakeTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        shake = CameraShake::Main();
        ASSERT_NE(shake, nullptr);
        hero->_hp = hero->_maxHp = 100;
        hero->_hpRatio = 1;
        hero->_defence = 0;
        hero->_isShield = false;
    }
    engine::Vec2 followed() const {
        return hero->transform()->position().xy() + camera->followOffset;
    }
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, OnlyAHeavyBlowShakes) {
    struct Case {
        float damage;
        bool shakes;
    } cases[] = {{1, false}, {5, false}, {9, true}, {40, true}};
    for (const Case& c : cases) {
        seconds(CameraShake::kSeconds + 0.1f);
        ASSERT_FALSE(shake->IsShaking());
        hero->_hp = 100;
        hero->TakeDamage(c.damage);
        EXPECT_EQ(shake->IsShaking(), c.shakes) << c.damage;
    }
}

// The view leaves the follow point while shaking, small, and lands back on it exactly; the
// hero (the follow target) is never moved. A frozen game holds the shake where it is.
TEST_F(CameraShakeTest, ViewReturnsToTheFollowPointAndTheHeroStays) {
    hero->transform()->setPosition({3, -2, 0});
    frames(1);
    ASSERT_EQ(camera->transform()->position().xy(), followed());
    shake->Shake(1);
    float widest = 0;
    for (int frame = 0; frame < 10; ++frame) {
        frames(1);
        EXPECT_EQ(hero->transform()->position(), (engine::Vec3{3, -2, 0}));
        widest = std::max(widest, (camera->transform()->position().xy() - followed()).magnitude());
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, CameraShake::kAmplitude * 1.5f);
    engine::Time::setTimeScale(0);
    frames(60);
    EXPECT_TRUE(shake->IsShaking());
    engine::Time::setTimeScale(1);
    seconds(CameraShake::kSeconds);
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(camera->shakeOffset, (engine::Vec2{0, 0}));
    EXPECT_EQ(camera->transform()->position().xy(), followed());
    EXPECT_EQ(CameraShake::OffsetAt(CameraShake::kSeconds, 1), (engine::Vec2{0, 0}));
}

} // namespace
