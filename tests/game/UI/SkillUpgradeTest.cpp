// The skill tab, the skill book and the rules of a skill's bought levels, in the booted scene on
// the game's own tables (twelve skills, ten price levels, both languages).
#include <cstdlib>
#include <optional>
#include <string>

#include "Battle/Pop_Unlock.h"
#include "Battle/SkillUnlcokElement.h"
#include "Progression/SkillUpgradeRules.h"
#include "Tables/Constant.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "Tables/Skill.h"
#include "Tables/SkillLevelUpCost.h"
#include "Tables/SkillTree.h"
#include "Tables/SkillUpgrade.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasMainTop.h"
#include "UI/CanvasPopup.h"
#include "UI/CanvasSkillUpgrade.h"
#include "UI/Pop_SkillBook.h"
#include "UI/SkillBookElement.h"
#include "UI/SkillInventoryElement.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using K = ATTACK_TYPE;
using Rules = SkillUpgradeRules;
using REFUSAL = SkillUpgradeRules::REFUSAL;

const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The device language for one test: Lang reads it on every lookup.
class ScopedLanguage {
  public:
    explicit ScopedLanguage(const char* language) {
        // The old value is copied into a string before setenv runs, because the pointer getenv
        // returns need not stay valid once the variable changes.
        if (const char* old = std::getenv("LANGUAGE")) _old = old;
        ::setenv("LANGUAGE", language, 1);
    }
    ~ScopedLanguage() {
        // An absent variable and an empty one are different states. With no saved value the
        // variable is removed, while an old value, even an empty one, is written back as it was.
        if (_old)
            ::setenv("LANGUAGE", _old->c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
    }

  private:
    std::optional<std::string> _old;
};

// Boots the scene on the lobby side and gives the tests direct access to the skill tab, the book
// and the save record. A test writes to the record first and then opens or refreshes the UI,
// because a write to the record alone redraws nothing.
class SkillUpgradeTest : public BattleFixture {
  protected:
    // The literal texts and counts expected below, such as "Dark Pulse" or "2/12", hold for these
    // tables and have to change with them.
    const char* TablesDir() const override { return "assets/Tables"; }
    bool StartsInStage() const override { return false; }
    // The base SetUp has to come first, since UIManager::instance and gm are read right after it.
    // A failed ASSERT here also keeps the test body from running, so the tests can use these
    // pointers without checking them.
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        tab = ui->_canvasSkillUpgrade.get();
        book = ui->_popSkillBook.get();
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(book, nullptr);
        // Points into the live record, not at a copy, so what a test writes is what the rules and
        // the UI read next.
        save = &gm->_saveData;
        save->coin = 0;
        // Assigning zero also creates the entry for each element, so the tests can later
        // dereference what find() returns for it. Skill levels are not touched here; a test that
        // depends on one sets it itself.
        for (K e : {K::EARTH, K::AIR, K::WATER, K::FIRE, K::LIGHTNING}) save->skillScroll[e] = 0;
    }
    // Gives nullptr when no bound tile has this kind. Callers dereference the result directly, so
    // the kind must be a skill the tab lists.
    SkillInventoryElement* tile(K kind) const {
        for (const auto& t : tab->_skillInventoryElements)
            if (t && t->_skillType == kind) return t.get();
        return nullptr;
    }
    // The row number is the level being reached, not the one being left: gold(1) is the price of
    // going from 0 to 1. The level needs a row in the price table, here 1 to 10.
    static std::int32_t gold(std::int32_t level) { return Tables::SkillLevelUpCost::Get(level)->goldCost; }
    static std::int32_t scrolls(std::int32_t level) { return Tables::SkillLevelUpCost::Get(level)->scrollCost; }
    // Gold and fire scrolls for the next level of Dark Pulse, a fire skill, at level `level`.
    void canAffordDarkPulse(std::int32_t level) {
        // The amounts are exact, so one purchase leaves neither gold nor fire scrolls. Level 3,
        // for example, puts the price of row 4 in the record. The level must be below the top, or
        // there is no next row to read.
        save->skillLevel[K::DARKPULSE] = level;
        save->coin = gold(level + 1);
        save->skillScroll[K::FIRE] = scrolls(level + 1);
    }
    // Cards are numbered in the order of the SkillTree rows. at() throws on an index past the end
    // instead of reading outside the list.
    SkillBookElement* card(std::size_t i) const { return book->_skillbookElements.at(i).get(); }

