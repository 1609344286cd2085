// The equipment tab, its cells and the item popup in the booted game scene, and what a drop
// into a full bag does.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Pop_Victory.h"
#include "Battle/ResultElement.h"
#include "Battle/StageResults.h"
#include "Progression/InventoryManager.h"
#include "Tables/Lang.h"
#include "Tables/LangId.h"
#include "UI/CanvasInventory.h"
#include "UI/CanvasMainBottom.h"
#include "UI/CanvasPopup.h"
#include "UI/EquipmentElement.h"
#include "UI/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/Battle/BattleFixture.h"

namespace {

using EquipmentPtr = InventoryManager::EquipmentPtr;
using SLOT = Constant::EQUEPMENT_TYPE;

// The tests put pieces straight into gm->_saveData with carry() and wear(), open the tab through
// its layout handler and then read cells and popup fields. Pieces are shared pointers, so
// comparing them asks for the same object and not for equal contents.
class EquipmentScreensTest : public BattleFixture {
  protected:
    // The scene is booted without a stage. The one test that needs a stage starts it itself.
    bool StartsInStage() const override { return false; }
    void SetUp() override {
        BattleFixture::SetUp();
        ui = UIManager::instance;
        ASSERT_NE(ui, nullptr);
        tab = ui->_canvasInventory.get();
        popup = CanvasPopup::Get();
        inventory = InventoryManager::instance;
        ASSERT_NE(tab, nullptr);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(inventory, nullptr);
        // Keeps these tests from writing a save. The next-stage test switches it off, because it
        // needs the record to go through the store.
        gm->keepSaveInMemory = true;
    }

    // A piece of the fixture's items: 1 a weapon, 2 an armour, 3 boots.
    static EquipmentPtr piece(std::int32_t item, SLOT slot, int rarity, std::int32_t damage, std::int32_t hp) {
        auto p = std::make_shared<InventoryManager::EQUIPMENT>();
        p->itemIndex = item;
        p->equipmentType = slot;
        p->rarity = Constant::RARITY(rarity);
        p->damage = damage;
        p->hp = hp;
        // These texts differ from those in the tables, so a test can tell whether the popup showed
        // the stored text or looked it up.
        p->name = "stored name";
        p->description = "stored description";
        // Every index other than 1 and 2 gets the boots' picture, including one like 777 that the
        // tables do not know.
        p->resourceName = item == 1 ? "Weapon_1_1" : item == 2 ? "Armor_1_1" : "Boots_2_1";
        return p;
    }
    // Adds to the save record only. The tab shows the piece once it is opened or RefreshUI() runs.
    EquipmentPtr carry(EquipmentPtr p) {
        gm->_saveData._inventory.push_back(p);
        return p;
    }
    // Writes the slot directly, without the equip step of the popup, and replaces whatever the
    // slot held. The flag and the slot map are set together because a worn piece needs both.
    EquipmentPtr wear(EquipmentPtr p) {
        p->isEquip = true;
        gm->_saveData._equipList.insert_or_assign(p->equipmentType, p);
        return p;
    }
    // Finds the handler by the names a layout document uses and runs it on the live instance. The
    // class must be registered and have an instance, and at() throws for a handler name it does
    // not have.
    static void press(const char* cls, const char* handler) {
        engine::Layouts::findClass(cls)->handlers.at(handler)(*engine::Layouts::instanceOf(cls));
    }
    void openTab() { press("CanvasMainBottom", "OnClickEquipment"); }
    // Returns the cells in the order of _equipmentElements, which the sorting checks rely on, and
    // leaves out those that are switched off.
    std::vector<EquipmentElement*> shownCells() const {
        std::vector<EquipmentElement*> cells;
        for (const auto& c : tab->_equipmentElements)
            if (c && c->gameObject()->activeSelf()) cells.push_back(c.get());
        return cells;
    }
    // Gives an empty name when there is no image or no sprite, so a missing picture fails a
    // comparison instead of crashing the test.
    static std::string spriteName(const engine::Ref<engine::Image>& image) {
        const engine::Sprite* s = image ? image->sprite() : nullptr;
        return s ? s->name : std::string();
    }
    static bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    void fillBag(int count) {
        // Each round makes a new object, so the bag holds separate pieces with equal contents.
        for (int i = 0; i < count; ++i) carry(piece(2, SLOT::ARMOR, 1, 0, 10));
    }

