/*
 * Pins down the stored numbers, names and colours that table data and other code refer to, so that
 * renumbering or renaming one of them fails here. Enum checks go both ways, value to name and name
 * to value. The last test runs a coroutine on a freshly reset headless engine to show that one
 * shared wait object can be awaited repeatedly.
 */
#include <gtest/gtest.h>

#include "Tables/AttackType.h"
#include "Tables/Constant.h"
#include "Tables/EnumInfo.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"

namespace {
using S = Constant::STATS_TYPE;

TEST(Constant, StoredValuesAndTheirNames) {
    EXPECT_EQ(int(ATTACK_TYPE::MEAT), 17);
    EXPECT_EQ(int(ATTACK_TYPE::MAX), 18);
    EXPECT_STREQ(AttackTypeName(ATTACK_TYPE::ICEFRAME), "ICEFRAME");
    // Parsing ignores case, so this mixed-case spelling finds the value. MAX has the number 18 but
    // is refused as a name, just like an unknown word.
    EXPECT_EQ(ParseAttackType("chainLightning"), ATTACK_TYPE::CHAINLIGHTNING);
    EXPECT_EQ(ParseAttackType("MAX"), std::nullopt);
    EXPECT_EQ(ParseAttackType("Fireball"), std::nullopt);

    EXPECT_EQ(int(S::LIGHTNIG_LEVEL), 14);
    EXPECT_EQ(int(S::RESURECTION), 27);
    EXPECT_EQ(int(S::ITEM_SELL_VALUE_UP), 37);
    EXPECT_STREQ(EnumName(S::FIELD_EXP_RATIO_UP), "FIELD_EXP_RATIO_UP");
    EXPECT_EQ(ParseStatsType("hp_rezen"), S::HP_REZEN);
    EXPECT_STREQ(EnumName(Constant::EQUEPMENT_TYPE::BOOTS), "BOOTS");
    EXPECT_EQ(int(Constant::RARITY::A), 1);
    EXPECT_STREQ(EnumInfoOf(Constant::RARITY{}).NameOf(5), "E");
    EXPECT_STREQ(EnumInfoOf(Constant::RARITY{}).NameOf(0), "");
    EXPECT_EQ(int(Constant::STATUS_EFFECT::GRAVITY), 3);
    // Text made of digits parses to that number.
    EXPECT_EQ(EnumInfoOf(S{}).Parse("12"), 12);
}

TEST(Constant, RarityLooksOnlyForOneToFive) {
    EXPECT_EQ(Constant::GradeColor(3), Constant::COLOR_GRADE_3);
    EXPECT_EQ(Constant::GradeFrameName(5), "Frame_5");
    std::optional<Constant::GRADE_LOOK> a = Constant::Grade(Constant::RARITY::A);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->color, Constant::COLOR_GRADE_1);
    EXPECT_EQ(a->frame, "Frame_1");
    EXPECT_EQ(a->iconFrame, "Frame_1_Icon");
    // Both neighbours of the range 1 to 5 are tried, then a negative and a large number. The
    // optionals come back empty, while the frame name falls back to an empty string.
    for (int outside : {0, 6, -1, 1000}) {
        EXPECT_FALSE(Constant::Grade(outside));
        EXPECT_FALSE(Constant::GradeColor(outside));
        EXPECT_EQ(Constant::GradeFrameName(outside), "");
    }
}

TEST(Constant, FixedValues) {
    EXPECT_FLOAT_EQ(Constant::COLOR_CRITICAL.g, 0.917647064f);
    EXPECT_FLOAT_EQ(Constant::COLOR_ENABLE.r, 0.9294f);
    // The selected tab is 300 wide and 190 high.
    EXPECT_EQ(Constant::BIG_BTN_HEIGHT, 300);
    EXPECT_EQ(Constant::BIG_BTN_WIDTH, 190);
    EXPECT_STREQ(Constant::BASE_RULE_KEY::ALL[15], "PATROL_TIME");
    EXPECT_STREQ(Constant::BASE_RULE_KEY::ITEMBOX_GENERATE_TIME, "ITEMBOX_GENERATE_TIME");
    EXPECT_EQ((Constant::ITEM_INFO{"f", "i", 0}.CountText()), "");
    EXPECT_EQ((Constant::ITEM_INFO{"f", "i", 3}.CountText()), "x 3");
}

} // namespace

namespace {
engine::Routine waitTwice(int* seconds) {
    co_await Constant::WAIT_FOR_SECONDS_ONE;
    ++*seconds;
    co_await Constant::WAIT_FOR_SECONDS_ONE;
    ++*seconds;
}
} // namespace

TEST(Constant, TheSharedOneSecondWaitIsReusable) {
    engine::Engine::reset();
    int seconds = 0;
    engine::Routines::start(waitTwice(&seconds));
    // The first run gets one frame more than a second's worth, the second exactly 60, so 121
    // frames give two increments.
    engine::Engine::runHeadless(61, 1.0f / 60.0f);
    EXPECT_EQ(seconds, 1);
    engine::Engine::runHeadless(60, 1.0f / 60.0f);
    EXPECT_EQ(seconds, 2);
    engine::Engine::reset();
}