    UIManager* ui = nullptr;
    CanvasSkillUpgrade* tab = nullptr;
    Pop_SkillBook* book = nullptr;
    GameManager::DATA* save = nullptr;
    engine::LogCapture quiet; // saves without a store
};

TEST_F(SkillUpgradeTest, TheNextLevelIsPricedByItsRowAndRefusedInOrder) {
    const std::int32_t top = Rules::MaxLevel();
    // The cases are built from top - 1, top and top + 3, so the length of the price table is
    // pinned before they are used.
    ASSERT_EQ(top, 10);
    ASSERT_EQ(Rules::PayingElement(K::DARKPULSE), K::FIRE);
    struct Case {
        std::int32_t level, coin, fire, air;
        REFUSAL expected;
    } cases[] = {
        {0, gold(1), scrolls(1), 0, REFUSAL::NONE},
        {4, gold(5), scrolls(5), 0, REFUSAL::NONE},
        {top - 1, gold(top), scrolls(top), 0, REFUSAL::NONE},
        {4, gold(5) - 1, scrolls(5), 0, REFUSAL::NOT_ENOUGH_GOLD},
        // Scrolls of another element do not pay for a fire skill.
        {4, gold(5), scrolls(5) - 1, 99, REFUSAL::NOT_ENOUGH_SCROLLS},
        // Short of both: the gold is named first.
        {4, 0, 0, 0, REFUSAL::NOT_ENOUGH_GOLD},
        {top, 1000000, 1000, 0, REFUSAL::MAX_LEVEL},
        // A record from a longer price table, or a broken one.
        {top + 3, 1000000, 1000, 0, REFUSAL::MAX_LEVEL},
        {-5, gold(1), scrolls(1), 0, REFUSAL::NONE},
    };
    // All four amounts are written on each pass, so no case inherits gold or scrolls from the one
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        save->skillLevel[K::DARKPULSE] = c.level;
        save->coin = c.coin;
        save->skillScroll[K::FIRE] = c.fire;
        save->skillScroll[K::AIR] = c.air;
        EXPECT_EQ(Rules::Check(*save, K::DARKPULSE), c.expected);
        // The rows are compared by address: NextCost has to return the table's own row, or nullptr
        // at the top and beyond. A level below zero counts as 0, so -5 gives max(0, -5) + 1 = row
        // 1.
        const Tables::SkillLevelUpCostRow* next = Rules::NextCost(*save, K::DARKPULSE);
        if (c.level >= top)
            EXPECT_EQ(next, nullptr);
        else
            EXPECT_EQ(next, Tables::SkillLevelUpCost::Get(std::max(0, c.level) + 1));
    }
    // Elements and skills share one enum. FIRE is a valid key for scrolls but cannot be upgraded,
    // and MAX is the value the tab holds while nothing is selected.
    EXPECT_EQ(Rules::Check(*save, K::MAX), REFUSAL::NOT_A_SKILL);
    EXPECT_EQ(Rules::Check(*save, K::FIRE), REFUSAL::NOT_A_SKILL);
}

TEST_F(SkillUpgradeTest, BuyingSpendsTheGoldAndTheScrollsOfTheSkillsOwnElement) {
    save->skillLevel[K::DARKPULSE] = 2;
    // The surplus of 7 gold and one scroll shows that exactly the price is taken and the rest is
    // kept. The 50 air scrolls would reveal a payment from the wrong element.
    save->coin = gold(3) + 7;
    save->skillScroll[K::FIRE] = scrolls(3) + 1;
    save->skillScroll[K::AIR] = 50;
    EXPECT_EQ(Rules::Buy(*save, K::DARKPULSE), REFUSAL::NONE);
    EXPECT_EQ(*save->skillLevel.find(K::DARKPULSE), 3);
    EXPECT_EQ(save->coin, 7);
    EXPECT_EQ(*save->skillScroll.find(K::FIRE), 1);
    EXPECT_EQ(*save->skillScroll.find(K::AIR), 50);
    // A refusal changes nothing.
    EXPECT_EQ(Rules::Buy(*save, K::DARKPULSE), REFUSAL::NOT_ENOUGH_GOLD);
    // The 7 gold left over do not reach the price of level 4, so the second purchase stops before
    // the level or the gold changes.
    EXPECT_EQ(*save->skillLevel.find(K::DARKPULSE), 3);
    EXPECT_EQ(save->coin, 7);
}