    UIManager* ui = nullptr;
    CanvasInventory* tab = nullptr;
    CanvasPopup* popup = nullptr;
    InventoryManager* inventory = nullptr;
};

TEST_F(EquipmentScreensTest, TheTabShowsWornSlotsTheHeroAndTheBagBestRarityFirst) {
    // The four carried pieces go in as armour, boots, sword, odd, the exact reverse of the order
    // expected on the tab, so an unsorted list cannot pass.
    EquipmentPtr weapon = wear(piece(1, SLOT::WEAPON, 2, 7, 0));
    EquipmentPtr armour = carry(piece(2, SLOT::ARMOR, 1, 0, 30));
    EquipmentPtr boots = carry(piece(3, SLOT::BOOTS, 2, 0, 20));
    EquipmentPtr sword = carry(piece(1, SLOT::WEAPON, 2, 5, 0));
    EquipmentPtr odd = carry(piece(1, SLOT::WEAPON, 9, 1, 0));
    armour->isLock = true;
    openTab();
    ASSERT_TRUE(tab->gameObject()->activeSelf());

    // Worn: the weapon slot alone, in slot order.
    for (int i = 0; i < CanvasInventory::kSlotCount; ++i)
        EXPECT_EQ(tab->_equipmentSlots[std::size_t(i)]->gameObject()->activeSelf(), i == 0) << i;
    EXPECT_EQ(tab->_equipmentSlots[0]->_equipment, weapon);
    // The base value is cut to a whole number before the ratio is applied: a damage of 12.9 with a
    // ratio of 1.5 would show 12 * 1.5 = 18, not 19.
    EXPECT_EQ(tab->txtDamage->text, engine::formatText("{0:0}", hero->_damageRatio * float(int(hero->_damage))));
    EXPECT_EQ(tab->txtHp->text, engine::formatText("{0:0}", hero->_hpRatio * float(int(hero->_maxHp))));
    // The worn weapon does not take up a place: five pieces exist and four are counted.
    EXPECT_EQ(tab->txtCount->text, "4/50");

    // Higher rarity first, then slot; an unknown rarity sorts as its number says and is
    // drawn neutral, without a rarity colour.
    std::vector<EquipmentElement*> cells = shownCells();
    ASSERT_EQ(cells.size(), 4u);
    // The rarities run 9, 2, 2, 1. Sword and boots tie at 2, and the weapon slot comes before the
    // boots slot.
    EXPECT_EQ(cells[0]->_equipment, odd);
    EXPECT_EQ(cells[1]->_equipment, sword);
    EXPECT_EQ(cells[2]->_equipment, boots);
    EXPECT_EQ(cells[3]->_equipment, armour);
    // The index follows the sorted order and not the order of carrying: the odd piece was carried
    // last and gets 0.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(cells[std::size_t(i)]->GetInventoryInex(), i);
    EXPECT_EQ(spriteName(cells[0]->rarityFrame), "Frame_ETC");
    // With no colour for rarity 9, the small frame behind the type icon is made fully transparent.
    EXPECT_EQ(cells[0]->typeIconRarityFrame->color, Constant::COLOR_ALPHA_ZERO);
    EXPECT_EQ(spriteName(cells[1]->rarityFrame), "Frame_2");
    EXPECT_EQ(spriteName(cells[1]->typeIconRarityFrame), "Frame_2_Icon");
    EXPECT_EQ(spriteName(cells[1]->typeIcon), "Book_Frame_Small");
    EXPECT_EQ(spriteName(cells[2]->typeIcon), "Boots_Frame_Small");
    EXPECT_EQ(spriteName(cells[3]->iconItem), "Armor_1_1");
    EXPECT_TRUE(cells[3]->lockObj->activeSelf());
    EXPECT_FALSE(cells[2]->lockObj->activeSelf());
    EXPECT_FALSE(tab->emptyBtnObj->activeSelf());
}

TEST_F(EquipmentScreensTest, AnEmptyBagShowsItsButtonAndOnePieceHidesIt) {
    openTab();
    EXPECT_TRUE(shownCells().empty());
    EXPECT_TRUE(tab->emptyBtnObj->activeSelf());
    carry(piece(2, SLOT::ARMOR, 1, 0, 10));
    // The piece was added behind the tab's back, so the tab has to be told to read the bag again.
    tab->RefreshUI();
    EXPECT_EQ(shownCells().size(), 1u);
    EXPECT_FALSE(tab->emptyBtnObj->activeSelf());
}

TEST_F(EquipmentScreensTest, AFullBagFillsEveryCellAndScrolls) {
    fillBag(Constant::MAX_INVENTORY);
    openTab();
    EXPECT_EQ(shownCells().size(), std::size_t(Constant::MAX_INVENTORY));
    EXPECT_EQ(tab->txtCount->text, "50/50");
    // Ten rows of five: the content is taller than its view, so it scrolls.
    auto* content = tab->_parent->getComponent<engine::RectTransform>();
    // Fifty cells at five a row make ten rows, so the content must be higher than nine steps.
    EXPECT_GT(content->sizeDelta().y, 9 * CanvasInventory::kCellStep);
}

TEST_F(EquipmentScreensTest, DroppedPiecesAreNewUntilTheTabIsLeftOrThePieceLookedAt) {
    EquipmentPtr old = carry(piece(2, SLOT::ARMOR, 1, 0, 10));
    EquipmentPtr fresh = carry(piece(3, SLOT::BOOTS, 1, 0, 10));
    EquipmentPtr other = carry(piece(1, SLOT::WEAPON, 1, 3, 0));
    // Two of the three carried pieces are listed as rewards. The third is there to show that the
    // mark is not given to everything.
    inventory->_RewardEquipList = {fresh, other};
    openTab();
    // The bottom bar's button empties the list; the tab still knows what was new.
    EXPECT_TRUE(inventory->_RewardEquipList.empty());
    // Looks the cell up by its piece on every call, because a refresh may hand a piece to another
    // cell. A piece without a cell counts as unmarked.
    auto marked = [&](const EquipmentPtr& p) {
        for (EquipmentElement* c : shownCells())
            if (c->_equipment == p) return c->newObj->activeSelf();
        return false;
    };
    EXPECT_TRUE(marked(fresh));
    EXPECT_TRUE(marked(other));
    EXPECT_FALSE(marked(old));
    // Looking at one piece takes away its own mark and leaves the other new one marked.
    popup->OpenEquipmentInfo(other, 0);
    EXPECT_FALSE(marked(other));
    EXPECT_TRUE(marked(fresh));
    popup->OnClickCloseEquipInfo();
    // Leaving for another tab is what clears the remaining marks, so they must be gone when the
    // tab opens again.
    press("CanvasMainBottom", "OnClickStage");
    openTab();
    EXPECT_FALSE(marked(fresh));
}

TEST_F(EquipmentScreensTest, ThePopupShowsThePieceInThePlayersLanguageAndWhatMayBeDone) {
    EquipmentPtr worn = wear(piece(1, SLOT::WEAPON, 2, 7, 0));
    EquipmentPtr boots = carry(piece(3, SLOT::BOOTS, 2, 0, 25));
    boots->options.insert_or_assign(3, 7.9f);  // "Gold +{0}%"
    boots->options.insert_or_assign(999, 4.0f); // no such option: skipped
    openTab();

    popup->OpenEquipmentInfo(worn, 0);
    ASSERT_TRUE(popup->IsEquipmentInfoOpen());
    // The name in the language of today, not the text stored when the piece dropped.
    EXPECT_EQ(popup->tmpItemName->text, Tables::Lang::Get(33001));
    // Unlike the name, the description is still the text stored with the piece.
    EXPECT_EQ(popup->tmpItemDescription->text, "stored description");
    EXPECT_EQ(popup->tmpEquipBtn->text, Tables::Lang::Get(LangId::UNEQUIP));
    // A weapon shows its damage beside the sword icon. The boots further down show their hp beside
    // the heart.
    EXPECT_EQ(popup->tmpValue->text, "7");
    EXPECT_EQ(spriteName(popup->imgIcon), "Sword");
    // A worn piece cannot be sold, so the sell button is hidden.
    EXPECT_FALSE(popup->deleteBtnObj->activeSelf());
    popup->OnClickCloseEquipInfo();

    popup->OpenEquipmentInfo(boots, 1);
    EXPECT_EQ(popup->tmpEquipBtn->text, Tables::Lang::Get(LangId::EQUIP));
    EXPECT_EQ(spriteName(popup->imgIcon), "Heart");
    EXPECT_EQ(popup->tmpValue->text, "25");
    EXPECT_TRUE(popup->deleteBtnObj->activeSelf());
    // The value is cut and not rounded: 7.9 is shown as 7.
    EXPECT_EQ(popup->tmpOptions[0]->text, engine::formatText(Tables::Lang::Get(34003), 7));
    EXPECT_NE(popup->tmpOptions[0]->text.find("+7%"), std::string::npos);
    EXPECT_TRUE(popup->OptionsObj[0]->activeSelf());
    // The unknown option 999 must not use up a line, so the second line stays hidden although the
    // piece has two options.
    EXPECT_FALSE(popup->OptionsObj[1]->activeSelf());
    EXPECT_EQ(popup->_equipElement->_equipment, boots);

    // Locking hides the sell button at once; unlocking brings it back.
    popup->OnClickLockUnlockBtn();
    EXPECT_TRUE(boots->isLock);
    EXPECT_FALSE(popup->deleteBtnObj->activeSelf());
    EXPECT_TRUE(popup->lockObj->activeSelf());
    EXPECT_EQ(spriteName(popup->imgLock), "pictoicon_lock");
    popup->OnClickLockUnlockBtn();
    EXPECT_FALSE(boots->isLock);
    EXPECT_TRUE(popup->deleteBtnObj->activeSelf());
    EXPECT_EQ(spriteName(popup->imgLock), "pictoicon_unlock");

    // A piece the tables do not know (a save from elsewhere) shows what it stored.
    popup->OnClickCloseEquipInfo();
    EquipmentPtr stranger = carry(piece(777, SLOT::BOOTS, 1, 0, 5));
    popup->OpenEquipmentInfo(stranger, 2);
    EXPECT_EQ(popup->tmpItemName->text, "stored name");
    EXPECT_EQ(popup->tmpValue->text, "5");

    // Closing empties the option lines.
    popup->OnClickCloseEquipInfo();
    EXPECT_FALSE(popup->IsEquipmentInfoOpen());
    EXPECT_EQ(popup->tmpOptions[0]->text, "");
    // The lines are emptied on closing, so a piece with fewer options cannot show those of the
    // piece before it.
    EXPECT_FALSE(popup->OptionsObj[0]->activeSelf());
}

TEST_F(EquipmentScreensTest, EquippingFromThePopupChangesTheHeroOnTheTab) {
    EquipmentPtr sword = carry(piece(1, SLOT::WEAPON, 1, 40, 0));
    openTab();
    std::string before = tab->txtDamage->text;
    popup->OpenEquipmentInfo(sword, 0);
    // One button serves both ways. The sword is not worn yet, so this press equips it and closes
    // the popup.
    popup->OnClickEquipUnEquipBtn();
    EXPECT_FALSE(popup->IsEquipmentInfoOpen());
    EXPECT_TRUE(sword->isEquip);
    EXPECT_EQ(tab->_equipmentSlots[0]->_equipment, sword);
    // Equipping moves the piece: it now sits in the slot and no longer in the bag.
    EXPECT_TRUE(shownCells().empty());
    EXPECT_NE(tab->txtDamage->text, before);
    EXPECT_EQ(tab->txtDamage->text, engine::formatText("{0:0}", hero->_damageRatio * float(int(hero->_damage))));
}

TEST_F(EquipmentScreensTest, TakingOffIntoAFullBagIsRefusedWithANotice) {
    EquipmentPtr worn = wear(piece(1, SLOT::WEAPON, 1, 4, 0));
    // The bag is full without the worn weapon, so taking it off would need a 51st place.
    fillBag(Constant::MAX_INVENTORY);
    openTab();
    popup->OpenEquipmentInfo(worn, 0);
    popup->OnClickEquipUnEquipBtn();
    EXPECT_TRUE(worn->isEquip);
    EXPECT_EQ(gm->_saveData._inventory.size(), std::size_t(Constant::MAX_INVENTORY));
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageContent->text, Tables::Lang::Get(LangId::BAG_FULL_UNEQUIP));
}

