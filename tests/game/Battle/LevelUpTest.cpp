// The level-up choice on tables with a small skill tree: METEOR, LASER, TORNADO and HEALING
// form at fire level 2, DARKPULSE at earth 1 and water 2; re-draws run out after 2.
#include <algorithm>
#include <vector>

#include "Battle/Element.h"
#include "Battle/Pop_LevelUp.h"
#include "Battle/Pop_Unlock.h"
#include "Battle/SkillUnlcokElement.h"
#include "Services/AdManager.h"
#include "Services/Pop_HouseAd.h"
#include "engine/ui/Canvas.h"
#include "Tables/Constant.h"
#include "Tables/ElementAbility.h"
#include "Tables/Lang.h"
#include "Tables/Skill.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using K = ATTACK_TYPE;
// Index into questData of the quest counter these tests read. A paid re-draw adds one to it, and a
// shown advertisement adds one of its own.
constexpr std::int32_t kShowAdQuest = 2;

class LevelUpTest : public BattleFixture {
  protected:
    const char* TablesDir() const override { return "tests/game/Battle/fixtures/levelup"; }
    // The base set-up has to come first, because it provides the popup instance. Time is then
    // stopped by hand, so a later time scale of 1 proves that the popup itself let the game run
    // again.
    void SetUp() override {
        BattleFixture::SetUp();
        pop = Pop_LevelUp::instance;
        ASSERT_NE(pop, nullptr);
        engine::Time::setTimeScale(0);
    }
    // Writes each level to both places that hold it, the hero's table and the spirit object, so
    // the two agree. It relies on the first five deck entries being the spirits in the order of
    // the parameters. It does not go through hero->LevelUp, so a test can start just below a
    // threshold, such as fire 1.
    void spirits(std::int32_t earth, std::int32_t air, std::int32_t water, std::int32_t fire,
                 std::int32_t lightning) {
        std::int32_t levels[] = {earth, air, water, fire, lightning};
        for (std::size_t i = 0; i < 5; ++i) {
            hero->_skillLevel[hero->_skillDeck[i]] = levels[i];
            hero->elements[i]->SetLevel(levels[i], hero->_skillDeck[i]);
        }
    }
    // The three cards on show are the first three entries of _skillList, which must hold at least
    // that many when this is called.
    std::vector<K> offers() const { return {pop->_skillList.begin(), pop->_skillList.begin() + 3}; }
    static std::vector<K> sorted(std::vector<K> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    std::string cardLevel(std::size_t card) const { return pop->tmpLevel[card]->text; }

    Pop_LevelUp* pop = nullptr;
};

// With five spirits and five skills at level 7 no kind is eligible, so _skillCount is 0 and the
// list is filled up with three MEAT entries. Taking one must still raise the hero's level, close
// the popup and restart time, or the hero would be stuck at a choice without skills.
TEST_F(LevelUpTest, NothingLeftToRaiseOffersThreeMeatsThatStillLevelTheHero) {
    spirits(7, 7, 7, 7, 7);
    for (K skill : {K::DARKPULSE, K::METEOR, K::LASER, K::TORNADO, K::HEALING}) {
        hero->_skillDeck.push_back(skill);
        hero->_skillLevel[skill] = 7;
    }
    pop->ActivePopup();
    EXPECT_EQ(pop->_skillCount, 0);
    EXPECT_EQ(pop->_skillList, std::vector<K>(3, K::MEAT));
    for (std::size_t card = 0; card < 3; ++card) {
        EXPECT_EQ(cardLevel(card), "");
        EXPECT_TRUE(pop->_newObj[card]->activeSelf());
        EXPECT_FALSE(pop->_skillBlindObj[card]->activeSelf());
    }
    // One hit point leaves room for the healing to show.
    hero->_hp = 1;
    std::int32_t level = hero->_level;
    pop->OnClickLevelUp2();
    EXPECT_EQ(hero->_level, level + 1);
    EXPECT_GT(hero->_hp, 1);
    EXPECT_FALSE(pop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// Only fire, at 6, is below the last level, so each draw is one FIRE and two MEAT in any order.
// Over 30 draws FIRE has to turn up on each of the three cards. If the places are equally likely,
// the chance of missing a given one is (2/3)^30, about 5 in a million.
TEST_F(LevelUpTest, OneEligibleKindIsShuffledAmongTwoMeats) {
    spirits(7, 7, 7, 6, 7);
    std::vector<bool> seenAt(3, false);
    for (int draw = 0; draw < 30; ++draw) {
        pop->ActivePopup();
        ASSERT_EQ(pop->_skillCount, 1);
        ASSERT_EQ(sorted(offers()), (std::vector<K>{K::FIRE, K::MEAT, K::MEAT}));
        // The assertion above has found FIRE among the first three entries, so this index is below
        // 3 and fits seenAt and the text arrays.
        std::size_t at =
            std::find(pop->_skillList.begin(), pop->_skillList.end(), K::FIRE) - pop->_skillList.begin();
        seenAt[at] = true;
        // Level 6 reaches the last level: its number, its max text.
        EXPECT_EQ(cardLevel(at), "LV 7");
        // The number comes from the last value of the fire row, times 100, so a last value of 0.5
        // would be shown as 50.
        EXPECT_EQ(pop->tmpContent[at]->text,
                  engine::formatText(Tables::Lang::Get(50040),
                                     Tables::ElementAbility::GetLastValue("fire").second * 100));
    }
    EXPECT_EQ(seenAt, std::vector<bool>(3, true));
}

// Ten kinds can be offered: air, water, fire and lightning, plus the six skills at level 1. Earth
// and SHIELD are in the deck at level 0, which does not count as held, so neither may appear on a
// card.
TEST_F(LevelUpTest, FullSkillSetOffersOnlyHeldKindsAndFormsNoMore) {
    spirits(0, 2, 2, 2, 2);
    for (K skill : {K::DARKPULSE, K::METEOR, K::LASER, K::TORNADO, K::HEALING, K::ARROW}) {
        hero->_skillDeck.push_back(skill);
        hero->_skillLevel[skill] = 1;
    }
    hero->_skillDeck.push_back(K::SHIELD);
    hero->_skillLevel[K::SHIELD] = 0;
    // LevelUp returns whether new skills have formed. The first call finds the set full and notes
    // it in _isSkillFull; the second must form nothing either.
    EXPECT_FALSE(hero->LevelUp(K::AIR, true));
    EXPECT_TRUE(hero->_isSkillFull);
    EXPECT_FALSE(hero->LevelUp(K::WATER, true));
    EXPECT_EQ(hero->_skillCount, 0);

    // A skill planted as pending must be dropped by a full set: it reaches no card, the pending
    // list is emptied and the deck keeps its size.
    hero->_newSkills = {K::SHARPSPEAR};
    std::size_t deck = hero->_skillDeck.size();
    pop->ActivePopup();
    EXPECT_EQ(pop->_skillCount, 10);
    EXPECT_EQ(std::count(pop->_skillList.begin(), pop->_skillList.end(), K::EARTH), 0);
    EXPECT_EQ(std::count(pop->_skillList.begin(), pop->_skillList.end(), K::SHIELD), 0);
    EXPECT_EQ(std::count(pop->_skillList.begin(), pop->_skillList.end(), K::SHARPSPEAR), 0);
    EXPECT_TRUE(hero->_newSkills.empty());
    EXPECT_EQ(hero->_skillDeck.size(), deck);
}

// Formed skills fill the cards from the left, in the order they formed, and join the deck when
// they are shown, before any pick. With four formed and three cards, HEALING gets no place, and it
// does not stay pending because _newSkills is emptied.
TEST_F(LevelUpTest, NewSkillsTakeTheFirstCardsAndJoinTheDeck) {
    struct Case {
        std::vector<K> formed;
        std::vector<K> placed;
    };
    std::vector<Case> cases = {
        {{K::METEOR, K::LASER}, {K::METEOR, K::LASER}},
        {{K::METEOR, K::LASER, K::TORNADO, K::HEALING}, {K::METEOR, K::LASER, K::TORNADO}},
    };
    for (const Case& c : cases) {
        // Cuts the deck back to the five spirits, so skills placed by the previous case do not
        // count as already held.
        hero->_skillDeck.resize(5);
        hero->_newSkills = c.formed;
        pop->ActivePopup();
        EXPECT_EQ(std::vector<K>(pop->_skillList.begin(), pop->_skillList.begin() + c.placed.size()),
                  c.placed);
        EXPECT_EQ(std::vector<K>(hero->_skillDeck.begin() + 5, hero->_skillDeck.end()), c.placed);
        EXPECT_TRUE(hero->_newSkills.empty());
        for (std::size_t card = 0; card < c.placed.size(); ++card) {
            EXPECT_TRUE(pop->_skillBlindObj[card]->activeSelf());
            EXPECT_TRUE(pop->_newObj[card]->activeSelf());
            EXPECT_EQ(cardLevel(card), "LV 1");
        }
    }
}

// Fire level 1 forms nothing, and level 2 forms the four skills of the tree in one go. The second
// argument decides whether the hero's own level moves: it is 2 after the two calls with true and
// still 2 after the air call with false.
TEST_F(LevelUpTest, SpiritLevelsFormTheTreesSkillsInTableOrder) {
    float ratio = hero->_damageRatio;
    float spiritRatio = hero->elements[4]->_damageRatio;
    float v = Tables::ElementAbility::GetValue("fire").second;
    EXPECT_FALSE(hero->LevelUp(K::FIRE, true));
    // The same table value is applied on two scales, as a percentage for the hero and as it stands
    // for a spirit. A value of 5 would add 0.05 to the hero's ratio and 5 to the ratio of
    // elements[4], the lightning spirit.
    EXPECT_FLOAT_EQ(hero->_damageRatio, ratio + v * 0.01f);
    EXPECT_FLOAT_EQ(hero->elements[4]->_damageRatio, spiritRatio + v);
    EXPECT_TRUE(hero->LevelUp(K::FIRE, true));
    EXPECT_EQ(hero->_newSkills, (std::vector<K>{K::METEOR, K::LASER, K::TORNADO, K::HEALING}));
    EXPECT_EQ(hero->_level, 2);
    // A formed skill in the deck is not formed again; the others still are.
    hero->_skillDeck.push_back(K::METEOR);
    EXPECT_TRUE(hero->LevelUp(K::AIR, false));
    EXPECT_EQ(hero->_newSkills, (std::vector<K>{K::LASER, K::TORNADO, K::HEALING}));
    EXPECT_EQ(hero->_level, 2);
}

// A permanent level of at least 3 adds the truncated bonus of 2 to the first take, so it gives 1 +
// 2 = 3. Level 2 is below the threshold and gives 1, and level 9 gives no more than level 3 does.
// The next take adds a plain 1, for example from 3 to 4.
TEST_F(LevelUpTest, PermanentLevelGivesTheFirstTakeItsBonus) {
    struct Case {
        std::int32_t permanent;
        std::int32_t firstTake;
    };
    // option5Level 3, option5Value 2.75 (truncated to 2).
    for (Case c : {Case{2, 1}, Case{3, 3}, Case{9, 3}}) {
        // A level of 0 is what makes the next LevelUp a first take. The cases share one hero, so
        // both counters have to go back.
        hero->_skillLevel[K::DARKPULSE] = 0;
        hero->_darkPulseLevel = 0;
        gm->_saveData.skillLevel[K::DARKPULSE] = c.permanent;
        hero->LevelUp(K::DARKPULSE, true);
        EXPECT_EQ(hero->_skillLevel[K::DARKPULSE], c.firstTake) << c.permanent;
        EXPECT_EQ(hero->_darkPulseLevel, c.firstTake) << c.permanent;
        // Only the first take jumps.
        hero->LevelUp(K::DARKPULSE, true);
        EXPECT_EQ(hero->_darkPulseLevel, c.firstTake + 1) << c.permanent;
    }
}

// Raising fire from 1 to 2 forms METEOR, LASER, TORNADO and HEALING, and the popup shows them from
// the back. Each card is added to unlockLists as it is shown, and a tap brings on the next one.
// Time stays at 0 until the last card is closed, which also closes the choice.
TEST_F(LevelUpTest, UnlockPopupPresentsLastFormedFirstAndHoldsTheGameUntilTheLast) {
    spirits(0, 0, 0, 1, 0);
    pop->ActivePopup();
    // Overwrites the random draw, so the first card is certain to be FIRE.
    pop->_skillList = {K::FIRE, K::MEAT, K::MEAT};
    pop->OnClickLevelUp1();
    Pop_Unlock* unlock = Pop_Unlock::instance;
    ASSERT_TRUE(pop->_isUnlock);
    std::vector<K> order = {K::HEALING, K::TORNADO, K::LASER, K::METEOR};
    for (std::size_t shown = 1; shown <= order.size(); ++shown) {
        ASSERT_TRUE(unlock->IsOpen());
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_EQ(gm->_saveData.unlockLists, std::vector<K>(order.begin(), order.begin() + shown));
        // A tap closes a card only once its opening has reached event 0 (0.25 s, unscaled).
        unlock->ClosePupup();
        EXPECT_TRUE(unlock->IsOpen());
        frames(20);
        // Waiting alone brings no further card; the list grows only after a tap that is accepted.
        EXPECT_EQ(gm->_saveData.unlockLists.size(), shown);
        unlock->ClosePupup();
    }
    EXPECT_FALSE(unlock->IsOpen());
    EXPECT_FALSE(pop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The next draw puts the first three formed on the cards.
    pop->ActivePopup();
    EXPECT_EQ(offers(), (std::vector<K>{K::METEOR, K::LASER, K::TORNADO}));
}

// METEOR is the first skill to form and is already in unlockLists, so the popup stays closed for
// the whole group. LASER, TORNADO and HEALING are not recorded either. The icons under
// unlockImageParent are shown instead, and the game runs on at once.
TEST_F(LevelUpTest, KnownFirstSkillShowsItsIconsWithoutThePopup) {
    spirits(0, 0, 0, 1, 0);
    gm->_saveData.unlockLists = {K::METEOR};
    pop->ActivePopup();
    pop->_skillList = {K::FIRE, K::MEAT, K::MEAT};
    pop->OnClickLevelUp1();
    EXPECT_FALSE(Pop_Unlock::instance->IsOpen());
    EXPECT_EQ(gm->_saveData.unlockLists, std::vector<K>{K::METEOR});
    EXPECT_TRUE(pop->unlockImageParent->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The list starts with the template alone, and CreateElement appends a copy under the same parent.
// The copy must point to its own text objects, or filling it in would rewrite the template's card.
TEST_F(LevelUpTest, AnExtraUnlockCardIsACopyOfTheTemplateWithItsOwnParts) {
    Pop_Unlock* unlock = Pop_Unlock::instance;
    ASSERT_EQ(unlock->skillUnlcokElements.size(), 1u);
    SkillUnlcokElement* first = unlock->skillUnlcokElements[0].get();
    unlock->CreateElement();
    ASSERT_EQ(unlock->skillUnlcokElements.size(), 2u);
    SkillUnlcokElement* copy = unlock->skillUnlcokElements[1].get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->transform()->parent(), &unlock->skillemenentsParent->transform());
    // Meteor asks for fire 2 only.
    copy->SetSkill(K::METEOR);
    EXPECT_TRUE(copy->gameObject()->activeSelf());
    // The skill's name from Lang, not the recipe's kind.
    EXPECT_EQ(copy->tmpSkillName->text, Tables::Lang::Get(Tables::Skill::Get("METEOR")->nameId));
    EXPECT_NE(copy->tmpSkillName.get(), first->tmpSkillName.get());
    EXPECT_TRUE(copy->elements[0]->activeSelf());
    // The unused second recipe slot is hidden, yet its count is still written, as "x 0".
    EXPECT_FALSE(copy->elements[1]->activeSelf());
    EXPECT_EQ(copy->txtCount[0]->text, "x 2");
    EXPECT_EQ(copy->txtCount[1]->text, "x 0");
}

// Without advertisements ResetList pays at once, with no frames run in between. The count lives in
// gm->_adCount and not in the popup, so taking a card and opening the choice again brings no
// re-draw back.
TEST_F(LevelUpTest, AdFreeRedrawsCountAndRunOutForTheStage) {
    gm->_saveData.isNoAds = true;
    pop->ActivePopup();
    EXPECT_TRUE(pop->CanRedraw());
    pop->ResetList(true, false);
    EXPECT_EQ(gm->_adCount, 1);
    EXPECT_EQ(gm->_saveData.questData[kShowAdQuest].currentValue, 1);
    EXPECT_TRUE(pop->CanRedraw());
    pop->ResetList(true, false);
    EXPECT_EQ(gm->_adCount, 2);
    EXPECT_FALSE(pop->CanRedraw());
    pop->OnClickLevelUp1();
    pop->ActivePopup();
    EXPECT_FALSE(pop->CanRedraw());
}

TEST_F(LevelUpTest, RedrawWaitsForTheAdvertisementAndKeepsTheGamePaused) {
    ASSERT_NE(AdManager::instance, nullptr);
    // A rate of 1 makes each load fail; setting it to 0 further down lets the waiting request
    // succeed without a second ResetList call.
    AdManager::instance->failureRate = 1;
    pop->ActivePopup();
    std::vector<K> before = pop->_skillList;
    pop->ResetList(true, false);
    EXPECT_EQ(gm->_adCount, 0);
    // Our advertisement covers the choice while it waits.
    ASSERT_NE(Pop_HouseAd::instance, nullptr);
    EXPECT_TRUE(Pop_HouseAd::instance->IsOpen());
    EXPECT_EQ(Pop_HouseAd::instance->getComponent<engine::Canvas>()->sortingOrder(), Pop_HouseAd::kOrderOverStage);
    // No advertisement loads: nothing is paid, the offers stay and can be taken.
    frames(600);
    EXPECT_EQ(gm->_adCount, 0);
    EXPECT_EQ(pop->_skillList, before);
    AdManager::instance->failureRate = 0;
    frames(300);
    EXPECT_EQ(gm->_adCount, 1);
    // One count from the advertisement, one from the re-draw.
    EXPECT_EQ(gm->_saveData.questData[kShowAdQuest].currentValue, 2);
    EXPECT_TRUE(pop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

// The pick closes the choice and restarts time while the advertisement is still pending. When it
// finishes, its own quest count arrives, but the re-draw is not paid: the quest stands at 1, not
// 2, and _adCount stays 0. The popup must not reopen or stop time again.
TEST_F(LevelUpTest, LateAdvertisementAfterAPickLeavesTheBattleRunning) {
    pop->ActivePopup();
    pop->ResetList(true, false);
    pop->OnClickLevelUp3();
    ASSERT_EQ(engine::Time::timeScale(), 1);
    frames(300);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(pop->IsOpen());
    EXPECT_EQ(gm->_adCount, 0);
    EXPECT_EQ(gm->_saveData.questData[kShowAdQuest].currentValue, 1);
}

// The second argument is the level held before the pick. At 0 METEOR gets its first text, and at 6
// the pick would reach 7, so it gets the max text. MAX is not a skill and yields the error string.
TEST_F(LevelUpTest, DescriptionsUseTheMaxTextOnTheLastLevel) {
    EXPECT_EQ(Pop_LevelUp::GetContent(K::METEOR, 0), Tables::Lang::Get(50090));
    EXPECT_EQ(Pop_LevelUp::GetContent(K::METEOR, 6), Tables::Lang::Get(50080));
    EXPECT_EQ(Pop_LevelUp::GetContent(K::EARTH, 2),
              Tables::Lang::Get(50010) + " + " +
                  engine::formatText("{0}", Tables::ElementAbility::GetValue("earth").second));
    EXPECT_EQ(Pop_LevelUp::GetContent(K::MEAT, 0), Tables::Lang::Get(50260));
    EXPECT_EQ(Pop_LevelUp::GetContent(K::MAX, 0), "error GetContent");
}

// The choice pops open on unscaled time while the game stands still, and again at every opening.
TEST_F(LevelUpTest, TheChoicePopsOpenEveryTimeItIsShown) {
    engine::Transform* content = pop->transform()->find("Anim");
    ASSERT_NE(content, nullptr);
    // The second round is the real check: the first leaves the content at full scale, so it is
    // small again after one frame only if opening restarts the animation.
    for (int opening = 0; opening < 2; ++opening) {
        pop->ActivePopup();
        frames(1);
        EXPECT_LT(content->localScale().x, 0.5f) << opening;
        seconds(0.6f);
        EXPECT_FLOAT_EQ(content->localScale().x, 1) << opening;
        pop->OnClickLevelUp(0);
        // The pick has set time running, so it is stopped again for the next opening.
        engine::Time::setTimeScale(0);
    }
}

} // namespace