TEST_F(SkillUpgradeTest, TheKitRaisesLevelsUpToTheTopAndNeverLowersThem) {
    save->skillLevel[K::LASER] = 6;
    // The last argument is a target level, not a number of levels to add: 6 with target 3 stays 6,
    // and target 99 ends at the top level. The record holds no gold or scrolls here, so raising a
    // level this way does not need a payment.
    Rules::RaiseTo(*save, K::LASER, 3);
    EXPECT_EQ(*save->skillLevel.find(K::LASER), 6);
    Rules::RaiseTo(*save, K::LASER, 99);
    EXPECT_EQ(*save->skillLevel.find(K::LASER), Rules::MaxLevel());
}

TEST_F(SkillUpgradeTest, EverySkillHasATileAndNothingSelectedShowsCountsAndLevelsOnly) {
    ASSERT_EQ(tab->_skillInventoryElements.size(), std::size_t(Tables::Skill::GetSkillsCount()));
    // Tiles follow the row order of the Skill table, so one running index pairs them. The size
    // check above keeps that index in range.
    std::size_t i = 0;
    for (const auto& [id, row] : Tables::Skill::Get()) {
        SkillInventoryElement* t = tab->_skillInventoryElements[i++].get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->_skillType, ParseAttackType(id));
        EXPECT_TRUE(t->gameObject()->activeSelf());
    }
    // Earth, fire, lightning, water, air.
    save->skillScroll[K::EARTH] = 1;
    save->skillScroll[K::FIRE] = 2;
    save->skillScroll[K::LIGHTNING] = 3;
    save->skillScroll[K::WATER] = 4;
    save->skillScroll[K::AIR] = 5;
    save->skillLevel[K::METEOR] = 4;
    save->coin = 1000000;
    ui->OnClickSkillUpgrade();
    EXPECT_EQ(tab->_SelectedSkill, K::MAX);
    // The five counts differ, so two swapped slots would show: slot 0 must read "x 1" for earth
    // and slot 4 "x 5" for air.
    for (int n = 0; n < 5; ++n) EXPECT_EQ(tab->tmpScrollAmounts[std::size_t(n)]->text, "x " + std::to_string(n + 1));
    EXPECT_EQ(tile(K::METEOR)->tmpLevel->text, "Lv 4");
    EXPECT_EQ(tile(K::LASER)->tmpLevel->text, "Lv 0");
    EXPECT_FALSE(tile(K::METEOR)->selectObj->activeSelf());
    EXPECT_FALSE(tab->detailObj->activeSelf());
    EXPECT_TRUE(tab->hintObj->activeSelf());
    // There is gold in plenty, so an unchanged amount after the click comes from the missing
    // selection and not from a price out of reach. The click also opens no message box.
    const std::int32_t coin = save->coin;
    tab->OnClickUpgrade();
    EXPECT_EQ(save->coin, coin);
    EXPECT_FALSE(CanvasPopup::Get()->IsMessageBoxOpen());
}

