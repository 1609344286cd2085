#include <gtest/gtest.h>

#include "Battle/DamageText.h"
#include "Battle/PauseSkillSlotElement.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

class HudTest : public BattleObjectsFixture {
  protected:
    void SetUp() override {
        BattleObjectsFixture::SetUp();
        // Only the numbers a test shows itself.
        if (hero) hero->_shootDelay = 1e9f;
    }
    DamageText* lastNumber() const {
        DamageText* found = nullptr;
        for (auto* number : hud->_damageFontparent->getComponentsInChildren<DamageText>())
            found = number;
        return found;
    }
};

TEST(HudClock, ClockTexts) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {15.9f, "00:15"}, {75.4f, "01:15"}, {3599.9f, "59:59"}, {3725, "01:02:05"}};
    for (const Case& c : cases)
        EXPECT_EQ(CanvasInGame::ClockText(c.seconds), c.text) << c.seconds;
}

TEST_F(HudTest, StartShowsZerosAndTheWholeTimeline) {
    EXPECT_EQ(hud->tmpKill->text, "0");
    EXPECT_EQ(hud->tmpCoin->text, "0");
    EXPECT_EQ(hud->tmpLevel->text, "0");
    EXPECT_FLOAT_EQ(hud->_totalTime, 1 + 10 + 20);
    EXPECT_FALSE(hud->BossNameObj->activeSelf());
    EXPECT_FALSE(hud->sliderBossHp->gameObject()->activeSelf());
    hud->LevelRefresh(1);
    EXPECT_EQ(hud->tmpLevel->text, "1");
}

// The stage's start shows the full hit points at once, and a blow past zero stops at zero.
TEST_F(HudTest, HitPointsShowFromTheStartAndNeverBelowZero) {
    hero->_maxHp = 100;
    gm->StartStage(1);
    EXPECT_EQ(hud->tmpHp->text, "100 / 100");
    hero->_defence = 0;
    hero->TakeDamage(120);
    EXPECT_EQ(hero->_hp, 0);
    EXPECT_EQ(hud->tmpHp->text, "0 / 100");
    EXPECT_TRUE(hero->isDie);
    hero->TakeDamage(50);
    EXPECT_EQ(hud->tmpHp->text, "0 / 100");
}

// The clock runs in game time, and not at all while a boss is out; the boss bar then takes
// the experience bar's place.
TEST_F(HudTest, ClockStandsStillDuringTheBossFight) {
    seconds(3.1f);
    EXPECT_EQ(hud->tmpTime->text, "00:03");
    float fill = hud->sliderTime->fillAmount();
    EXPECT_NEAR(fill, hud->_time / 31, 1e-6f);
    hud->StopTime();
    hud->SetActiveBossInfo(true);
    seconds(5);
    EXPECT_EQ(hud->tmpTime->text, "00:03");
    EXPECT_FLOAT_EQ(hud->sliderTime->fillAmount(), fill);
    EXPECT_FALSE(hud->silderExp->gameObject()->activeSelf());
    EXPECT_TRUE(hud->sliderBossHp->gameObject()->activeSelf());
    EXPECT_TRUE(hud->BossNameObj->activeSelf());
    hud->ResumeTime();
    hud->SetActiveBossInfo(false);
    engine::Time::setTimeScale(0);
    seconds(2);
    EXPECT_EQ(hud->tmpTime->text, "00:03");
    engine::Time::setTimeScale(1);
    seconds(1);
    EXPECT_EQ(hud->tmpTime->text, "00:04");
    EXPECT_TRUE(hud->silderExp->gameObject()->activeSelf());
}

