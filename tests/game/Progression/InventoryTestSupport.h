#pragma once
// What the inventory tests share: small tables whose numbers the tests can reason about,
// a blank engine with a game manager (the save record) and an inventory manager.
//
// Stages 1 to 3: stages 1 and 2 are chapter 1, stage 3 chapter 2.
// Tier 1 rarity rows 1, 2, 3 (rarities 1, 2, 3). Boss odds 50/30/20; normal chests always
// the first row, special chests always the third. Tier 2 rows 4 and 5 have rarities 4 and 3
// (so the position in the tier and the rarity differ); boss drops always row 5, normal odds
// add up to 0 (a broken column), special chests always row 4.
// Items: tier 1 a weapon (11) and an armour (12); tier 2 a ring (21) and boots (22).
// Option pools: 1 holds a damage and an hp option, 2 a skill-up, 3 a critical rate;
// there is no pool 4.
#include <gtest/gtest.h>

#include <string>

#include "Game/GameManager.h"
#include "Progression/InventoryManager.h"
#include "Tables/TableMan.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "game/Tables/TablesTestSupport.h"

namespace inventorytest {

using EQUIPMENT = InventoryManager::EQUIPMENT;
using EquipmentPtr = InventoryManager::EquipmentPtr;
using SLOT = Constant::EQUEPMENT_TYPE;
using S = Constant::STATS_TYPE;

inline const char* kStage = R"({"version":"t","data":{
 "1":{"Id":1,"chapter":1},"2":{"Id":2,"chapter":1},"3":{"Id":3,"chapter":2}}})";

inline const char* kEquipmentBase = R"({"version":"t","data":{
 "1":{"id":1,"rarity":1,"minDamage":1,"maxDamage":2,"minHp":10,"maxHp":11,"dropPercentage":50,
      "normalBoxPercentage":100,"specialBoxPercentage":0,"equipmnetPrice":10,"tier":1},
 "2":{"id":2,"rarity":2,"minDamage":3,"maxDamage":4,"minHp":20,"maxHp":21,"dropPercentage":30,
      "normalBoxPercentage":0,"specialBoxPercentage":0,"equipmnetPrice":20,"tier":1},
 "3":{"id":3,"rarity":3,"minDamage":5,"maxDamage":6,"minHp":30,"maxHp":31,"dropPercentage":20,
      "normalBoxPercentage":0,"specialBoxPercentage":100,"equipmnetPrice":30,"tier":1},
 "4":{"id":4,"rarity":4,"minDamage":7,"maxDamage":8,"minHp":40,"maxHp":41,"dropPercentage":0,
      "normalBoxPercentage":0,"specialBoxPercentage":100,"equipmnetPrice":400,"tier":2},
 "5":{"id":5,"rarity":3,"minDamage":9,"maxDamage":10,"minHp":50,"maxHp":51,"dropPercentage":100,
      "normalBoxPercentage":0,"specialBoxPercentage":0,"equipmnetPrice":500,"tier":2}}})";

inline const char* kEquipment = R"({"version":"t","data":{
 "11":{"id":11,"nameId":30011,"type":"WEAPON","resourceName":"Weapon_11","descriptionId":40011,"tier":1},
 "12":{"id":12,"nameId":30012,"type":"ARMOR","resourceName":"Armor_12","descriptionId":40012,"tier":1},
 "21":{"id":21,"nameId":30021,"type":"RING","resourceName":"Ring_21","descriptionId":40021,"tier":2},
 "22":{"id":22,"nameId":30022,"type":"BOOTS","resourceName":"Boots_22","descriptionId":40022,"tier":2}}})";

inline const char* kEquipmentOption = R"({"version":"t","data":{
 "101":{"id":101,"type":"DAMAGE","min":1,"max":5,"rarity":1},
 "102":{"id":102,"type":"HP","min":10,"max":10,"rarity":1},
 "201":{"id":201,"type":"SKILL_UP","min":3,"max":7,"rarity":2},
 "301":{"id":301,"type":"CRITICAL_RATE","min":2,"max":4,"rarity":3}}})";

inline const char* kLang = R"({"version":"t","data":{
 "30011":["지팡이","Wand"],"30012":["로브","Robe"],"30021":["반지","Ring"],"30022":["장화","Boots"],
 "40011":["설명","A wand."],"40012":["설명","A robe."],"40021":["설명","A ring."],"40022":["설명","Boots."]}})";