TEST_F(SkillUpgradeTest, ASelectedSkillShowsItsBonusAbilitiesAndPrice) {
    // The names and ability lines below are literal English, so the language has to be set before
    // the tab draws them.
    ScopedLanguage english("en");
    canAffordDarkPulse(3);
    ui->OnClickSkillUpgrade();
    // Goes through the tile's own click handler, which has to pass its skill on to the tab. Other
    // tests call the tab's OnClickSkill directly.
    tile(K::DARKPULSE)->OnCllickSkill();
    EXPECT_EQ(tab->_SelectedSkill, K::DARKPULSE);
    EXPECT_TRUE(tile(K::DARKPULSE)->selectObj->activeSelf());
    EXPECT_FALSE(tile(K::METEOR)->selectObj->activeSelf());
    EXPECT_TRUE(tab->detailObj->activeSelf());
    EXPECT_EQ(tab->tmpSkillName->text, "Dark Pulse");
    EXPECT_EQ(tab->tmpSelectLevel->text, "Lv 3");
    EXPECT_EQ(tab->tmpSkillInfo->text, Tables::Lang::Get(Tables::SkillUpgrade::Get(K::DARKPULSE)->enhancedStatId));
    EXPECT_EQ(tab->tmpSkillStat->text, "6"); // 2 a level
    // The price shown is that of the next level: at level 3 it comes from row 4.
    EXPECT_EQ(tab->coinCost->text, std::to_string(gold(4)));
    EXPECT_EQ(tab->scrollCost->text, std::to_string(scrolls(4)));
    EXPECT_TRUE(tab->btnUpgrade->interactable());
    EXPECT_EQ(tab->upgradeUieffect->color, kWhite);
    // Abilities at levels 2, 4, 6, 8, 10: the first is active at level 3.
    EXPECT_EQ(tab->tmpAbilities[0]->text, "LV 2 Bonus damage 100%");
    EXPECT_EQ(tab->tmpAbilities[1]->text, "LV 4 Critical chance 15%");
    EXPECT_EQ(tab->tmpAbilities[3]->text, "LV 8 Stun time (sec) + 0.5");
    EXPECT_EQ(tab->tmpAbilities[4]->text, "LV 10 Starting level + 1 LV");
    EXPECT_EQ(tab->tmpAbilities[0]->color, kWhite);
    // Level 3 has passed the ability at 2 but not the one at 4, so the lines from index 1 on stay
    // grey.
    for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(tab->tmpAbilities[k]->color, kGrey) << k;
    // Short of scrolls: the caption greys, the price in short supply is marked.
    save->skillScroll[K::FIRE] = 0;
    // The tab does not watch the record, so the missing scrolls show after this redraw.
    tab->RefreshUI();
    EXPECT_EQ(tab->upgradeUieffect->color, kGrey);
    // The button stays pressable while the player is short, because the press is what brings up
    // the explanation.
    EXPECT_TRUE(tab->btnUpgrade->interactable());
    EXPECT_EQ(tab->coinCost->color, kWhite);
    EXPECT_NE(tab->scrollCost->color, kWhite);
}

TEST_F(SkillUpgradeTest, AtTheTopLevelThePricesAreDashesTheButtonIsOffAndEveryAbilityIsOn) {
    save->skillLevel[K::SHIELD] = Rules::MaxLevel();
    save->coin = 1000000;
    save->skillScroll[K::EARTH] = 1000;
    ui->OnClickSkillUpgrade();
    tab->OnClickSkill(K::SHIELD);
    EXPECT_EQ(tab->coinCost->text, "-");
    EXPECT_EQ(tab->scrollCost->text, "-");
    EXPECT_FALSE(tab->btnUpgrade->interactable());
    EXPECT_EQ(tab->upgradeUieffect->color, kGrey);
    // The top level has reached the last ability's level too, so no line may stay grey.
    for (const auto& line : tab->tmpAbilities) EXPECT_EQ(line->color, kWhite) << line->text;
    EXPECT_FALSE(tile(K::SHIELD)->notiObj->activeSelf());
    // Unlike a price the player cannot pay, a press at the top level is ignored without a message.
    tab->OnClickUpgrade();
    EXPECT_EQ(save->coin, 1000000);
    EXPECT_EQ(*save->skillLevel.find(K::SHIELD), Rules::MaxLevel());
    EXPECT_FALSE(CanvasPopup::Get()->IsMessageBoxOpen());
}