TEST_F(HudTest, BarsAndCounters) {
    hud->ChangeSliderHp(45, 120);
    EXPECT_FLOAT_EQ(hud->silderHp->value(), 0.375f);
    EXPECT_EQ(hud->tmpHp->text, "45 / 120");
    // Healing by ratios leaves fractions; the text shows whole points.
    hud->ChangeSliderHp(176.66139f, 176.66139f);
    EXPECT_EQ(hud->tmpHp->text, "176 / 176");
    hud->ChangeSliderHp(0.4f, 120);
    EXPECT_EQ(hud->tmpHp->text, "1 / 120");
    // An overkill blow handed on as it came reads as empty.
    hud->ChangeSliderHp(-35.5f, 120);
    EXPECT_EQ(hud->tmpHp->text, "0 / 120");
    EXPECT_FLOAT_EQ(hud->silderHp->value(), 0);

    seconds(0.2f);
    EXPECT_FLOAT_EQ(hud->silderExp->fillAmount(), 0);
    hud->ChangeSliderExp(1, 4);
    seconds(0.05f);
    EXPECT_GT(hud->silderExp->fillAmount(), 0);
    EXPECT_LT(hud->silderExp->fillAmount(), 0.25f);
    hud->ChangeSliderExp(3, 4); // the running tween gives way
    seconds(0.15f);
    EXPECT_FLOAT_EQ(hud->silderExp->fillAmount(), 0.75f);

    hud->ChangeSliderBossHp(30, 120);
    EXPECT_FLOAT_EQ(hud->sliderBossHp->fillAmount(), 0.25f);
    hud->SetBossName("King Slime");
    EXPECT_EQ(hud->tmpBossName->text, "King Slime");
    hud->KillCountUp();
    hud->KillCountUp();
    EXPECT_EQ(hud->tmpKill->text, "2");
    hud->WaveCountUp();
    EXPECT_EQ(hud->tmpWave->text, "Wave 1");
}

TEST_F(HudTest, DamageNumbersRoundOrShowTheDecimal) {
    struct Case {
        float damage;
        bool critical, decimal;
        const char* text;
    } cases[] = {{12.6f, false, false, "13"},
                 {12.4f, false, false, "12"},
                 {0.26f, true, true, "0.3"},
                 {7, false, true, "7.0"}};
    Enemy* e = monster({2, 1, 0});
    for (const Case& c : cases) {
        hud->ShowDamageText(e->gameObject(), c.damage, c.critical, c.decimal);
        DamageText* number = lastNumber();
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->_tmpDamage->text, c.text);
        EXPECT_EQ(number->_tmpDamage->color, c.critical ? Constant::COLOR_CRITICAL : engine::Color::white());
    }
}

// A critical number reads apart from an ordinary one: its colour and rim, and it pops larger
// at once and stays larger; both go back to the pool alike.
TEST_F(HudTest, CriticalNumberPopsLargerInItsOwnColours) {
    Enemy* e = monster({2, 1, 0});
    hud->ShowDamageText(e->gameObject(), 5, false, false);
    DamageText* plain = lastNumber();
    hud->ShowDamageText(e->gameObject(), 10, true, false);
    DamageText* critical = lastNumber();
    ASSERT_NE(plain, critical);
    EXPECT_TRUE(critical->IsCritical());
    EXPECT_FALSE(plain->IsCritical());
    EXPECT_NE(critical->_tmpDamage->color, plain->_tmpDamage->color);
    EXPECT_NE(critical->_tmpDamage->outlineColor, plain->_tmpDamage->outlineColor);
    float previous = 0;
    for (float at : {0.1f, 0.25f, 0.6f}) {
        seconds(at - previous);
        previous = at;
        EXPECT_GT(critical->transform()->localScale().x, plain->transform()->localScale().x * 1.3f) << at;
        // The pop: past the size it settles at within a quarter of a second.
        if (at == 0.25f) {
            EXPECT_GT(critical->transform()->localScale().x, DamageText::kCriticalPeakScale);
        }
    }
    seconds(0.5f);
    EXPECT_FALSE(critical->gameObject()->activeSelf());
    EXPECT_EQ(critical->transform()->localScale(), Constant::VEC3DOT8);
    EXPECT_FALSE(critical->IsCritical());
}