TEST_F(EquipmentScreensTest, SellingAsksFirstPaysOnceAndBackingOutSellsNothing) {
    EquipmentPtr boots = carry(piece(3, SLOT::BOOTS, 1, 0, 25));
    EquipmentPtr locked = carry(piece(2, SLOT::ARMOR, 1, 0, 25));
    locked->isLock = true;
    const std::int32_t coin = gm->_saveData.coin;
    const std::int32_t price = inventory->GetSalePrice(*boots);
    EXPECT_EQ(price, 10); // the rarity-1 row's price, no sell-value levels
    openTab();

    // A locked piece has no sale at all.
    popup->OpenEquipmentInfo(locked, 0);
    // The handler is called directly, although a locked piece has no sell button to press, so it
    // must check the lock itself.
    popup->OnClickDeleteItem();
    EXPECT_FALSE(popup->IsMessageBoxOpen());
    popup->OnClickCloseEquipInfo();

    popup->OpenEquipmentInfo(boots, 1);
    popup->OnClickDeleteItem();
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    EXPECT_EQ(popup->tmpMessageContent->text, engine::formatText(Tables::Lang::Get(LangId::SELL_TEXT), price));
    // Back answers the question with its negative button and reports the press as handled. Coins
    // and both pieces stay as they were.
    EXPECT_TRUE(popup->OnBack());
    EXPECT_EQ(gm->_saveData.coin, coin);
    EXPECT_EQ(gm->_saveData._inventory.size(), 2u);

    popup->OnClickDeleteItem();
    // Keeps a copy of the sale's action, so that it can be run a second time after the box has
    // closed.
    CanvasPopup::Callback sale = popup->_clickPositive;
    popup->OnClickPositive();
    // The price of 10 is added once. The locked armour is then the only piece left in the bag.
    EXPECT_EQ(gm->_saveData.coin, coin + price);
    EXPECT_EQ(gm->_saveData._inventory.size(), 1u);
    EXPECT_FALSE(popup->IsEquipmentInfoOpen());
    EXPECT_EQ(shownCells().size(), 1u);
    // The same sale run again (a double tap) pays nothing more.
    sale();
    EXPECT_EQ(gm->_saveData.coin, coin + price);
}

