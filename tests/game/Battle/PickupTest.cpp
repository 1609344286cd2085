/*
 * Checks how gems, pickups and item boxes are taken on the battlefield and what they pay. Gems lie
 * in the grid of GridControllerManager, leave it when the hero's scan or the magnet takes them,
 * and then fly to the hero. Pickups are handed to the hero's ItemArea by calling its trigger
 * directly, and the tests then let about 0.7 s pass, because the effect comes at the end of the
 * flight. Popups and screen effects are replaced by counters set on BattleHooks. The last two
 * tests cover only looks: the colour of an equipment piece and the count of a reward row.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Battle/BattleHooks.h"
#include "Battle/GridControllerManager.h"
#include "Battle/ItemArea.h"
#include "Battle/ItemInfo.h"
#include "Battle/Item_Box.h"
#include "Battle/Item_Equipment.h"
#include "Battle/Item_Gold.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleObjectsFixture.h"

namespace {

class PickupTest : public BattleObjectsFixture {
  protected:
    // The gem has to be added to the grid as well as placed, since the magnet finds gems through
    // the grid's cells.
    Exp* gem(engine::Vec3 at, const char* key = Constant::BASE_RULE_KEY::EXP_2) {
        Exp* e = take<Exp>(BattleObjectTemplates::kExp, at);
        e->SetExp(key);
        GridControllerManager::instance->Add(e->gameObject());
        return e;
    }
    // Sums over all cells, so a test need not know which cell a gem fell into.
    static std::size_t gemsInGrid() {
        std::size_t n = 0;
        for (auto& cell : GridControllerManager::instance->GetCell())
            n += cell.second.objects.size();
        return n;
    }
    ItemArea* itemArea() const { return hero->colliderItemArea->gameObject()->getComponent<ItemArea>(); }
    std::string coins() const { return hud->tmpCoin->text; }
};

TEST_F(PickupTest, GemExperienceByKey) {
    Exp* e = take<Exp>(BattleObjectTemplates::kExp);
    struct Case {
        const char* key;
        int exp;
        bool boss;
    } cases[] = {{"EXP_1", 1, false},
                 {"EXP_3", 3, false},
                 // The box gives nothing itself, whatever its pooled copy held: its
                 // popup scatters the gems.
                 {"BOSS_EXP_BOX", 0, true},
                 {"EXP_2", 2, false},
                 {"NOT_A_GEM", 2, false}};
    // One gem goes through all the keys, so the order matters. EXP_3 comes right before the box,
    // so a left-over 3 would show, and EXP_2 after it proves that _isBoss is cleared. An unknown
    // key counts as 2, like EXP_2.
    for (const Case& c : cases) {
        e->SetExp(c.key);
        EXPECT_EQ(e->GetExp(), c.exp) << c.key;
        EXPECT_EQ(e->_isBoss, c.boss) << c.key;
    }
}

// The second TweenExp returns false, which is how a caller knows that the gem is already taken and
// must not be counted again.
TEST_F(PickupTest, GemIsTakenOnceAndFliesToTheHero) {
    Exp* e = gem({3, 0, 0});
    hero->transform()->setPosition({0, 1, 0});
    EXPECT_TRUE(e->TweenExp(hero->gameObject()));
    EXPECT_FALSE(e->TweenExp(hero->gameObject()));
    seconds(0.3f);
    // The hop goes away from the hero first.
    EXPECT_GT(e->transform()->position().x, 3.5f);
    // At 0.55 s the gem has turned and is within one unit of the hero; at 0.65 s it is inactive
    // and its tween has ended.
    seconds(0.25f);
    EXPECT_LT(engine::Vec3::distance(e->transform()->position(), hero->transform()->position()), 1.0f);
    seconds(0.1f);
    EXPECT_FALSE(e->gameObject()->activeSelf());
    EXPECT_FALSE(e->tweener.isActive());
}

// The popup belongs to the arrival, not to the taking: it is still closed after 0.5 s and has
// opened once by 0.7 s.
TEST_F(PickupTest, BossBoxOpensItsPopupWhenItArrives) {
    int opened = 0;
    BattleHooks::Current()->openBossExp = [&] { ++opened; };
    Exp* e = gem({3, 0, 0}, Constant::BASE_RULE_KEY::BOSS_EXP_BOX);
    e->TweenExp(hero->gameObject());
    seconds(0.5f);
    EXPECT_EQ(opened, 0);
    seconds(0.2f);
    EXPECT_EQ(opened, 1);
}

// The magnet pulls every gem of the grid once; a gem the hero's scan has taken left the grid
// in that same step and is not found again.
TEST_F(PickupTest, MagnetPullsEveryGemOfTheGridOnce) {
    Exp* near = gem({0.5f, 0, 0});
    Exp* far1 = gem({8, 8, 0});
    Exp* far2 = gem({-9, 4, 0}, Constant::BASE_RULE_KEY::EXP_3);
    // The hero's scan takes the gem at 0.5 in this step, so the grid falls from three gems to two.
    step();
    EXPECT_EQ(gemsInGrid(), 2u);
    gm->CollectExp();
    // The two far gems give 2 + 3 = 5. The near one would have made it 7.
    EXPECT_EQ(gm->_exp, 5);
    EXPECT_TRUE(far1->isConsume);
    EXPECT_TRUE(far2->isConsume);
    EXPECT_EQ(gemsInGrid(), 0u);
    gm->CollectExp();
    // _exp holds the sum of the latest pull, not a running total, so an empty grid brings it back
    // to 0.
    EXPECT_EQ(gm->_exp, 0);
    (void)near;
}

// A copy made directly has never been disabled, so its first Action pays no gold; it only switches
// the object off and sets _isInit. A copy from the pool has that behind it and is ready to pay.
TEST_F(PickupTest, PickupActsOnlyOnceItHasBeenDisabled) {
    engine::GameObject* raw = engine::GameObject::instantiate(*engine::Templates::get("Prefab/Item_Gold"));
    auto* fresh = raw->getComponent<Item_Gold>();
    ASSERT_FALSE(fresh->_isInit);
    fresh->Action();
    EXPECT_EQ(gm->_rewardGold, 0);
    EXPECT_TRUE(fresh->_isInit);
    EXPECT_FALSE(raw->activeSelf());

    auto* pooled = take<Item_Gold>(Constant::STRING_ITEM_GOLD);
    EXPECT_TRUE(pooled->_isInit);
    EXPECT_FALSE(pooled->isConsume);
}

// Each coin is triggered twice but must add 10 only once, or the first text would read 20. The
// waiting count is the same at the end as at the start, so each coin has gone back to the pool.
TEST_F(PickupTest, ThreeGoldPickupsCountTenEach) {
    int waiting = pool()->waitingCount(Constant::STRING_ITEM_GOLD);
    for (const char* shown : {"10", "20", "30"}) {
        auto* gold = take<Item_Gold>(Constant::STRING_ITEM_GOLD, {0.5f, 0, 0});
        itemArea()->OnTriggerEnter2D(colliderOf(gold));
        itemArea()->OnTriggerEnter2D(colliderOf(gold)); // already taken: ignored
        seconds(0.7f);
        EXPECT_EQ(coins(), shown);
        EXPECT_FALSE(gold->gameObject()->activeSelf());
    }
    EXPECT_EQ(gm->_rewardGold, 30);
    EXPECT_EQ(pool()->waitingCount(Constant::STRING_ITEM_GOLD), waiting);
}

// Gold on its way to the hero when the stage ends still counts.
TEST_F(PickupTest, GoldInFlightWhenTheStageEndsIsPaid) {
    auto* gold = take<Item_Gold>(Constant::STRING_ITEM_GOLD, {0.5f, 0, 0});
    itemArea()->OnTriggerEnter2D(colliderOf(gold));
    seconds(0.2f);
    // Stops all routines while the coin is still in the air. The 10 gold must arrive all the same,
    // so the payment cannot depend on a routine.
    engine::Routines::stopAll();
    seconds(1);
    EXPECT_EQ(gm->_rewardGold, 10);
}

TEST_F(PickupTest, MeatHealsAndMagnetCollects) {
    // A low value keeps the maximum from cutting the healing short: meat gives half the maximum,
    // so with a maximum of 100 the hero would go from 10 to 60.
    hero->_hp = 10;
    Exp* far = gem({9, 9, 0});
    for (const char* name : {Constant::STRING_ITEM_MEAT, Constant::STRING_ITEM_MAGNET})
        itemArea()->OnTriggerEnter2D(colliderOf(take<Item>(name, {0.5f, 0, 0})));
    seconds(0.7f);
    EXPECT_FLOAT_EQ(hero->_hp, 10 + hero->MaxHp() * 0.5f);
    EXPECT_TRUE(far->isConsume);
}

// A box inside the pickup area is not drawn to the hero: it is not consumed and no tween starts.
// Its content comes out through OpenBox.
TEST_F(PickupTest, PickupsOnlyComeByTheirTag) {
    Enemy* e = monster({0.5f, 0, 0});
    itemArea()->OnTriggerEnter2D(colliderOf(e));
    auto* box = take<Item_Box>(Constant::STRING_ITEM_BOX, {0.5f, 0, 0});
    itemArea()->OnTriggerEnter2D(colliderOf(box));
    EXPECT_FALSE(box->isConsume);
    EXPECT_FALSE(box->tweener.isActive());
}

// value2 of the ratio row for an ordinary monster, value1 for a respawning one, value3 for the
// boss (1, 0.5 and 2 in the fixture); walls take nothing.
TEST_F(PickupTest, BombTakesItsShareOfMaximumHp) {
    int flashes = 0;
    BattleHooks::Current()->bombEffect = [&] { ++flashes; };
    Enemy* ordinary = monster({4, 0, 0}, 100);
    Enemy* respawning = monster({-4, 0, 0}, 100, 10, 1, true);
    Enemy* boss = monster({0, 6, 0}, 100, 10, 1, false, true);
    spawner->SpawnWall({0, -6, 0});
    // SpawnWall is used without a result, so the wall is picked up as the newest entry of the live
    // enemies, before anything else is spawned.
    Enemy* wall = liveEnemies().back()->getComponent<Enemy>();
    float wallHp = wall->_hp;
    auto* bomb = take<Item_Bomb>(Constant::STRING_ITEM_BOMB, {0.5f, 0, 0});
    itemArea()->OnTriggerEnter2D(colliderOf(bomb));
    seconds(0.7f);
    EXPECT_EQ(flashes, 1);
    EXPECT_FLOAT_EQ(ordinary->_hp, 0);
    EXPECT_FLOAT_EQ(respawning->_hp, 50);
    // The boss loses twice its maximum, 100 - 200 = -100; hit points are not held at 0.
    EXPECT_FLOAT_EQ(boss->_hp, -100);
    EXPECT_EQ(wall->_hp, wallHp);
}

TEST_F(PickupTest, BoxReleasesMeatMagnetBombOrGoldAQuarterEach) {
    struct Case {
        int draw;
        const char* pickup;
    } cases[] = {{0, "Item_Meat"},  {24, "Item_Meat"}, {25, "Item_Magnet"}, {49, "Item_Magnet"},
                 {50, "Item_Bomb"}, {74, "Item_Bomb"}, {75, "Item_Gold"},   {99, "Item_Gold"}};
    // The draws are the first and last of each band of 25, where an error of one would show.
    for (const Case& c : cases)
        EXPECT_EQ(Item_Box::PickupOfDraw(c.draw), c.pickup) << c.draw;

    std::map<std::string, int> released;
    // Each kind is expected 50 times in 200 boxes, with a standard deviation of about 6.1. The
    // bound of 30 lies more than three deviations lower, so chance rarely breaks it.
    for (int i = 0; i < 200; ++i) {
        auto* box = take<Item_Box>(Constant::STRING_ITEM_BOX, {2, 2, 0});
        box->OpenBox();
        box->OpenBox(); // a second touch in the same step releases nothing more
        EXPECT_FALSE(box->gameObject()->activeSelf());
    }
    // OpenBox hands nothing back, so the released pickups are counted by name among the active
    // pooled objects. A total of exactly 200 shows that the second OpenBox call gave nothing.
    for (engine::GameObject* root : engine::GameObject::rootObjects())
        for (auto* p : root->getComponentsInChildren<Poolable>())
            if (p->gameObject()->activeInHierarchy()) ++released[p->gameObject()->name()];
    int total = 0;
    for (const char* name : {"Item_Meat", "Item_Magnet", "Item_Bomb", "Item_Gold"}) {
        EXPECT_GT(released[name], 30) << name;
        total += released[name];
    }
    EXPECT_EQ(total, 200);
    EXPECT_EQ(released["Exp"] + released["Item_Equipment"] + released["Item_Scroll"], 0);
}

// Rarities outside 1 to 5, here 0 and 9, take the colour of grade 5. Particle and glow must agree
// in each case.
TEST_F(PickupTest, EquipmentLookFollowsItsRarity) {
    auto* piece = take<Item_Equipment>("Item_Equipment");
    struct Case {
        int rarity;
        engine::Color color;
    } cases[] = {{1, Constant::COLOR_GRADE_1}, {2, Constant::COLOR_GRADE_2}, {3, Constant::COLOR_GRADE_3},
                 {4, Constant::COLOR_GRADE_4}, {5, Constant::COLOR_GRADE_5}, {0, Constant::COLOR_GRADE_5},
                 {9, Constant::COLOR_GRADE_5}};
    for (const Case& c : cases) {
        piece->SetRarity(static_cast<Constant::RARITY>(c.rarity), "Sword_1");
        EXPECT_EQ(piece->_particle->startColor, c.color) << c.rarity;
        EXPECT_EQ(piece->_glow->color, c.color) << c.rarity;
    }
}

TEST_F(PickupTest, RewardRowShowsItsCount) {
    auto* row = take<ItemInfo>(BattleObjectTemplates::kItemInfo);
    row->SetInfo({"Frame_1", "Icon_Gold", 5});
    EXPECT_EQ(row->tmpCount->text, "x 5");
    // The same row is filled again, so a count of 0 has to clear the old "x 5".
    row->SetInfo({"Frame_1", "Icon_Gold", 0});
    EXPECT_EQ(row->tmpCount->text, "");
}

} // namespace
