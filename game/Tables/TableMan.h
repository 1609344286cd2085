#pragma once
// The table registry: every table kind registered once, loaded on request, reachable by
// name. Table classes bind to their loaded object through it (TableBase::In).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "Tables/ITable.h"
#include "Tables/OrderedMap.h"
#include "Tables/Singleton.h"
#include "Tables/TableInfo.h"

namespace Tables {

class TableMan : public Singleton<TableMan> {
  public:
    // Keyed by the kind's name, in registration order.
    OrderedMap<std::string, TableInfo> tables;

    // Loads every registered table sharing a bit with refKind, in registration order,
    // and stops at the first table that fails (the tables after it stay unloaded).
    LoadResult Load(RefKind refKind, bool forceReload);

    // The loaded table, or empty. A name that was never registered is logged as an error.
    std::shared_ptr<ITable> Get(std::string_view tableKind) const;
    std::shared_ptr<ITable> Get(TableKind kind) const { return Get(TableKindName(kind)); }
    // The loaded table without a report for unknown names.
    std::shared_ptr<ITable> Find(std::string_view tableKind) const;
    TableInfo* GetInfo(std::string_view tableKind);
    TableInfo* GetInfo(TableKind kind) { return GetInfo(TableKindName(kind)); }

    // Read the documents from this folder (<dir>/<Kind>.json) instead of the resources;
    // an empty path goes back to the resources. For tools that check other data.
    void SetSourceDir(std::filesystem::path dir) { _sourceDir = std::move(dir); }
    const std::filesystem::path& SourceDir() const { return _sourceDir; }

    // Drops every loaded table and every table class's binding, so tools and tests can
    // load other documents in the same process.
    void Reset();

  private:
    friend class Singleton<TableMan>;
    TableMan();
    std::filesystem::path _sourceDir;
};

} // namespace Tables