TEST_F(EquipmentScreensTest, ABossDropIntoAFullBagIsListedAndToldNotPushedPastTheLimit) {
    fillBag(Constant::MAX_INVENTORY);
    // Emptied first, so that the single entry expected below can only be the drop.
    inventory->_RewardEquipList.clear();
    inventory->selectedStage = [] { return 1; };
    // The drop is returned even when the bag has no room. It goes on the reward list and the
    // not-kept list, but not into the bag.
    EquipmentPtr drop = inventory->CreateBossDrop();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(gm->_saveData._inventory.size(), std::size_t(Constant::MAX_INVENTORY));
    ASSERT_EQ(inventory->_RewardEquipList.size(), 1u);
    EXPECT_EQ(inventory->_notKeptEquipList.size(), 1u);

    // The results still list it, and a notice over them says it found no room.
    ASSERT_NE(Pop_Victory::instance, nullptr);
    const auto& rows = Pop_Victory::instance->resultElements;
    StageResults::FillRewardRows(rows, 100);
    ASSERT_GE(rows.size(), 2u);
    // The piece is expected in the second row, after the row for the coins.
    EXPECT_EQ(spriteName(rows[1]->_imgFrame), Constant::Grade(drop->rarity)->frame);
    ASSERT_TRUE(popup->IsMessageBoxOpen());
    // The number in the notice is the count of pieces that found no room, here one.
    EXPECT_EQ(popup->tmpMessageContent->text, engine::formatText(Tables::Lang::Get(LangId::BAG_FULL_DROP_LOST), 1));

    // With room, a drop goes into the bag and nothing is said.
    popup->OnClickPositive();
    // Leaves 49 pieces, room for exactly one more.
    gm->_saveData._inventory.pop_back();
    // Handing the containers over again also clears the not-kept list, so the lost drop is not
    // reported twice.
    inventory->UseSaveContainers(gm->_saveData._equipList, gm->_saveData._inventory);
    EXPECT_TRUE(inventory->_notKeptEquipList.empty());
    EquipmentPtr second = inventory->CreateBossDrop();
    EXPECT_EQ(gm->_saveData._inventory.back(), second);
    StageResults::FillRewardRows(rows, 100);
    EXPECT_FALSE(popup->IsMessageBoxOpen());
}