inline const char* kCharacterDefine = R"({"version":"t","data":{
 "1":{"id":1,"type":"DAMAGE","stat":10},"2":{"id":2,"type":"HP","stat":100},
 "3":{"id":3,"type":"DEFENCE","stat":2},"4":{"id":4,"type":"DELAY","stat":0.8},
 "5":{"id":5,"type":"ITEM_RANGE","stat":1.2},"6":{"id":6,"type":"MOVE_SPEED","stat":3}}})";

inline const char* kStatUpgrade = R"({"version":"t","data":{
 "1":{"id":1,"type":"DAMAGE","value":0.5,"maxLevel":20},"2":{"id":2,"type":"HP","value":10,"maxLevel":20},
 "3":{"id":3,"type":"DEFENCE","value":1,"maxLevel":20},"4":{"id":4,"type":"ITEM_RANGE","value":10,"maxLevel":20},
 "5":{"id":5,"type":"MOVE_SPEED","value":5,"maxLevel":20},"6":{"id":6,"type":"CRITICAL_DAMAGE","value":10,"maxLevel":20},
 "7":{"id":7,"type":"ITEM_SELL_VALUE_UP","value":2.5,"maxLevel":20},
 "8":{"id":8,"type":"GOLD_RATIO_UP","value":1,"maxLevel":20},
 "9":{"id":9,"type":"FIELD_EXP_RATIO_UP","value":1,"maxLevel":20}}})";

inline const char* kSkillUpgrade = R"({"version":"t","data":{
 "SHIELD":{"id":"SHIELD","enhancedValue":5,"option2Value":20,"option2Level":4,"option3Value":30,"option3Level":6}}})";

// A blank engine, the tables above (one of them may be replaced) and the two managers.
class InventoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::reset();
        Tables::TableMan::In().Reset();
        LoadTables();
        auto* object = engine::GameObject::create("Managers");
        {
            // The game manager boots as it wakes and misses the tables these tests leave out.
            engine::LogCapture quiet;
            game = object->addComponent<GameManager>();
        }
        inventory = object->addComponent<InventoryManager>();
        inventory->RefreshInventory();
        inventory->applyHeroStats = [this] { ++heroApplied; };
        inventory->refreshInventoryUI = [this] { ++screenRedrawn; };
        inventory->refreshMenuBadges = [this] { ++badgesRefreshed; };
    }
    void TearDown() override {
        engine::Engine::reset();
        Tables::TableMan::In().Reset();
        Tables::TableMan::In().SetSourceDir({});
    }

    // Tables a test wants different, by name, before SetUp loads them.
    virtual std::string Replacement(const std::string& /*table*/) { return {}; }

    void LoadTables() {
        const std::pair<const char*, const char*> tables[] = {
            {"Stage", kStage},
            {"EquipmentBase", kEquipmentBase},
            {"Equipment", kEquipment},
            {"EquipmentOption", kEquipmentOption},
            {"Lang", kLang},
            {"CharacterDefine", kCharacterDefine},
            {"StatUpgrade", kStatUpgrade},
            {"SkillUpgrade", kSkillUpgrade},
        };
        for (const auto& [name, text] : tables) {
            std::string replaced = Replacement(name);
            TablesTest::WriteFile(dir.path / (std::string(name) + ".json"),
                                  replaced.empty() ? text : replaced);
        }
        Tables::TableMan::In().SetSourceDir(dir.path);
        for (const auto& [name, text] : tables)
            ASSERT_TRUE(Tables::TableMan::In().GetInfo(name)->Load(true).ok()) << name;
    }

    GameManager::DATA& save() { return game->_saveData; }
    InventoryManager::EquipList& items() { return *inventory->_inventory; }
    InventoryManager::EquipMap& worn() { return *inventory->_equipList; }

    // A piece put into the inventory by hand.
    EquipmentPtr Add(SLOT slot, std::int32_t rarity, std::int32_t damage = 0, std::int32_t hp = 0) {
        auto piece = std::make_shared<EQUIPMENT>();
        piece->equipmentType = slot;
        piece->rarity = Constant::RARITY(rarity);
        piece->damage = damage;
        piece->hp = hp;
        piece->inventoryIndex = ++inventory->_inventoryIndex;
        items().push_back(piece);
        return piece;
    }

    TablesTest::ScratchDir dir;
    GameManager* game = nullptr;
    InventoryManager* inventory = nullptr;
    int heroApplied = 0;
    int screenRedrawn = 0;
    int badgesRefreshed = 0;
};

} // namespace inventorytest
