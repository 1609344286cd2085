#include "Progression/PlayerEquipApply.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "InventoryTestSupport.h"
#include "engine/log/Log.h"

namespace {
using namespace inventorytest;

// Options by kind, one row each, for pieces made by hand.
const char* kOptions = R"({"version":"t","data":{
 "1":{"id":1,"type":"DAMAGE"},"2":{"id":2,"type":"DAMAGE_RATIO"},"3":{"id":3,"type":"DELAY"},
 "4":{"id":4,"type":"HP"},"5":{"id":5,"type":"HP_RATIO"},"6":{"id":6,"type":"MOVE_SPEED"},
 "7":{"id":7,"type":"DEFENCE"},"8":{"id":8,"type":"DEFENCE_RATIO"},"9":{"id":9,"type":"ITEM_RANGE"},
 "10":{"id":10,"type":"FIRE_LEVEL"},"11":{"id":11,"type":"WATER_LEVEL"},"12":{"id":12,"type":"EARTH_LEVEL"},
 "13":{"id":13,"type":"AIR_LEVEL"},"14":{"id":14,"type":"LIGHTNIG_LEVEL"},"17":{"id":17,"type":"CRITICAL_RATE"},
 "18":{"id":18,"type":"CRITICAL_DAMAGE"},"22":{"id":22,"type":"FIRE_DAMAGE"},"23":{"id":23,"type":"WATER_DAMAGE"},
 "24":{"id":24,"type":"EARTH_DAMAGE"},"25":{"id":25,"type":"AIR_DAMAGE"},"26":{"id":26,"type":"LIGHTNING_DAMAGE"},
 "34":{"id":34,"type":"SKILL_UP"},"16":{"id":16,"type":"GOLD_DROP"},
 "104":{"id":104,"type":"HP"}}})";

// Counts its resets, so a test can tell that each spirit was reset exactly once.
struct FakeSpirit {
    int resets = 0;
    void ResetLevel() { ++resets; }
};

// Offers the radius through a getter and a setter, the way the rebuild reaches it.
struct FakeCollider {
    float r = 0;
    float radius() const { return r; }
    void setRadius(float value) { r = value; }
};

// The fields the rebuild touches, filled with leftovers of an earlier stage. It holds
// pointers into itself, so it stays where it was made.
struct FakeHero {
    FakeHero() = default;
    FakeHero(const FakeHero&) = delete;

    // An option no test wears. If it is still there after Apply, the old totals were not cleared.
    OrderedDictionary<Constant::STATS_TYPE, float> _equipmentOptions{{S::GOLD_DROP, 99}};
    float _fireDamage = 9, _waterDamage = 9, _earthDamage = 9, _airDamage = 9, _lightningDamage = 9;
    float _hpRatio = 9, _damageRatio = 9, _defenceRatio = 9;
    float _hp = 9, _maxHp = 9, _defence = 9, _damage = 9, _shootDelay = 9;
    float _criticalRate = 9, _criticalDamage = 9, _moveSpeed = 9;
    // This is a setting, not a leftover: the pickup bonus is multiplied by it. A bonus of 20 %
    // with this 2 adds 0.4 to the radius.
    float _itemArea = 2;
    FakeSpirit fire, water;
    // Only two kinds have a spirit here, so the rebuild has to cope with a hero that does not own
    // them all.
    OrderedDictionary<ATTACK_TYPE, FakeSpirit*> _elements{{ATTACK_TYPE::FIRE, &fire},
                                                          {ATTACK_TYPE::WATER, &water}};
    // A single leftover level. The rebuild must set it to 0 and also add the kinds that are
    // missing.
    OrderedDictionary<ATTACK_TYPE, std::int32_t> _skillLevel{{ATTACK_TYPE::FIRE, 5}};
    FakeCollider pickup;
    FakeCollider* colliderItemArea = &pickup;

    // Records calls in order, which the final field values alone would not show.
    std::vector<std::string> calls;
    // As the hero does: a percentage of the base speed of 3.
    void MoveUpdate(float percentage) {
        // This adds to the speed, so the base speed must be set before the first call. Without
        // that reset each rebuild would make the hero faster.
        _moveSpeed += percentage * 0.01f * 3;
        calls.push_back("MoveUpdate " + std::to_string(int(percentage)));
    }
    // The flag is written into the record only when it is true, so an expected text without it
    // also checks that the rebuild passes false.
    void LevelUp(ATTACK_TYPE kind, bool isLevelup) {
        _skillLevel[kind] += 1;
        calls.push_back(std::string("LevelUp ") + AttackTypeName(kind) + (isLevelup ? " levelup" : ""));
    }
};