TEST_F(SkillUpgradeTest, AbilityLinesShowPlainNumbersPercentagesOrNoValue) {
    // A row built by hand pins the number formats without depending on the values in the game's
    // table.
    Tables::SkillUpgradeRow row;
    row.option1NameId = LangId::MILESTONE_SHIELD_TIME, row.option1Value = 1.5f, row.option1Level = 2;
    row.option2NameId = LangId::MILESTONE_MAX_HP, row.option2Value = 50, row.option2Level = 4;
    row.option3NameId = LangId::MILESTONE_MAX_HP, row.option3Value = 0.2f, row.option3Level = 6;
    row.option4NameId = LangId::MILESTONE_HITS, row.option4Value = 0, row.option4Level = 8;
    row.option5NameId = LangId::MILESTONE_STUN, row.option5Value = 2, row.option5Level = 10;
    // Expected names go through the same lookup as the code under test, so these checks hold in
    // whichever language is active.
    auto name = [](std::int32_t id) { return Tables::Lang::Get(id); };
    // The second argument counts options from 1. The name and the option's position together
    // choose the format: MAX_HP is a plain number as option 2 or 3 here, but a percentage as
    // option 1 further down.
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 1), "LV 2 " + name(LangId::MILESTONE_SHIELD_TIME) + " 1.5");
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 2), "LV 4 " + name(LangId::MILESTONE_MAX_HP) + " 50");
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 3), "LV 6 " + name(LangId::MILESTONE_MAX_HP) + " 0.2");
    // A value of 0 leaves out the number and the space before it, so the line ends with the name.
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 4), "LV 8 " + name(LangId::MILESTONE_HITS));
    // Option 5 counts levels, so its number is followed by " LV".
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 5), "LV 10 " + name(LangId::MILESTONE_STUN) + " 2 LV");
    // Names outside the plain lists read as percentages, without float noise.
    row.option1NameId = LangId::MILESTONE_MAX_HP, row.option1Value = 0.15f;
    // Neither 0.15 nor 0.03 is exact in a float, so the product with 100 has to be rounded or
    // trimmed to read "15%" and "3%".
    row.option2NameId = LangId::MILESTONE_SHIELD_TIME, row.option2Value = 0.03f;
    row.option4Value = 2;
    row.option3NameId = LangId::MILESTONE_HITS, row.option3Value = 0.5f;
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 1), "LV 2 " + name(LangId::MILESTONE_MAX_HP) + " 15%");
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 2), "LV 4 " + name(LangId::MILESTONE_SHIELD_TIME) + " 3%");
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 3), "LV 6 " + name(LangId::MILESTONE_HITS) + " 50%");
    EXPECT_EQ(CanvasSkillUpgrade::AbilityLine(row, 4), "LV 8 " + name(LangId::MILESTONE_HITS) + " 2");
}

TEST_F(SkillUpgradeTest, AnUpgradeIsSavedAndRedrawsTheTabTheTopBarAndTheBadge) {
    canAffordDarkPulse(0);
    save->skillScroll[K::AIR] = 40;
    // The record was written directly, so the top bar is redrawn by hand. The badge and the tile
    // marks are then checked before the tab has been opened.
    ui->_canvasMainTop->RefreshUI();
    CanvasMainBottom* bottom = ui->_canvasMainBottom.get();
    EXPECT_TRUE(bottom->skillUPgradeNoti->activeSelf());
    EXPECT_TRUE(tab->IsUpgradeEnable());
    EXPECT_TRUE(tile(K::DARKPULSE)->notiObj->activeSelf());
    EXPECT_TRUE(tile(K::TORNADO)->notiObj->activeSelf()); // air: the same gold would pay for it
    EXPECT_FALSE(tile(K::LASER)->notiObj->activeSelf());  // lightning: no scrolls

    ui->OnClickSkillUpgrade();
    tab->OnClickSkill(K::DARKPULSE);
    tab->OnClickUpgrade();
    EXPECT_EQ(*save->skillLevel.find(K::DARKPULSE), 1);
    // The gold was exactly the price of level 1, so nothing remains.
    EXPECT_EQ(save->coin, 0);
    EXPECT_EQ(ui->_canvasMainTop->tmpCoin->text, "0");
    EXPECT_EQ(tab->tmpSelectLevel->text, "Lv 1");
    EXPECT_EQ(tile(K::DARKPULSE)->tmpLevel->text, "Lv 1");
    // With the gold spent no tile is marked, and neither is the tab's button.
    EXPECT_FALSE(tile(K::DARKPULSE)->notiObj->activeSelf());
    // The 40 air scrolls are still there; the mark goes because the gold both skills would draw on
    // is spent.
    EXPECT_FALSE(tile(K::TORNADO)->notiObj->activeSelf());
    EXPECT_FALSE(bottom->skillUPgradeNoti->activeSelf());
    EXPECT_FALSE(CanvasPopup::Get()->IsMessageBoxOpen());
}

