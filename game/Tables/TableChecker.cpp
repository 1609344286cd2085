/*
 * Compares the loaded game tables with each other and with fixed limits, and returns the mistakes
 * found as lines of text. Check wraps the TableMan in a Loaded, passes it with one Report through
 * a fixed series of check functions, and hands back the lines the Report gathered. The tables are
 * only read; the Report is the one thing the checks write to, and no check reads what another one
 * found. A check asks Loaded for the tables it needs and gets null for one that is not ready, in
 * which case it leaves out the comparisons that need it.
 */
#include "Tables/TableChecker.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "Tables/BaseRule.h"
#include "Tables/CharacterDefine.h"
#include "Tables/ElementAbility.h"
#include "Tables/Equipment.h"
#include "Tables/EquipmentBase.h"
#include "Tables/EquipmentOption.h"
#include "Tables/HordeRule.h"
#include "Tables/Lang.h"
#include "Tables/LangIds.h"
#include "Tables/LevelUp.h"
#include "Tables/Monster.h"
#include "Tables/Quest.h"
#include "Tables/Shop.h"
#include "Tables/Skill.h"
#include "Tables/SkillLevelUpCost.h"
#include "Tables/SkillTree.h"
#include "Tables/SkillUpgrade.h"
#include "Tables/Stage.h"
#include "Tables/StageRule.h"
#include "Tables/StatUpgrade.h"
#include "Tables/StatUpgradeCost.h"
#include "Tables/TableMan.h"
#include "engine/text/Format.h"

namespace Tables {
namespace {

// The loaded tables, each null when it did not load.
struct Loaded {
    const TableMan& man;
    // Null covers three cases: no table under that name, a table of another type, and one whose
    // isReadyToUse is not set. The shared pointer is dropped on return, so the result points into
    // a table that the TableMan must keep alive while the checks run.
    template <class T> const typename T::DataSet* get() const {
        auto table = std::dynamic_pointer_cast<T>(man.Find(T::kName));
        return table && table->isReadyToUse ? &table->_db : nullptr;
    }
};

class Report {
  public:
    // Joins the parts that are not empty, so add("Stage", 3, "chapter", "x") gives "Stage 3
    // chapter: x" and a whole-table problem can pass "" for key and field. The key may be a number
    // or a text, since formatText turns it into text first.
    template <class K>
    void add(std::string_view table, const K& key, std::string_view field, const std::string& what) {
        std::string line(table);
        for (const std::string& part : {engine::formatText("{0}", key), std::string(field)})
            if (!part.empty()) line += " " + part;
        line += ": " + what;
        // The set decides whether a line is new and the vector keeps the order of discovery.
        // Checks can therefore report the same problem from several rows and it still appears
        // once, at its first place.
        if (_seen.insert(line).second) lines.push_back(line);
    }
    std::vector<std::string> lines;