class EquipApply : public InventoryTest {
  protected:
    // These rows have no ranges or rarities because nothing is rolled from them; the tests put the
    // values on the pieces themselves.
    std::string Replacement(const std::string& table) override {
        return table == "EquipmentOption" ? kOptions : "";
    }

    // Wears a piece with these options, in this order.
    EquipmentPtr Wear(SLOT slot, std::initializer_list<std::pair<std::int32_t, float>> options,
                      std::int32_t damage = 0, std::int32_t hp = 0) {
        // The options go on before the piece is worn, and their order is kept, which decides the
        // order in which their kinds apply.
        EquipmentPtr piece = Add(slot, 1, damage, hp);
        for (const auto& [id, v] : options)
            piece->options.insert_or_assign(id, v);
        inventory->EquipUnequipItem(piece);
        return piece;
    }
    void Apply(FakeHero& hero) { PlayerEquipApply::Apply(hero, *inventory, save()); }
};

TEST_F(EquipApply, RebuildsFromBaseStatsUpgradesAndWornMainStats) {
    Wear(SLOT::WEAPON, {}, 7);
    Wear(SLOT::ARMOR, {}, 0, 40);
    Add(SLOT::RING, 1, 100, 0); // not worn
    // Levels for the six upgrades that change the hero's stats. The remaining ones, such as the
    // sell bonus, have no part in these fields.
    for (std::int32_t id = 1; id <= 6; ++id)
        save().statLevel.insert_or_assign(id, 2);

    FakeHero hero;
    Apply(hero);
    // The worn weapon gives 7, the base 10 and two upgrade levels 0.5 each, so 18. The ring's 100
    // would show here if unworn pieces counted.
    EXPECT_FLOAT_EQ(hero._damage, 7 + 10 + 0.5f * 2);
    EXPECT_FLOAT_EQ(hero._maxHp, 40 + 100 + 10 * 2);
    EXPECT_FLOAT_EQ(hero._hp, hero._maxHp);
    EXPECT_FLOAT_EQ(hero._defence, 2 + 1 * 2);
    EXPECT_FLOAT_EQ(hero._shootDelay, 0.8f);
    // Two levels of 10 make 20 %, and the hero's factor of 2 turns that into 0.4, so the radius is
    // 1.2 + 0.4 = 1.6.
    EXPECT_FLOAT_EQ(hero.pickup.r, 1.2f + 2 * (10 * 2 * 0.01f));
    EXPECT_FLOAT_EQ(hero._moveSpeed, 3 + 10 * 0.01f * 3);
    EXPECT_FLOAT_EQ(hero._criticalDamage, 1 + 10 * 2 * 0.01f);
    EXPECT_EQ(hero._criticalRate, 0);
    for (float f :
         {hero._fireDamage, hero._waterDamage, hero._earthDamage, hero._airDamage, hero._lightningDamage})
        EXPECT_EQ(f, 0);
    // Ratios are multipliers and rest at 1, while the flat element damages above rest at 0.
    for (float f : {hero._hpRatio, hero._damageRatio, hero._defenceRatio})
        EXPECT_EQ(f, 1);
    EXPECT_TRUE(hero._equipmentOptions.empty());
    EXPECT_EQ(hero.fire.resets, 1);
    EXPECT_EQ(hero.water.resets, 1);
    // One entry for each kind from 0 up to and including MAX, although the hero came with only
    // one.
    ASSERT_EQ(hero._skillLevel.size(), std::size_t(ATTACK_TYPE::MAX) + 1);
    for (const auto& [kind, level] : hero._skillLevel)
        EXPECT_EQ(level, 0) << AttackTypeName(kind);
    EXPECT_EQ(hero.calls, (std::vector<std::string>{"MoveUpdate 10"}));

    // Running it again on the same hero gives the same hero.
    const float damage = hero._damage, maxHp = hero._maxHp, radius = hero.pickup.r, speed = hero._moveSpeed;
    // Speed and radius are built by adding, so a value that was not set back first would grow
    // here, for example the speed from 3.3 to 3.6.
    Apply(hero);
    EXPECT_EQ(hero._damage, damage);
    EXPECT_EQ(hero._maxHp, maxHp);
    EXPECT_EQ(hero.pickup.r, radius);
    EXPECT_EQ(hero._moveSpeed, speed);
}

// The pointer to member lets one loop check a different field in each case. An option that changes
// several fields takes several cases.
struct OptionCase {
    std::int32_t option;
    float total;
    float FakeHero::*field;
    float expected;
};