TEST_F(SkillUpgradeTest, APriceThePlayerCannotPayIsExplainedAndNothingIsSpent) {
    ScopedLanguage english("en");
    struct Case {
        std::int32_t coin, fire;
        std::int32_t text;
    } cases[] = {
        {gold(1) - 1, 100, LangId::NOT_ENOUGH_GOLD_TEXT},
        {gold(1), 0, LangId::NOT_ENOUGH_SCROLLS_TEXT},
    };
    // The tab is opened and the skill selected once. The selection has to survive the refresh and
    // the message box for the second case to work.
    ui->OnClickSkillUpgrade();
    tab->OnClickSkill(K::DARKPULSE);
    CanvasPopup* popup = CanvasPopup::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        save->coin = c.coin;
        save->skillScroll[K::FIRE] = c.fire;
        // Each case changes the record behind the open tab, so the tab is redrawn before the
        // press.
        tab->RefreshUI();
        tab->OnClickUpgrade();
        EXPECT_TRUE(popup->IsMessageBoxOpen());
        EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(c.text));
        EXPECT_EQ(popup->tmpMessageBoxTitle->text, Tables::Lang::Get(LangId::NOT_ENOUGH));
        EXPECT_EQ(save->coin, c.coin);
        EXPECT_EQ(*save->skillScroll.find(K::FIRE), c.fire);
        EXPECT_EQ(*save->skillLevel.find(K::DARKPULSE), 0);
        // The box has to be closed before the next case, or finding it open there would prove
        // nothing.
        popup->OnClickPositive();
        EXPECT_FALSE(popup->IsMessageBoxOpen());
    }
}

TEST_F(SkillUpgradeTest, TheBookShowsEveryRecipeDiscoveredInColourAndTheRestGreyed) {
    ScopedLanguage english("en");
    // Meteor is listed twice on purpose: the counter counts different skills, so three entries
    // give 2 of 12.
    save->unlockLists = {K::METEOR, K::LIGHTNINGBALL, K::METEOR};
    book->OpenPopup();
    EXPECT_TRUE(book->gameObject()->activeSelf());
    ASSERT_EQ(book->_skillbookElements.size(), std::size_t(Tables::Skill::GetSkillsCount()));
    EXPECT_EQ(book->tmpDiscovered->text, "Discovered 2/12");
    std::size_t i = 0;
    // The cards follow the SkillTree table, while the tab's tiles follow the Skill table. The
    // skill is read from the row's name, not from its id.
    for (const auto& [id, row] : Tables::SkillTree::Get()) {
        SkillBookElement* c = card(i++);
        const K kind = *ParseAttackType(row.name);
        const bool known = kind == K::METEOR || kind == K::LIGHTNINGBALL;
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(c->gameObject()->activeSelf());
        EXPECT_EQ(c->tmpSkillName->text, Rules::SkillName(kind));
        EXPECT_EQ(c->skillIcon->color, known ? Constant::COLOR_WHITE : Constant::COLOR_LOCK);
        EXPECT_EQ(c->skillIcon->grayscale(), !known);
        EXPECT_EQ(c->lockObj->activeSelf(), !known);
        // The markers run fire, earth, lightning, water, air. The scroll counts on the tab start
        // with earth instead, so the two orders cannot be exchanged.
        const std::int32_t levels[5] = {row.fireLevel, row.earthLevel, row.lightningLevel, row.waterLevel, row.airLevel};
        for (std::size_t e = 0; e < 5; ++e) {
            EXPECT_EQ(c->elements[e]->gameObject()->activeSelf(), levels[e] > 0) << e;
            // The count is written for hidden markers as well, so an element the recipe does not
            // use holds "x 0". The grey state is checked for visible markers alone.
            EXPECT_EQ(c->txtCount[e]->text, "x " + std::to_string(levels[e])) << e;
            if (levels[e] > 0) {
                EXPECT_EQ(c->elements[e]->grayscale(), !known) << e;
            }
        }
    }
    // Discovered later: the book shows it in colour when it opens again.
    book->OnClickClose();
    EXPECT_FALSE(book->gameObject()->activeSelf());
    // The list is changed while the book is closed; reopening has to read it again. The unchanged
    // number of cards shows that a second opening does not add another set.
    save->unlockLists.push_back(K::SHARPSPEAR);
    book->OpenPopup();
    EXPECT_EQ(book->tmpDiscovered->text, "Discovered 3/12");
    EXPECT_EQ(book->_skillbookElements.size(), std::size_t(Tables::Skill::GetSkillsCount()));
}