TEST_F(EquipmentScreensTest, AResultRowOfAnUnknownRarityIsNeutral) {
    EquipmentPtr odd = carry(piece(1, SLOT::WEAPON, 7, 1, 0));
    inventory->_RewardEquipList = {odd};
    const auto& rows = Pop_Victory::instance->resultElements;
    StageResults::FillRewardRows(rows, 0);
    // The piece is in the second row here too, although the amount passed to FillRewardRows is 0.
    EXPECT_EQ(spriteName(rows[1]->_imgFrame), Constant::FRAME_NO_GRADE);
}

TEST_F(EquipmentScreensTest, NewPiecesAreFoundAgainInTheRecordReadBack) {
    EquipmentPtr a = carry(piece(3, SLOT::BOOTS, 2, 0, 20));
    EquipmentPtr b = carry(piece(3, SLOT::BOOTS, 2, 0, 20)); // same contents: a different piece
    // The option is all that sets b apart from a, so finding b again means comparing options as
    // well.
    b->options.insert_or_assign(3, 0.15f);
    EquipmentPtr worn = wear(piece(1, SLOT::WEAPON, 1, 3, 0));
    // Listed in another order than the bag's, so matching by position would pair the wrong pieces.
    inventory->_RewardEquipList = {b, worn, a};
    // The record read back holds equal pieces in new objects, as after a stage's reload.
    GameManager::DATA copy = gm->_saveData;
    // Copying the record copies only the pointers. Both containers are emptied and refilled with
    // cloned pieces, so nothing in the copy is shared with the live record.
    copy._inventory.clear();
    for (const EquipmentPtr& p : gm->_saveData._inventory)
        copy._inventory.push_back(std::make_shared<InventoryManager::EQUIPMENT>(*p));
    copy._equipList.clear();
    copy._equipList.insert_or_assign(SLOT::WEAPON, std::make_shared<InventoryManager::EQUIPMENT>(*worn));
    // Installing the record has to point the reward list at the new objects. The entries keep
    // their order: b, the worn weapon, a.
    gm->InstallSaveData(std::move(copy));
    const auto& bag = gm->_saveData._inventory;
    ASSERT_EQ(inventory->_RewardEquipList.size(), 3u);
    EXPECT_EQ(inventory->_RewardEquipList[0], bag[1]);
    EXPECT_EQ(inventory->_RewardEquipList[1], *gm->_saveData._equipList.find(SLOT::WEAPON));
    EXPECT_EQ(inventory->_RewardEquipList[2], bag[0]);

    // A record without them drops them from the list.
    gm->InstallSaveData(GameManager::DATA{});
    EXPECT_TRUE(inventory->_RewardEquipList.empty());
}