// Base hero without upgrades: damage 10, hp 100, defence 2, delay 0.8, pickup 1.2, speed 3.
TEST_F(EquipApply, EachOptionKindChangesItsStat) {
    // Percentages become fractions: 20 gives a ratio of 1.2, and a delay option of 25 shortens 0.8
    // by a quarter to 0.6. The critical rate is kept as the plain number 5. The hp ratio raises
    // the current hp to 150 but leaves the maximum at 100.
    const OptionCase cases[] = {
        {1, 4, &FakeHero::_damage, 14},
        {2, 20, &FakeHero::_damageRatio, 1.2f},
        {3, 25, &FakeHero::_shootDelay, 0.6f},
        {4, 30, &FakeHero::_maxHp, 130},
        {4, 30, &FakeHero::_hp, 130},
        {5, 50, &FakeHero::_hpRatio, 1.5f},
        {5, 50, &FakeHero::_hp, 150},
        {5, 50, &FakeHero::_maxHp, 100},
        {6, 20, &FakeHero::_moveSpeed, 3.6f},
        {7, 3, &FakeHero::_defence, 5},
        {8, 40, &FakeHero::_defenceRatio, 1.4f},
        {17, 5, &FakeHero::_criticalRate, 5},
        {18, 30, &FakeHero::_criticalDamage, 1.3f},
        {22, 1, &FakeHero::_fireDamage, 1},
        {23, 2, &FakeHero::_waterDamage, 2},
        {24, 3, &FakeHero::_earthDamage, 3},
        {25, 4, &FakeHero::_airDamage, 4},
        {26, 5, &FakeHero::_lightningDamage, 5},
        {34, 1, &FakeHero::_damage, 10}, // shown only
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.option);
        // Empties the slot, so that only the piece of this case is worn.
        save()._equipList.clear();
        Wear(SLOT::WEAPON, {{c.option, c.total}});
        FakeHero hero;
        Apply(hero);
        EXPECT_FLOAT_EQ(hero.*c.field, c.expected);
    }
    save()._equipList.clear();
    // The radius belongs to the collider and not to the hero, so it does not fit the table of
    // fields above.
    Wear(SLOT::WEAPON, {{9, 50}});
    FakeHero hero;
    Apply(hero);
    EXPECT_FLOAT_EQ(hero.pickup.r, 1.2f + 0.5f * 2);
}

TEST_F(EquipApply, OptionsOfOneKindAddUpAcrossPiecesAndOptionRows) {
    Wear(SLOT::WEAPON, {{4, 10}, {3, 10}});
    Wear(SLOT::RING, {{104, 5}, {3, 15}});
    FakeHero hero;
    Apply(hero);
    // Totals are kept by kind and not by option row, so rows 4 and 104 meet in one hp entry of 10
    // + 5.
    EXPECT_EQ(hero._equipmentOptions, (OrderedDictionary<S, float>{{S::HP, 15}, {S::DELAY, 25}}));
    EXPECT_FLOAT_EQ(hero._maxHp, 115);
    // The delay is shortened once by the sum: 0.8 × 0.75 = 0.6. Applying 10 and 15 one after the
    // other would give 0.612.
    EXPECT_FLOAT_EQ(hero._shootDelay, 0.6f);
}

// Kinds apply in the order they first appear, so a ratio read before a flat hp option is
// overwritten by it.
TEST_F(EquipApply, KindsApplyInTheOrderTheyFirstAppear) {
    Wear(SLOT::WEAPON, {{4, 20}, {5, 50}});
    FakeHero ratioLast;
    Apply(ratioLast);
    // The flat option first fills hp to 120, then the ratio makes it 180.
    EXPECT_FLOAT_EQ(ratioLast._hp, 1.5f * 120);

    save()._equipList.clear();
    Wear(SLOT::WEAPON, {{5, 50}, {4, 20}});
    FakeHero hpLast;
    Apply(hpLast);
    // Here the ratio makes 150 of the base 100, then the flat option sets hp to the new maximum of
    // 120. The ratio field keeps its 1.5.
    EXPECT_FLOAT_EQ(hpLast._hp, 120);
    EXPECT_FLOAT_EQ(hpLast._hpRatio, 1.5f);
}

TEST_F(EquipApply, OptionsComeAfterTheUpgrades) {
    save().statLevel.insert_or_assign(5, 4);          // speed +20 %
    save().statLevel.insert_or_assign(6, 1);          // critical +0.1
    Wear(SLOT::WEAPON, {{6, 10}, {18, 20}, {12, 1}}); // speed, critical, earth level
    FakeHero hero;
    Apply(hero);
    // The upgrade's speed comes first and the options follow in the order they were worn. The hero
    // has no earth spirit, yet its level is still raised through LevelUp.
    EXPECT_EQ(hero.calls, (std::vector<std::string>{"MoveUpdate 20", "MoveUpdate 10", "LevelUp EARTH"}));
    EXPECT_FLOAT_EQ(hero._criticalDamage, 1 + 0.1f + 0.2f);
}