// A number rises one unit over a second above the monster, then goes back to the pool with
// its scale put back.
TEST_F(HudTest, DamageNumberRisesAndGoesBack) {
    Enemy* e = monster({2, 1, 0});
    int waiting = pool()->waitingCount(CanvasInGame::kDamageTextName);
    hud->ShowDamageText(e->gameObject(), 5, false, false);
    DamageText* number = lastNumber();
    EXPECT_EQ(number->transform()->parent(), &hud->_damageFontparent->transform());
    seconds(0.5f);
    EXPECT_GT(number->WorldPosition().y, 1.3f);
    EXPECT_GT(number->transform()->localScale().x, 0.8f);
    seconds(0.6f);
    EXPECT_FALSE(number->gameObject()->activeSelf());
    EXPECT_EQ(number->transform()->localScale(), Constant::VEC3DOT8);
    EXPECT_FALSE(number->isActive);
    EXPECT_EQ(pool()->waitingCount(CanvasInGame::kDamageTextName), waiting);
}

// Numbers move without tweens of their own, yet frame by frame exactly as the tweens they
// stand for: the rise (one unit over a second, the default ease) and the swell, a linear one
// or the critical pop, then the shrink that starts the frame after. Frozen time moves nothing,
// and a number shown again from the pool starts afresh.
TEST_F(HudTest, DamageNumbersMoveAsTheirTweensWould) {
    Enemy* e = monster({2, 1, 0});
    struct Reference {
        DamageText* number;
        float y;
        engine::Vec3 scale;
    };
    auto show = [&](bool critical) {
        hud->ShowDamageText(e->gameObject(), 5, critical, false);
        Reference* r = new Reference{lastNumber(), 0, {}};
        r->y = r->number->WorldPosition().y;
        r->scale = r->number->transform()->localScale();
        engine::Tweens::to([r] { return r->y; }, [r](float y) { r->y = y; }, r->y + DamageText::kRise, 1.0f)
            .setTarget(r);
        const float peak = critical ? DamageText::kCriticalPeakScale : 1.2f;
        const float end = critical ? 0.9f : 0.6f;
        auto get = [r] { return r->scale; };
        auto set = [r](engine::Vec3 s) { r->scale = s; };
        engine::Tween swell = engine::Tweens::to(get, set, {peak, peak, peak}, 0.7f).setTarget(r);
        if (critical)
            swell.setEase(engine::Ease::OutBack, DamageText::kCriticalOvershoot);
        else
            swell.setEase(engine::Ease::Linear);
        swell.onComplete([r, get, set, end] {
            engine::Tweens::to(get, set, {end, end, end}, 0.3f).setEase(engine::Ease::Linear).setTarget(r);
        });
        return r;
    };
    std::vector<DamageText*> seen;
    for (int round = 0; round < 2; ++round) {
        // The pool hands copies out first in, first out: the two put away come next.
        if (round == 1)
            for (int i = pool()->waitingCount(CanvasInGame::kDamageTextName); i > 2; --i)
                hud->ShowDamageText(e->gameObject(), 1, false, false);
        Reference* plain = show(false);
        Reference* critical = show(true);
        if (round == 1) {
            auto reused = [&](DamageText* n) { return n == seen[0] || n == seen[1]; };
            EXPECT_TRUE(reused(plain->number));
            EXPECT_TRUE(reused(critical->number));
        }
        seen = {plain->number, critical->number};
        for (int frame = 0; frame < 70 && plain->number->gameObject()->activeSelf(); ++frame) {
            engine::Time::setTimeScale(frame >= 20 && frame < 23 ? 0.0f : 1.0f);
            step();
            for (Reference* r : {plain, critical}) {
                if (!r->number->gameObject()->activeSelf()) continue;
                EXPECT_EQ(r->number->WorldPosition().y, r->y) << round << " " << frame;
                EXPECT_EQ(r->number->transform()->localScale(), r->scale) << round << " " << frame;
            }
        }
        engine::Time::setTimeScale(1);
        EXPECT_FALSE(plain->number->gameObject()->activeSelf());
        EXPECT_FALSE(critical->number->gameObject()->activeSelf());
        for (Reference* r : {plain, critical}) {
            engine::Tweens::kill(r);
            delete r;
        }
    }
}

} // namespace
