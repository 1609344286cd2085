/*
 * Turns a table kind into a loaded table object. One static list pairs each kind with functions
 * that make its table, make its CSV parser and drop its binding, and lookups by kind go through
 * that list. Load makes an empty table, fetches the JSON text and hands it to the table's Init.
 * The text comes from the folder set on TableMan or, when none is set, from the engine's
 * resources.
 */
#include "Tables/TableInfo.h"

#include <fstream>
#include <sstream>

#include "Tables/BaseRule.h"
#include "Tables/CharacterDefine.h"
#include "Tables/ElementAbility.h"
#include "Tables/Equipment.h"
#include "Tables/EquipmentBase.h"
#include "Tables/EquipmentOption.h"
#include "Tables/HordeRule.h"
#include "Tables/Lang.h"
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
#include "Tables/TableCsv.h"
#include "Tables/TableMan.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace Tables {
namespace {

struct ClassEntry {
    TableKind kind;
    std::shared_ptr<ITable> (*create)();
    std::unique_ptr<ICSVTable> (*createCsv)();
    void (*unbind)();
};

// T needs a default constructor, a DataSet type and a static Unbind. The lambdas capture nothing,
// so they convert to the plain function pointers of ClassEntry.
template <class T> ClassEntry entry(TableKind kind) {
    return {kind, [] { return std::shared_ptr<ITable>(std::make_shared<T>()); },
            [] { return std::unique_ptr<ICSVTable>(std::make_unique<TableCsv<typename T::DataSet>>()); },
            [] { T::Unbind(); }};
}

// The table classes by kind: each kind is the class of the same name.
const std::vector<ClassEntry>& classes() {
    // Built on the first call and not changed afterwards, so the pointers classOf hands out stay
    // valid. A kind without a row here fails in Load with "no table class".
    static const std::vector<ClassEntry> kClasses = {
        entry<SkillTree>(TableKind::SkillTree),
        entry<ElementAbility>(TableKind::ElementAbility),
        entry<StageRule>(TableKind::StageRule),
        entry<Monster>(TableKind::Monster),
        entry<Stage>(TableKind::Stage),
        entry<Equipment>(TableKind::Equipment),
        entry<EquipmentBase>(TableKind::EquipmentBase),
        entry<EquipmentOption>(TableKind::EquipmentOption),
        entry<CharacterDefine>(TableKind::CharacterDefine),
        entry<Skill>(TableKind::Skill),
        entry<BaseRule>(TableKind::BaseRule),
        entry<Lang>(TableKind::Lang),
        entry<Shop>(TableKind::Shop),
        entry<LevelUp>(TableKind::LevelUp),
        entry<StatUpgrade>(TableKind::StatUpgrade),
        entry<StatUpgradeCost>(TableKind::StatUpgradeCost),
        entry<SkillLevelUpCost>(TableKind::SkillLevelUpCost),
        entry<SkillUpgrade>(TableKind::SkillUpgrade),
        entry<HordeRule>(TableKind::HordeRule),
        entry<Quest>(TableKind::Quest),
    };
    return kClasses;
}

const ClassEntry* classOf(TableKind kind) {
    for (const auto& e : classes())
        if (e.kind == kind) return &e;
    return nullptr;
}

} // namespace

void UnbindAllTableClasses() {
    for (const auto& e : classes())
        e.unbind();
}

// The old object is let go before the new text is read, so a forced reload that fails leaves no
// table rather than the previous one.
LoadResult TableInfo::Load(bool forceReload) {
    if (!forceReload && instance) return LoadResult::Success();
    instance = CreateInstance();
    if (!instance) return LoadResult::Fail(GetDocumentName(), "", "no table class " + GetInstanceType());
    auto text = LoadRes();
    if (!text) {
        // An empty object left here would count as loaded, and the next unforced Load would report
        // success.
        instance.reset();
        return LoadResult::Fail(GetDocumentName(), "", "the document is missing");
    }
    LoadResult result = instance->Init(*this, *text);
    // A table that did not fill stays unloaded, so nothing binds to half a table.
    if (!result.ok()) instance.reset();
    return result;
}

std::optional<std::string> TableInfo::LoadRes() const {
    if (resKind != ResKind::Resources) return std::nullopt;
    const auto& dir = TableMan::In().SourceDir();
    if (dir.empty()) return engine::Resources::loadText(std::string(TABLE_PATH) + "/" + GetAssetName());
    // Monster is Monster.json in that folder, but Tables/Monster without an extension in the
    // resources. Binary mode keeps the file's bytes unchanged.
    std::ifstream in(dir / (GetAssetName() + ".json"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file gives an empty text, not a missing document, so it is left to Init to judge.
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<ITable> TableInfo::CreateInstance() const {
    const ClassEntry* e = classOf(tableKind);
    return e ? e->create() : nullptr;
}

std::string TableInfo::GetInstanceType() const {
    return "Tables." + GetAssetName();
}

std::string TableInfo::GetAssetName() const {
    return TableKindName(tableKind);
}

// Picks folder or resources by the same test as LoadRes; the two must change together or load
// errors name the wrong place.
std::string TableInfo::GetDocumentName() const {
    const auto& dir = TableMan::In().SourceDir();
    if (dir.empty()) return std::string(TABLE_PATH) + "/" + GetAssetName();
    return (dir / (GetAssetName() + ".json")).string();
}

std::unique_ptr<ICSVTable> TableInfo::CreateCsvInstance() const {
    // Logged before the lookup, so the name appears even for a kind that has no parser.
    engine::Log::info("typeName = Tables." + GetAssetName() + "Csv");
    const ClassEntry* e = classOf(tableKind);
    return e ? e->createCsv() : nullptr;
}

} // namespace Tables