struct SpiritCase {
    std::int32_t option;
    float total;
    const char* spirit;
    int times;
};

TEST_F(EquipApply, SpiritLevelOptionsRaiseTheSpiritOnceForEveryStartedLevel) {
    // A started level counts as a whole one, so 2.1 gives three calls and 0.5 gives one. Zero and
    // negative totals give none.
    const SpiritCase cases[] = {
        {10, 0.5f, "FIRE", 1}, {10, 2, "FIRE", 2},  {10, 2.1f, "FIRE", 3},
        {10, 0, "FIRE", 0},    {10, -1, "FIRE", 0}, {11, 1, "WATER", 1},
        {12, 1, "EARTH", 1},   {13, 1, "AIR", 1},   {14, 1, "LIGHTNING", 1},
        // A save's value past the highest level buys the highest level; one that is no
        // number buys none.
        {10, 7, "FIRE", 7},
        {10, 7.5f, "FIRE", 7},
        {10, 1e9f, "FIRE", 7},
        {10, std::numeric_limits<float>::infinity(), "FIRE", 7},
        {10, std::numeric_limits<float>::quiet_NaN(), "FIRE", 0},
    };
    for (const SpiritCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.total);
        save()._equipList.clear();
        Wear(SLOT::WEAPON, {{c.option, c.total}});
        FakeHero hero;
        Apply(hero);
        // The speed upgrade calls MoveUpdate even at level 0, so the spirit calls begin at the
        // second record.
        EXPECT_EQ(hero.calls.size(), std::size_t(1 + c.times)); // the speed upgrade's MoveUpdate first
        for (std::size_t i = 1; i < hero.calls.size(); ++i)
            EXPECT_EQ(hero.calls[i], std::string("LevelUp ") + c.spirit);
        // The levels count from the reset, not from the last stage.
        EXPECT_EQ(*hero._skillLevel.find(*ParseAttackType(c.spirit)), c.times);
    }
}

TEST_F(EquipApply, ASpiritLevelPastTheHighestIsLogged) {
    Wear(SLOT::WEAPON, {{10, 1e9f}});
    // Must be in place before Apply, which is where the warning is written.
    engine::LogCapture capture;
    FakeHero hero;
    Apply(hero);
    EXPECT_TRUE(capture.contains(engine::LogSeverity::Warning, "FIRE_LEVEL"));
    // The total is cut to the highest level instead of being refused, and the leftover level of 5
    // does not add to it.
    EXPECT_EQ(*hero._skillLevel.find(ATTACK_TYPE::FIRE), Constant::MAX_LEVEL);
}

struct ShieldCase {
    std::int32_t level;
    float maxHp;
};

TEST_F(EquipApply, TheShieldsBoughtLevelRaisesTheMaximumButNotTheCurrentHp) {
    // Each level adds 5, level 4 adds a further 20 and level 6 another 30. Level 4 gives 100 + 20
    // + 20 = 140, level 6 gives 100 + 30 + 50 = 180. Level 10 gives 200, so the bought level is
    // not cut at the spirits' limit of 7.
    const ShieldCase cases[] = {{0, 100}, {3, 115}, {4, 140}, {6, 180}, {10, 200}};
    for (const ShieldCase& c : cases) {
        SCOPED_TRACE(c.level);
        // This is the bought level in the save record, separate from the hero's own _skillLevel,
        // which the rebuild sets to 0.
        save().skillLevel.insert_or_assign(ATTACK_TYPE::SHIELD, c.level);
        FakeHero hero;
        Apply(hero);
        EXPECT_FLOAT_EQ(hero._maxHp, c.maxHp);
        EXPECT_FLOAT_EQ(hero._hp, 100);
    }
    // Even an hp option, which fills up, comes before it.
    Wear(SLOT::ARMOR, {{4, 10}});
    save().skillLevel.insert_or_assign(ATTACK_TYPE::SHIELD, 4);
    FakeHero hero;
    Apply(hero);
    // The bonus is a flat amount: 110 + 20 + 20 = 150, where 40 % of 110 would give 154. The
    // option fills hp to 110 before the shield raises the maximum, so the two differ by 40.
    EXPECT_FLOAT_EQ(hero._maxHp, 150);
    EXPECT_FLOAT_EQ(hero._hp, 110);
}

} // namespace