TEST_F(SkillUpgradeTest, ARecipeOfTwoSpiritsShowsItsMarkersSideBySide) {
    book->OpenPopup();
    std::size_t i = 0;
    for (const auto& [id, row] : Tables::SkillTree::Get()) {
        SkillBookElement* c = card(i++);
        if (*ParseAttackType(row.name) != K::LASER) continue;
        // Laser asks for fire and lightning: the lightning marker moves up beside the fire one.
        ASSERT_TRUE(c->elements[0]->gameObject()->activeSelf());
        ASSERT_TRUE(c->elements[2]->gameObject()->activeSelf());
        // _markerPlaces holds positions in order from the first. Lightning has marker index 2 but
        // is the second one visible, so it takes place 1, while fire keeps place 0.
        EXPECT_EQ(c->elements[2]->rectTransform()->anchoredPosition(), c->_markerPlaces[1]);
        EXPECT_EQ(c->elements[0]->rectTransform()->anchoredPosition(), c->_markerPlaces[0]);
    }
}

TEST_F(SkillUpgradeTest, SkillNamesAreShownInThePlayersLanguageOnTheTabTheBookAndTheUnlockCard) {
    struct Case {
        const char* language;
        const char* name;
    } cases[] = {{"en", "Lightning Ball"}, {"ko", "번개 구체"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Declared inside the loop, so the earlier language returns at the end of each pass. The
        // scene stays the same across both passes, so the names have to be looked up again when
        // the tab, the book and the unlock card are filled.
        ScopedLanguage language(c.language);
        ui->OnClickSkillUpgrade();
        tab->OnClickSkill(K::LIGHTNINGBALL);
        EXPECT_EQ(tab->tmpSkillName->text, c.name);
        book->OpenPopup();
        // The card's position is not important here, so it is enough that one card carries the
        // translated name.
        bool found = false;
        for (const auto& ref : book->_skillbookElements)
            found = found || ref->tmpSkillName->text == c.name;
        EXPECT_TRUE(found);
        book->OnClickClose();
        SkillUnlcokElement* unlock = Pop_Unlock::instance->skillUnlcokElements.at(0).get();
        unlock->SetSkill(K::LIGHTNINGBALL);
        EXPECT_EQ(unlock->tmpSkillName->text, c.name);
        // The unlock card belongs to the scene and is used again for the next language, so it is
        // switched off first.
        unlock->gameObject()->setActive(false);
    }
}

TEST_F(SkillUpgradeTest, TheBackButtonClosesTheBook) {
    book->OpenPopup();
    // OnBack returns true when the book was open and took the press, and false once there is
    // nothing left for it to close.
    EXPECT_TRUE(book->OnBack());
    EXPECT_FALSE(book->gameObject()->activeSelf());
    EXPECT_FALSE(book->OnBack());
}

} // namespace
