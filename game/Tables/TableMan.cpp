/*
 * Holds the registry of tables: the constructor enters every kind without an object, Load fills
 * the entries, and the lookups hand out what is loaded at that moment.
 */
#include "Tables/TableMan.h"

#include "Utils/LogEx.h"

namespace Tables {

void UnbindAllTableClasses(); // TableInfo.cpp, beside the table classes

TableMan::TableMan() {
    tables.reserve(20);
    for (TableKind kind : kAllTableKinds)
        tables.insert_or_assign(TableKindName(kind),
                                TableInfo{kind, ResKind::Resources, RefKind::Client, nullptr});
}

// As registered, each table is Client (1): asking for Both (3) shares that bit and loads them,
// while Server (2) shares none, so nothing is loaded and the result is still success.
LoadResult TableMan::Load(RefKind refKind, bool forceReload) {
    for (std::size_t i = 0; i < tables.size(); ++i) {
        TableInfo& info = tables.at_position(i).second;
        if (!SharesBit(info.refKind, refKind)) continue;
        LoadResult result = info.Load(forceReload);
        // Tables loaded before the failing one stay loaded.
        if (!result.ok()) return result;
    }
    return LoadResult::Success();
}

// Empty means either an unknown name or a table not loaded yet; Get logs only the first case.
std::shared_ptr<ITable> TableMan::Find(std::string_view tableKind) const {
    const TableInfo* info = tables.find(std::string(tableKind));
    return info ? info->instance : nullptr;
}

std::shared_ptr<ITable> TableMan::Get(std::string_view tableKind) const {
    if (!tables.contains(std::string(tableKind))) LogEx::E(Log::Table, "Key Not Found {0}", tableKind);
    return Find(tableKind);
}

TableInfo* TableMan::GetInfo(std::string_view tableKind) {
    TableInfo* info = tables.find(std::string(tableKind));
    if (!info) LogEx::E(Log::Table, "Key Not Found {0}", tableKind);
    return info;
}

// The registrations and the source folder stay, so a following Load reads from the same place.
// Objects that others still share live on until released.
void TableMan::Reset() {
    for (std::size_t i = 0; i < tables.size(); ++i)
        tables.at_position(i).second.instance.reset();
    UnbindAllTableClasses();
}

} // namespace Tables