  private:
    std::set<std::string> _seen;
};

// What the game can hold: a stat bought past this level, or a wave past this count, would
// only be a typing slip, and would cost the check and the game without end.
constexpr std::int32_t kMaxStatLevel = 1000;
constexpr std::int32_t kMaxWaveCount = 1000;

// Every table the game loads is read somewhere; one without rows fails in play.
void checkTablesHaveRows(const TableMan& man, Report& r) {
    // Walks the manager's own list instead of the types named in this file, so a newly registered
    // table is covered without a change here.
    for (std::size_t i = 0; i < man.tables.size(); ++i) {
        const std::string& name = man.tables.at_position(i).first;
        auto table = man.Find(name);
        // Null when the table cannot be found or offers no rows object. Such a table is passed
        // over here, so the message below speaks of tables that are present but empty.
        const DataBase* rows = table ? table->Rows() : nullptr;
        // Without horde waves there is no horde stage; every other table is needed.
        if (name == HordeRule::kName) continue;
        if (rows && rows->RowCount() == 0) r.add(name, "", "", "the table has no rows; the game needs them");
    }
}

// True when the whole text is one decimal number that fits 64 bits. from_chars stops at the first
// character it cannot use, so the end pointer must be compared too: "12x" stops at the x and "1.5"
// at the point, and both are refused. A leading minus is accepted; a leading plus or space is not.
bool isInteger(std::string_view text) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

// A row is stored under its key but also carries an id field, and the two must agree: a row with
// key "5" and id 6 is found as 5 yet calls itself 6. The id column is found by name in any letter
// case; a table without one gets no lines from here.
void checkKeysMatchIds(const DataBase& db, const char* table, Report& r) {
    for (const auto& f : db.RowFields()) {
        if (!EqualsIgnoreCase(f.name, "id")) continue;
        for (std::size_t i = 0; i < db.RowCount(); ++i) {
            const void* row = db.RowAt(i);
            // The id is written as text so that it can be compared with KeyText whatever its type.
            // An enum id is written as an ATTACK_TYPE name, so a table whose id is a different
            // enum needs its own case here. A type outside these three gives an empty text, which
            // differs from any key that has text.
            std::string id = f.type == FieldType::Int    ? std::to_string(f.Int(row))
                             : f.type == FieldType::Text ? f.Text(row)
                             : f.type == FieldType::Enum
                                 ? KeyText<ATTACK_TYPE>::Write(ATTACK_TYPE(f.getEnum(row)))
                                 : std::string();
            if (id != db.KeyText(i))
                r.add(table, db.KeyText(i), f.name,
                      "row key \"" + db.KeyText(i) + "\" but id \"" + id + "\"");
        }
    }
}

void checkStageRules(const Loaded& t, Report& r) {
    auto* rules = t.get<StageRule>();
    if (!rules) return;
    for (const auto& [key, row] : rules->data) {
        // The spawner copies every monster a row can bring before the stage runs.
        if (row.count < 0 || row.count > kMaxWaveCount)
            r.add("StageRule", key, "count",
                  engine::formatText("{0} is not a count from 0 to {1}", row.count, kMaxWaveCount));
        // An init-capture: clang before 16 (emscripten's) cannot capture a structured binding.
        bool known = std::any_of(std::begin(Stage::kMonsterSlots), std::end(Stage::kMonsterSlots),
                                 [&id = row.monsterId](const char* slot) { return id == slot; });
        if (!known)
            r.add("StageRule", key, "monsterId", "names no Stage slot column (\"" + row.monsterId + "\")");
    }
    // The last wave is recognised by an id equal to the number of rows. With 20 rows, ids 1 to 20
    // pass, while ids 0 to 19 are reported because nothing has id 20. A row removed from the
    // middle is caught the same way: ids 1, 2 and 4 make three rows, and there is no row 3.
    if (!rules->data.find(std::int32_t(rules->data.size())))
        r.add("StageRule", rules->data.size(), "id",
              "no row has the id of the row count, so no wave is the last");
}

bool isStageSlot(const std::string& name) {
    return std::any_of(std::begin(Stage::kMonsterSlots), std::end(Stage::kMonsterSlots),
                       [&](const char* slot) { return name == slot; });
}

// The horde is the last stage; its waves grow from round to round and never shrink.
void checkHordeRules(const Loaded& t, Report& r) {
    auto* rules = t.get<HordeRule>();
    auto* stages = t.get<Stage>();
    // An empty HordeRule means there is no horde, which is allowed, so the checks on its rows and
    // on the round's length must not run.
    if (!rules || rules->data.empty()) return;
    // The horde takes the last Stage row, so one more row has to stand before it. This is tested
    // only when Stage is loaded.
    if (stages && stages->data.size() < 2)
        r.add("HordeRule", "", "", "the horde is the stage after the last one; Stage needs a row before it");
    float round = 0;
    for (const auto& [key, row] : rules->data) {
        // A negative wait counts as no wait. Added as it stands, it could cancel out the positive
        // waits of other rows and make a usable round look empty.
        round += std::max(0.0f, row.time);
        if (row.count < 0 || row.count > kMaxWaveCount)
            r.add("HordeRule", key, "count",
                  engine::formatText("{0} is not a count from 0 to {1}", row.count, kMaxWaveCount));
        if (!isStageSlot(row.monsterId))
            r.add("HordeRule", key, "monsterId", "names no Stage slot column (\"" + row.monsterId + "\")");
        // Written as "not within the range" because any comparison with NaN is false: this form
        // reports NaN, while "below 1 or above 10" would let it pass. A growth of exactly 1 keeps
        // the waves as they are and is allowed. Either value can cause the line, which is filed
        // under countGrowth and shows both.
        if (!(row.countGrowth >= 1 && row.countGrowth <= 10) || !(row.statGrowth >= 1 && row.statGrowth <= 10))
            r.add("HordeRule", key, "countGrowth",
                  engine::formatText("growth {0} and {1}: each from 1 to 10", row.countGrowth, row.statGrowth));
    }
    // The rounds repeat without end: a round that takes no time would never let a frame pass.
    if (!(round > 0)) r.add("HordeRule", "", "time", "the waits of a round add up to no time");
}

void checkStageMonsters(const Loaded& t, Report& r) {
    auto* stages = t.get<Stage>();
    auto* monsters = t.get<Monster>();
    if (!stages || !monsters) return;
    // The slot columns are reached through the field descriptions, by comparing each field's name
    // with the slot names. A Stage field named like a slot must therefore be an Int field, since
    // its value is read with f.Int and looked up as a Monster key.
    for (const auto& [key, row] : stages->data)
        for (const FieldDef& f : StageRow::Fields())
            for (const char* slot : Stage::kMonsterSlots)
                if (std::string_view(f.name) == slot && !monsters->data.find(f.Int(&row)))
                    r.add("Stage", key, slot,
                          engine::formatText("monster {0} has no Monster row", f.Int(&row)));
}

// Groups the rows by tier in ascending order. The lists hold pointers into base, so they are good
// only as long as that data set stays alive and unchanged.
std::map<std::int32_t, std::vector<const EquipmentBaseRow*>> tiers(const EquipmentBase::DataSet& base) {
    std::map<std::int32_t, std::vector<const EquipmentBaseRow*>> byTier;
    for (const auto& [key, row] : base.data)
        byTier[row.tier].push_back(&row);
    return byTier;
}

void checkEquipmentOdds(const Loaded& t, Report& r) {
    auto* base = t.get<EquipmentBase>();
    if (!base) return;
    struct Column {
        const char* name;
        float EquipmentBaseRow::*odds;
    };
    // Pairs each column's printed name with a pointer to its member, so one loop can add up the
    // three kinds of odds. Name and member must be kept in step, or a line would blame the wrong
    // column.
    const Column columns[] = {{"dropPercentage", &EquipmentBaseRow::dropPercentage},
                              {"normalBoxPercentage", &EquipmentBaseRow::normalBoxPercentage},
                              {"specialBoxPercentage", &EquipmentBaseRow::specialBoxPercentage}};
    for (const auto& [tier, rows] : tiers(*base)) {
        for (const Column& c : columns) {
            double sum = 0;
            for (const auto* row : rows)
                sum += row->*c.odds;
            // Each tier must reach 100 in each column by itself. Odds of 60, 30 and 10 pass; 60
            // and 30 add up to 90 and are reported. A sum above 100 is not reported.
            if (sum < 100)
                r.add("EquipmentBase", "tier " + std::to_string(tier), c.name,
                      engine::formatText("odds add up to {0}, less than 100", sum));
        }
        for (const auto* row : rows) {
            // The range is tested first, so a price row is looked up only for rarities 1 to 5. A
            // missing price is filed under the missing row's number and not the item's id, so ten
            // items of rarity 3 without a row 3 give one line.
            if (row->rarity < 1 || row->rarity > 5)
                r.add("EquipmentBase", row->id, "rarity",
                      engine::formatText("{0} is no rarity (1 to 5)", row->rarity));
            // An item of rarity r sells for the price of row r, whatever its tier.
            else if (!base->data.find(row->rarity))
                r.add("EquipmentBase", row->rarity, "equipmnetPrice",
                      engine::formatText("no row {0} to price items of rarity {0}", row->rarity));
        }
    }
}

void checkOptionPools(const Loaded& t, Report& r) {
    auto* base = t.get<EquipmentBase>();
    auto* options = t.get<EquipmentOption>();
    if (!base || !options) return;
    // The largest number of EquipmentBase rows in one tier is taken as the most options an item
    // can get.
    std::size_t largest = 0;
    for (const auto& [tier, rows] : tiers(*base))
        largest = std::max(largest, rows.size());
    // Each pool from 1 up to that number needs at least one option row whose rarity equals the
    // pool. If the tiers have 3 and 5 rows, largest is 5 and pools 1 to 5 are looked for; options
    // of rarity 1 to 4 alone leave "pool 5" reported.
    for (std::size_t pool = 1; pool <= largest; ++pool) {
        bool found = std::any_of(options->data.begin(), options->data.end(),
                                 [&](const auto& e) { return e.second.rarity == std::int32_t(pool); });
        if (!found)
            r.add("EquipmentOption", "pool " + std::to_string(pool), "rarity",
                  engine::formatText("no option row, but items can get up to {0} options", largest));
    }
}

void checkChapters(const Loaded& t, Report& r) {
    auto* stages = t.get<Stage>();
    if (!stages) return;
    auto* equipment = t.get<Equipment>();
    auto* base = t.get<EquipmentBase>();
    for (const auto& [key, row] : stages->data) {
        // A generic lambda, because Equipment and EquipmentBase have different row types that both
        // carry a tier. A stage's chapter is matched against that tier, so adding a chapter 7 to
        // Stage calls for tier 7 rows in both tables. Each table is tested only if it is loaded.
        auto hasTier = [&chapter = row.chapter](const auto& data) {
            return std::any_of(data.begin(), data.end(),
                               [&](const auto& e) { return e.second.tier == chapter; });
        };
        if (equipment && !hasTier(equipment->data))
            r.add("Stage", key, "chapter",
                  engine::formatText("chapter {0} has no Equipment rows", row.chapter));
        if (base && !hasTier(base->data))
            r.add("Stage", key, "chapter",
                  engine::formatText("chapter {0} has no EquipmentBase rows", row.chapter));
    }
}

void checkAttackNames(const Loaded& t, Report& r) {
    if (auto* tree = t.get<SkillTree>()) {
        auto* skills = t.get<Skill>();
        for (const auto& [key, row] : tree->data) {
            // The two tests form a chain: a name that is no ATTACK_TYPE is reported for that
            // alone, and only a valid one is looked for in Skill. The name test still works when
            // Skill is not loaded.
            if (!ParseAttackType(row.name))
                r.add("SkillTree", key, "name", "\"" + row.name + "\" is no ATTACK_TYPE name");
            else if (skills && !std::any_of(skills->data.begin(), skills->data.end(), [&name = row.name](const auto& e) {
                         return EqualsIgnoreCase(e.second.id, name);
                     }))
                r.add("SkillTree", key, "name", "\"" + row.name + "\" has no Skill row");
        }
    }
    // Skill ids are checked on their own as well, since a Skill row that no SkillTree row names
    // would not be reached by the loop above.
    if (auto* skills = t.get<Skill>())
        for (const auto& [key, row] : skills->data)
            if (!ParseAttackType(row.id))
                r.add("Skill", key, "id", "\"" + row.id + "\" is no ATTACK_TYPE name");
}

// The bolt's bounces: the base count, and the count at the highest level with its bonus.
void checkChainLightning(const Loaded& t, Report& r) {
    auto* skills = t.get<Skill>();
    if (!skills) return;
    for (const auto& [key, row] : skills->data) {
        if (!EqualsIgnoreCase(row.id, "CHAINLIGHTNING")) continue;
        // Both values are cut to whole numbers before they are added, so 1.9 counts as 1.
        const int base = int(row.baseValue);
        const int top = base + int(row.optionValue);
        // The base is judged first, because a bad base also spoils the total. Base 2 with option
        // -2 gives top 0 and blames optionValue; base 0 blames baseValue whatever the option is.
        // The message shows the count that failed.
        const char* field = base < 1 ? "baseValue" : top < 1 ? "optionValue" : nullptr;
        if (field)
            r.add("Skill", key, field,
                  engine::formatText("a chain lightning must bounce at least once, not {0} times",
                                     base < 1 ? base : top));
    }
}

void checkRequiredKeys(const Loaded& t, Report& r) {
    // Rule ids are compared in any letter case by walking the rows, while the spirits below are
    // asked for through the table's own key lookup.
    if (auto* rules = t.get<BaseRule>())
        for (const char* key : Constant::BASE_RULE_KEY::ALL)
            if (!std::any_of(rules->data.begin(), rules->data.end(),
                             [&](const auto& e) { return EqualsIgnoreCase(e.second.id, key); }))
                r.add("BaseRule", key, "id", "the rule is missing");
    if (auto* spirits = t.get<ElementAbility>())
        for (const char* key : {"earth", "air", "water", "fire", "lightning"})
            if (!spirits->data.find(key)) r.add("ElementAbility", key, "id", "the spirit's row is missing");
}

// Which fields of which loaded rows hold text ids.
void collectTableTextIds(const DataBase& db, const char* table,
                         std::vector<std::pair<std::string, std::int32_t>>& refs) {
    // Takes each field flagged isLangId, so a new text column is checked as soon as its field
    // carries the flag. Each reference is stored with a label such as "Stage 3 title", made of
    // table, key and field name, so that a missing text can be traced to the cell that asks for
    // it.
    for (std::size_t i = 0; i < db.RowCount(); ++i)
        for (const auto& f : db.RowFields())
            if (f.isLangId)
                refs.emplace_back(std::string(table) + " " + db.KeyText(i) + " " + f.name,
                                  f.Int(db.RowAt(i)));
}

// Returns the first problem found, or an empty text when there is none. A text that lacks both
// languages is reported for Korean alone, and English shows up once that is filled in.
std::string textProblem(const TextDataSet& lang, std::int32_t id) {
    const auto* texts = lang.data.find(id);
    if (!texts) return engine::formatText("text {0} is missing from Lang", id);
    // Column 0 is Korean and column 1 English. The size is tested before either is read, since a
    // row may hold fewer columns.
    if (texts->size() < 2 || (*texts)[0].empty())
        return engine::formatText("text {0} has no Korean text", id);
    if ((*texts)[1].empty()) return engine::formatText("text {0} has no English text", id);
    return {};
}

template <class T> void collectIf(const Loaded& t, std::vector<std::pair<std::string, std::int32_t>>& refs) {
    if (auto* db = t.get<T>()) collectTableTextIds(*db, T::kName, refs);
}

void checkTexts(const Loaded& t, Report& r) {
    auto* lang = t.get<Lang>();
    if (!lang) return;
    std::vector<std::pair<std::string, std::int32_t>> refs;
    // Tables with text ids have to be listed here by hand; one that is left out has its ids
    // unchecked, even if its fields carry the flag.
    collectIf<Monster>(t, refs);
    collectIf<Stage>(t, refs);
    collectIf<Skill>(t, refs);
    collectIf<ElementAbility>(t, refs);
    collectIf<SkillUpgrade>(t, refs);
    collectIf<Equipment>(t, refs);
    collectIf<EquipmentOption>(t, refs);
    collectIf<StatUpgrade>(t, refs);
    collectIf<Quest>(t, refs);
    collectIf<Shop>(t, refs);
    for (const auto& [where, id] : refs) {
        // The label already holds table, key and field, so it goes in as the table name and the
        // other two stay empty.
        std::string problem = textProblem(*lang, id);
        if (!problem.empty()) r.add(where, "", "", problem);
    }
    // These ids are asked for by code and appear in no table row, so the walk over the tables
    // cannot find them.
    for (std::int32_t id : kCodeLangIds) {
        std::string problem = textProblem(*lang, id);
        if (!problem.empty()) r.add("Lang", id, "", problem + " (the game asks for it by number)");
    }
}

void checkShop(const Loaded& t, Report& r) {
    auto* shop = t.get<Shop>();
    if (!shop) return;
    for (const auto& [key, row] : shop->data) {
        // isInteger must come first: it refuses an empty text, so reading the first character is
        // valid. "3600" is timed; "-5" is an integer but not timed, and as it is no known word
        // either, it is reported below.
        bool timed = isInteger(row.renewalInterval) && row.renewalInterval[0] != '-';
        // An interval gets at most one line. An unknown word is reported as such, and the
        // advertisement rule is reached only by valid intervals, where it turns down "Infinite"
        // and "Once".
        if (!timed && row.renewalInterval != "Infinite" && row.renewalInterval != "Once")
            r.add("Shop", key, "renewalInterval",
                  "\"" + row.renewalInterval + "\" is neither \"Infinite\", \"Once\" nor a number of seconds");
        else if (row.costType == "AD" && !timed)
            r.add("Shop", key, "renewalInterval",
                  "an advertisement entry needs a number of seconds, not \"" + row.renewalInterval + "\"");
        if (row.costType != "Coin" && row.costType != "Diamond" && row.costType != "AD")
            r.add("Shop", key, "costType", "\"" + row.costType + "\" is neither \"Coin\", \"Diamond\" nor \"AD\"");
        // The cost is stored as text, so it has to be tested as a number here: "1.99" and an empty
        // cost are both reported.
        if (!isInteger(row.cost)) r.add("Shop", key, "cost", "\"" + row.cost + "\" is not a whole number");
        bool chest = row.resource == "Box_Basic" || row.resource == "Box_Unique";
        if (chest && row.amount > 10)
            r.add("Shop", key, "amount",
                  engine::formatText("a chest opens at most 10 items, not {0}", row.amount));
    }
}

void checkStatUpgrades(const Loaded& t, Report& r) {
    auto* upgrades = t.get<StatUpgrade>();
    if (!upgrades) return;
    // Together with the range test in the loop below, this demands exactly the ids 1 to 9: gaps
    // are found here, extra ids there.
    for (std::int32_t id = 1; id <= 9; ++id)
        if (!upgrades->data.find(id))
            r.add("StatUpgrade", id, "id", "the upgrade is missing (ids are 1 to 9)");
    std::int64_t total = 0;
    bool bounded = true;
    for (const auto& [key, row] : upgrades->data) {
        if (key < 1 || key > 9) r.add("StatUpgrade", key, "id", "ids are 1 to 9");
        // A level out of range also clears bounded. The sum would then mean nothing, and the walk
        // over the prices could grow without limit.
        if (row.maxLevel < 0 || row.maxLevel > kMaxStatLevel) {
            r.add("StatUpgrade", key, "maxLevel",
                  engine::formatText("{0} is not a level from 0 to {1}", row.maxLevel, kMaxStatLevel));
            bounded = false;
        }
        total += row.maxLevel;
    }
    auto* costs = t.get<StatUpgradeCost>();
    // Past the bound, the price of every level could not even be asked for.
    if (!costs || !bounded) return;
    // Prices go by the total of levels bought over all upgrades, not by the level of one. Maximum
    // levels of 3 and 2 add up to 5, so StatUpgradeCost needs rows 1 to 5.
    for (std::int64_t level = 1; level <= total; ++level)
        if (!costs->data.find(std::int32_t(level)))
            r.add(
                "StatUpgradeCost", level, "cost",
                engine::formatText("no price for total level {0} (the levels add up to {1})", level, total));
}

// The most experience one pass of the timeline can give: every monster dropping the
// richest gem, the boss box its largest count.
double timelineExperience(const Loaded& t) {
    auto* rules = t.get<StageRule>();
    auto* base = t.get<BaseRule>();
    // Zero stands for "not known" here. The caller's comparison then asks only that the level
    // curve add up to more than nothing.
    if (!rules || !base) return 0;
    // Takes the first rule whose id matches in any letter case and reads the given column. A
    // missing rule counts as 0 here, because checkRequiredKeys is what reports missing rules.
    auto value = [&](const char* key, float BaseRuleRow::*column) {
        for (const auto& [k, row] : base->data)
            if (EqualsIgnoreCase(row.id, key)) return double(row.*column);
        return 0.0;
    };
    double gem = std::max({value("EXP_1", &BaseRuleRow::value1), value("EXP_2", &BaseRuleRow::value1),
                           value("EXP_3", &BaseRuleRow::value1)});
    double box =
        std::max({value("BOSS_EXP_BOX", &BaseRuleRow::value1), value("BOSS_EXP_BOX", &BaseRuleRow::value2),
                  value("BOSS_EXP_BOX", &BaseRuleRow::value3)});
    // The box is counted once and filled with EXP_3 gems. Say the gems are worth 1, 5 and 20, the
    // box holds 3, 5 or 10, and the waves bring 100 and 50 monsters: the box gives 10 * 20 = 200,
    // the waves 150 * 20 = 3000, and the total is 3200.
    double total = box * value("EXP_3", &BaseRuleRow::value1);
    for (const auto& [key, row] : rules->data)
        total += double(row.count) * gem;
    return total;
}

void checkCharacter(const Loaded& t, Report& r) {
    auto* hero = t.get<CharacterDefine>();
    if (!hero) return;
    using S = Constant::STATS_TYPE;
    // The hero's base stats are found by the type column and not by row id, so they may stand in
    // any row, but each of these six must be there.
    for (S stat : {S::DAMAGE, S::HP, S::DEFENCE, S::DELAY, S::ITEM_RANGE, S::MOVE_SPEED})
        if (!std::any_of(hero->data.begin(), hero->data.end(),
                         [&](const auto& e) { return e.second.type == stat; }))
            r.add("CharacterDefine", EnumName(stat), "type", "no row holds the hero's base stat");
    double needed = timelineExperience(t);
    double curve = 0;
    std::int32_t level = 1;
    // Adds up exp from row 1 until the first missing level, and leaves level one past the last row
    // found. Rows after a gap do not count: with rows 1, 2 and 4 the curve is made of rows 1 and
    // 2, and level ends at 3.
    for (; const CharacterDefineRow* row = hero->data.find(level); ++level)
        curve += row->exp;
    // No row 1 means there is no curve to compare. Otherwise the curve must be strictly greater
    // than what a stage can give: rows of 10, 20 and 30 add up to 60, which passes for 59 but is
    // reported for 60, under level 4, the row that would extend it.
    if (level == 1)
        r.add("CharacterDefine", 1, "id", "the level curve has no row 1");
    else if (curve <= needed)
        r.add("CharacterDefine", level, "exp",
              engine::formatText("the level rows 1 to {0} need {1} experience, but one stage can give {2}",
                                 level - 1, curve, needed));
}

// The names the art draws (docs/asset-names.md).
bool numberedName(std::string_view name, std::string_view stem, int last) {
    // Accepts the stem followed by a plain number from 1 to last. With "Field_" and 12, "Field_12"
    // passes, while "Field_", "Field_0", "Field_01", "Field_13" and "Field_1a" fail. The leading
    // zero is refused because 01 would read as 1 although the asset name is spelled differently.
    if (name.substr(0, stem.size()) != stem) return false;
    std::string_view digits = name.substr(stem.size());
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return !digits.empty() && digits[0] != '0' && ec == std::errc() && p == digits.data() + digits.size() &&
           n >= 1 && n <= last;
}

void checkAssetNames(const Loaded& t, Report& r) {
    // These lists repeat the names of the art, so new art has to be added here before a table may
    // use it. The comparison is exact, including letter case.
    static const char* const kMonsters[] = {
        "Mon_Slime",  "Mon_Bat",     "Mon_Mushroom",   "Mon_Skeleton",  "Mon_Wolf",   "Mon_Ghost",
        "Mon_Goblin", "Mon_Beetle",  "Mon_Golem",      "Mon_Treant",    "Mon_Knight", "Mon_ArcherGoblin",
        "Mon_Wizard", "Mon_Eyeball", "Boss_KingSlime", "Boss_Minotaur", "Boss_Lich",  "Boss_Dragon"};
    if (auto* monsters = t.get<Monster>())
        for (const auto& [key, row] : monsters->data)
            if (std::find(std::begin(kMonsters), std::end(kMonsters), row.resource) == std::end(kMonsters))
                r.add("Monster", key, "resource", "\"" + row.resource + "\" is no monster template name");
    if (auto* stages = t.get<Stage>())
        for (const auto& [key, row] : stages->data) {
            if (!numberedName(row.MapResource, "Field_", 12))
                r.add("Stage", key, "MapResource", "\"" + row.MapResource + "\" is not Field_1 to Field_12");
            if (!numberedName(row.StageSelectResource, "Stage_", 12) && row.StageSelectResource != "Stage_Horde")
                r.add("Stage", key, "StageSelectResource",
                      "\"" + row.StageSelectResource + "\" is not Stage_1 to Stage_12 or Stage_Horde");
        }
    static const char* const kSlots[] = {"Weapon", "Neck", "Ring", "Armor", "Belt", "Boots"};
    if (auto* equipment = t.get<Equipment>())
        for (const auto& [key, row] : equipment->data) {
            // The type's number picks the name in kSlots, so the order of that list must follow
            // the values of the type. A type whose number is 0 with tier 3 expects "Weapon_3_1" or
            // "Weapon_3_2". The bound keeps an unknown type from reading past the list.
            std::size_t slot = std::size_t(row.type);
            std::string expected = slot < 6 ? engine::formatText("{0}_{1}_", kSlots[slot], row.tier) : "?";
            if (!numberedName(row.resourceName, expected, 2))
                r.add("Equipment", key, "resourceName",
                      "\"" + row.resourceName + "\" is not " + expected + "1 or " + expected +
                          "2 (slot and tier)");
        }
    static const char* const kShopIcons[] = {"Box_Basic", "Box_Unique", "Energy_1", "Energy_2",
                                             "Energy_3",  "Gold_1",     "Gold_2",   "Gold_3",
                                             "Diamond_1", "Diamond_2",  "Diamond_3"};
    if (auto* shop = t.get<Shop>())
        for (const auto& [key, row] : shop->data)
            if (std::find(std::begin(kShopIcons), std::end(kShopIcons), row.resource) == std::end(kShopIcons))
                r.add("Shop", key, "resource", "\"" + row.resource + "\" is no shop icon name");
}

// The types the game counts, and the currencies a claim can pay (each also an Icon sprite).
constexpr const char* kQuestTypes[] = {"login", "enterChapter", "clearChapter", "killMonter", "openChest", "showAD"};
constexpr const char* kQuestRewards[] = {"Coin", "Diamond"};

// N is deduced from the array, so the lists can grow without passing a length. The match is exact,
// letter case included.
template <std::size_t N> bool oneOf(const std::string& value, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), value) != std::end(names);
}