TEST_F(EquipmentScreensTest, TheInventoryOutlivesASceneLoad) {
    InventoryManager* before = InventoryManager::instance;
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    // Gives the reloaded scene time to start before its managers are looked up.
    frames(30);
    EXPECT_EQ(InventoryManager::instance, before);
    ASSERT_NE(GameManager::instance, nullptr);
    // The new GameManager must take over the surviving inventory and not bring one of its own.
    EXPECT_EQ(GameManager::instance->_inventoryManager.get(), before);
    EXPECT_EQ(engine::GameObject::findObjectsOfType<InventoryManager>(true).size(), 1u);
}

// The next stage starts in a reloaded scene, on a hero built again from the saved record.
TEST_F(EquipmentScreensTest, APieceWornOnTheTabGoesIntoTheNextStage) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "arcanepaws-equip-next-stage";
    // The folder has a fixed name, and a failed ASSERT leaves the test before the removal at its
    // end. Clearing it first keeps an old record from being read.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(gm->OpenStorage(dir));
    gm->keepSaveInMemory = false; // this one goes through the store, as a player's does
    EquipmentPtr sword = carry(piece(1, SLOT::WEAPON, 1, 40, 0));
    openTab();
    // Kept as plain numbers, because the hero is built anew by the scene load.
    const float bare = hero->_damage;
    popup->OpenEquipmentInfo(sword, 0);
    popup->OnClickEquipUnEquipBtn();
    const float worn = hero->_damage;
    ASSERT_GT(worn, bare);
    gm->SaveData();
    // The record must have reached the store before the reload, since the new scene builds its
    // hero from it.
    gm->Store().Sync(10);
    engine::SceneManager::loadSceneImmediate(SurvivalScene::kName);
    frames(30);
    // From here on the manager and the hero are fetched again: gm, hero and popup were taken from
    // the scene that has just been replaced.
    GameManager* next = GameManager::instance;
    ASSERT_TRUE(next && next->IsLoaded());
    Player* nextHero = next->GetPlayer();
    ASSERT_NE(nextHero, nullptr);
    next->StartStage(1);
    frames(2);
    // The same damage as before the reload shows that the sword was read back as worn and its
    // bonus applied exactly once.
    EXPECT_EQ(nextHero->_damage, worn);
    std::filesystem::remove_all(dir);
}

} // namespace
