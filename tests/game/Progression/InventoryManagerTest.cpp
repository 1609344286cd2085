/*
 * Checks how the inventory manager moves pieces between the list and the worn slots, and how it
 * locks, removes, prices, sums and sorts them. The pieces are shared objects, so the tests compare
 * them by identity and see changes through the pointers they kept. The manager works directly on
 * the containers of the save record, and counters in the fixture's callbacks tell how often the
 * hero's stats were applied and the screen redrawn. Both suite names stand for the same fixture,
 * which starts each test with an empty inventory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InventoryTestSupport.h"

namespace {
using namespace inventorytest;
using List = InventoryManager::EquipList;

using Wearing = InventoryTest;

TEST_F(Wearing, TheContainersAreTheSaveRecordsOwn) {
    // The addresses are compared, not the contents: a change made through the manager is at once a
    // change to the save record, with no step to copy it back.
    EXPECT_EQ(inventory->_equipList, &save()._equipList);
    EXPECT_EQ(inventory->_inventory, &save()._inventory);
    EXPECT_EQ(&inventory->GetEquipmentList(), &save()._equipList);
    EXPECT_EQ(&inventory->GetInventory(), &save()._inventory);
    inventory->RefreshInventory();
    // SetUp also refreshes the inventory, but before it installs the counting callback, so only
    // the call above is counted.
    EXPECT_EQ(heroApplied, 1);
}

TEST_F(Wearing, EquippingMovesThePieceFromTheListIntoItsSlot) {
    EquipmentPtr ring = Add(SLOT::RING, 2);
    EquipmentPtr other = Add(SLOT::BOOTS, 1);
    inventory->EquipUnequipItem(ring);
    EXPECT_TRUE(ring->isEquip);
    EXPECT_EQ(worn().size(), 1u);
    EXPECT_EQ(*worn().find(SLOT::RING), ring);
    // A worn piece leaves the list altogether; it is held by its slot alone.
    EXPECT_EQ(items(), (List{other}));
    EXPECT_EQ(heroApplied, 1);
    EXPECT_EQ(screenRedrawn, 1);
}

TEST_F(Wearing, EquippingIntoAnOccupiedSlotSendsTheOldPieceToTheEndWithAFreshIndex) {
    EquipmentPtr oldRing = Add(SLOT::RING, 3);
    EquipmentPtr newRing = Add(SLOT::RING, 1);
    EquipmentPtr boots = Add(SLOT::BOOTS, 1);
    inventory->EquipUnequipItem(oldRing);
    // This one call does the whole swap: it takes the old ring off and puts the new one on.
    inventory->EquipUnequipItem(newRing);

    EXPECT_EQ(worn().size(), 1u);
    EXPECT_EQ(*worn().find(SLOT::RING), newRing);
    EXPECT_TRUE(newRing->isEquip);
    EXPECT_FALSE(oldRing->isEquip);
    EXPECT_EQ(items(), (List{boots, oldRing}));
    // The three pieces were numbered 1 to 3 as they were added. The ring taken off gets the newest
    // number of the counter, so it ranks behind the boots although it was added first.
    EXPECT_EQ(oldRing->inventoryIndex, inventory->_inventoryIndex);
    EXPECT_GT(oldRing->inventoryIndex, boots->inventoryIndex);
    // One for each call: a swap applies the hero's stats once, not once for the old piece and
    // again for the new one.
    EXPECT_EQ(heroApplied, 2);
}

TEST_F(Wearing, EquippingTheWornPieceTakesItOff) {
    EquipmentPtr belt = Add(SLOT::BELT, 2);
    inventory->EquipUnequipItem(belt);
    // The same call works both ways, and the piece's isEquip flag decides which.
    inventory->EquipUnequipItem(belt);
    EXPECT_FALSE(belt->isEquip);
    EXPECT_TRUE(worn().empty());
    EXPECT_EQ(items(), (List{belt}));
    EXPECT_EQ(heroApplied, 2);
    EXPECT_EQ(screenRedrawn, 2);
}

// A damaged save can list a piece as worn while another piece holds its slot.
TEST_F(Wearing, AStrayWornFlagNeitherLosesTheWornPieceNorDoublesTheStrayOne) {
    EquipmentPtr wornRing = Add(SLOT::RING, 1);
    inventory->EquipUnequipItem(wornRing);
    EquipmentPtr stray = Add(SLOT::RING, 2);
    // Set by hand, so the flag says worn while the piece is still in the list and the slot belongs
    // to another.
    stray->isEquip = true;

    inventory->EquipUnequipItem(stray);
    EXPECT_EQ(*worn().find(SLOT::RING), wornRing);
    EXPECT_FALSE(stray->isEquip);
    // Taking a piece off normally appends it to the list. This one is already there, so it must be
    // listed once, with only its flag cleared.
    EXPECT_EQ(items(), (List{stray}));
}

TEST_F(Wearing, LockingMarksThePieceWhereverItIsAndChangesNothingElse) {
    EquipmentPtr weapon = Add(SLOT::WEAPON, 1);
    EquipmentPtr armor = Add(SLOT::ARMOR, 1);
    inventory->EquipUnequipItem(weapon);
    const int applied = heroApplied;

    inventory->LockItem(weapon, true);
    inventory->LockItem(armor, true);
    EXPECT_TRUE(weapon->isLock);
    EXPECT_TRUE(armor->isLock);
    inventory->LockItem(armor, false);
    EXPECT_FALSE(armor->isLock);
    EXPECT_EQ(items(), (List{armor}));
    EXPECT_EQ(heroApplied, applied);
    // One redraw for putting the weapon on and one for each of the three lock calls.
    EXPECT_EQ(screenRedrawn, 4);
}

TEST_F(Wearing, RemovingTakesThePieceOutOfTheListOnly) {
    EquipmentPtr a = Add(SLOT::NECK, 1);
    EquipmentPtr b = Add(SLOT::NECK, 1);
    EquipmentPtr worn1 = Add(SLOT::WEAPON, 1);
    inventory->EquipUnequipItem(worn1);
    // Equal contents, other piece: only the one asked for goes.
    b->inventoryIndex = a->inventoryIndex;
    inventory->RemoveEquipment(b);
    EXPECT_EQ(items(), (List{a}));
    // The weapon is not in the list, so there is nothing to remove and its slot is left alone.
    inventory->RemoveEquipment(worn1);
    EXPECT_EQ(*worn().find(SLOT::WEAPON), worn1);
}

TEST_F(Wearing, WornSumsCountOnlyWornPiecesDamageFirst) {
    inventory->EquipUnequipItem(Add(SLOT::WEAPON, 1, 7, 0));
    inventory->EquipUnequipItem(Add(SLOT::BOOTS, 1, 0, 40));
    inventory->EquipUnequipItem(Add(SLOT::RING, 1, 3, 0));
    Add(SLOT::ARMOR, 5, 0, 999);
    // Damage comes first in the pair, although the method's name puts hp first. The worn pieces
    // give 7 + 3 = 10 and 40; the 999 hp of the armour in the list do not count.
    const auto [damage, hp] = inventory->CalcHpDamage();
    EXPECT_EQ(damage, 10.0f);
    EXPECT_EQ(hp, 40.0f);
    // The sums are also kept in the manager's own fields.
    EXPECT_EQ(inventory->_damage, 10.0f);
    EXPECT_EQ(inventory->_hp, 40.0f);
}

TEST_F(Wearing, PositionsOutsideTheListGiveNothing) {
    EquipmentPtr a = Add(SLOT::NECK, 1);
    EXPECT_EQ(inventory->GetInventory(0), a);
    // With one piece, 0 is the only valid position. Just past the end and below zero both give an
    // empty pointer instead of reading outside the list.
    EXPECT_FALSE(inventory->GetInventory(1));
    EXPECT_FALSE(inventory->GetInventory(-1));
}

TEST_F(Wearing, FortyPiecesLeaveNoRoomForAStageOrAChest) {
    for (int i = 0; i < 39; ++i)
        Add(SLOT::RING, 1);
    // The limit is reached at exactly 40, so 39 must still leave room.
    EXPECT_FALSE(inventory->IsInventoryFull());
    Add(SLOT::RING, 1);
    EXPECT_TRUE(inventory->IsInventoryFull());
}

// Rarity 3 pays the row with id 3, although tier 2's rarity-3 row asks 500.
TEST_F(Wearing, TheSalePriceIsTheRaritysPricePlusTheWholeSellBonus) {
    EquipmentPtr piece = Add(SLOT::BOOTS, 3);
    EXPECT_EQ(inventory->GetSalePrice(*piece), 30);
    save().statLevel.insert_or_assign(7, 3); // 2.5 × 3 = 7.5
    // The bonus is a flat amount, not a percentage, and the fraction is cut off: 30 + 7.5 gives
    // 37.
    EXPECT_EQ(inventory->GetSalePrice(*piece), 37);
}

using Sorting = InventoryTest;

// Reduces a list to the two values that decide the order, so a failed comparison is not about
// which object stands where.
std::vector<std::pair<std::int32_t, SLOT>> Keys(const List& list) {
    std::vector<std::pair<std::int32_t, SLOT>> keys;
    for (const auto& piece : list)
        keys.emplace_back(std::int32_t(piece->rarity), piece->equipmentType);
    return keys;
}

TEST_F(Sorting, HigherRarityFirstThenSlotOrder) {
    Add(SLOT::BOOTS, 1);
    Add(SLOT::WEAPON, 1);
    Add(SLOT::RING, 5);
    Add(SLOT::ARMOR, 3);
    Add(SLOT::NECK, 5);
    Add(SLOT::BELT, 3);
    // Sorting reorders the list in place, so the old order has to be copied first. The copy shares
    // the pieces and therefore shows their new numbers afterwards.
    const List before = items();
    inventory->SortInventory();
    const std::vector<std::pair<std::int32_t, SLOT>> expected = {{5, SLOT::NECK},   {5, SLOT::RING},
                                                                 {3, SLOT::ARMOR},  {3, SLOT::BELT},
                                                                 {1, SLOT::WEAPON}, {1, SLOT::BOOTS}};
    EXPECT_EQ(Keys(items()), expected);
    // Numbered in the order before the sort.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i]->inventoryIndex, std::int32_t(i));
    // The numbers start again at 0, so six pieces take 0 to 5 and the counter ends above them.
    EXPECT_EQ(inventory->_inventoryIndex, 6);
}

TEST_F(Sorting, EqualPiecesKeepTheirOrderAndNewcomersComeLast) {
    EquipmentPtr a = Add(SLOT::RING, 2);
    EquipmentPtr b = Add(SLOT::RING, 2);
    EquipmentPtr worn1 = Add(SLOT::RING, 2);
    EquipmentPtr high = Add(SLOT::RING, 4);
    inventory->EquipUnequipItem(worn1);
    // As after a restart: the stored indices clash and run against the list order.
    a->inventoryIndex = 9;
    b->inventoryIndex = 9;
    high->inventoryIndex = 1;
    inventory->SortInventory();
    // Renumbering by list position comes before the comparison, so a gets 0 and b gets 1 and the
    // clash of the two nines is gone. Comparing the stored numbers would leave their order open.
    EXPECT_EQ(items(), (List{high, a, b}));
    // A second sort must change nothing, since each run numbers the pieces from the order the last
    // one left.
    inventory->SortInventory();
    EXPECT_EQ(items(), (List{high, a, b}));

    inventory->EquipUnequipItem(worn1); // taken off: appended with the next index
    EquipmentPtr dropped = Add(SLOT::RING, 2);
    inventory->SortInventory();
    EXPECT_EQ(items(), (List{high, a, b, worn1, dropped}));
}

} // namespace