void checkQuests(const Loaded& t, Report& r) {
    auto* quests = t.get<Quest>();
    if (!quests) return;
    if (quests->data.empty())
        r.add("Quest", "", "questType", "no rows; the first must be \"login\"");
    else if (quests->data.begin()->second.questType != "login")
        r.add("Quest", quests->data.begin()->first, "questType",
              "the first row must be \"login\", not \"" + quests->data.begin()->second.questType + "\"");
    for (const auto& [key, row] : quests->data) {
        // Rows must use the spelling in kQuestTypes, such as "killMonter"; any other spelling is
        // reported as something the game does not count.
        if (!oneOf(row.questType, kQuestTypes))
            r.add("Quest", key, "questType", "nothing in the game counts \"" + row.questType + "\"");
        if (!oneOf(row.rewardType, kQuestRewards))
            r.add("Quest", key, "rewardType", "\"" + row.rewardType + "\" is neither \"Coin\" nor \"Diamond\"");
        // A target of 0 or less is already met at a count of 0.
        if (row.value < 1) r.add("Quest", key, "value", engine::formatText("a target of {0} is done before it starts", row.value));
    }
}

template <class T> void keysIf(const Loaded& t, Report& r) {
    if (auto* db = t.get<T>()) checkKeysMatchIds(*db, T::kName, r);
}

void checkKeys(const Loaded& t, Report& r) {
    // A table gets its keys compared with its ids only if it is listed here, so a new table needs
    // its own line.
    keysIf<SkillTree>(t, r);
    keysIf<ElementAbility>(t, r);
    keysIf<StageRule>(t, r);
    keysIf<Monster>(t, r);
    keysIf<Stage>(t, r);
    keysIf<Equipment>(t, r);
    keysIf<EquipmentBase>(t, r);
    keysIf<EquipmentOption>(t, r);
    keysIf<CharacterDefine>(t, r);
    keysIf<Skill>(t, r);
    keysIf<BaseRule>(t, r);
    keysIf<Shop>(t, r);
    keysIf<LevelUp>(t, r);
    keysIf<StatUpgrade>(t, r);
    keysIf<StatUpgradeCost>(t, r);
    keysIf<SkillLevelUpCost>(t, r);
    keysIf<SkillUpgrade>(t, r);
    keysIf<HordeRule>(t, r);
    keysIf<Quest>(t, r);
}

} // namespace

std::vector<std::string> TableChecker::Check(const TableMan& tables) {
    Loaded t{tables};
    Report r;
    // The order of these calls is the order of the lines in the result. Nothing else depends on
    // it, since each check fetches its own tables.
    checkTablesHaveRows(tables, r);
    checkKeys(t, r);
    checkStageRules(t, r);
    checkHordeRules(t, r);
    checkStageMonsters(t, r);
    checkEquipmentOdds(t, r);
    checkOptionPools(t, r);
    checkChapters(t, r);
    checkAttackNames(t, r);
    checkChainLightning(t, r);
    checkRequiredKeys(t, r);
    checkTexts(t, r);
    checkShop(t, r);
    checkStatUpgrades(t, r);
    checkCharacter(t, r);
    checkQuests(t, r);
    checkAssetNames(t, r);
    return r.lines;
}

} // namespace Tables
