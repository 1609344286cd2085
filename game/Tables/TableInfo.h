#pragma once
// One table's registration: which table, where its document comes from, which consumers
// load it, and the loaded table object.
#include <memory>
#include <optional>
#include <string>

#include "Tables/ITable.h"
#include "Tables/TableKind.h"

namespace Tables {

class ICSVTable;

struct TableInfo {
    // Folders of the authoring path; the running game reads only TABLE_PATH.
    static constexpr const char* CSV_PATH = "TSV";
    static constexpr const char* TABLE_PATH = "Tables";
    static constexpr const char* TABLE_RES_PATH = "Resources/Tables";
    static constexpr const char* TABLE_SERVER_PATH = "Res/JsonForServer";

    TableKind tableKind = TableKind::Max;
    ResKind resKind = ResKind::Resources;
    RefKind refKind = RefKind::Client;
    std::shared_ptr<ITable> instance; // empty until loaded

    // Creates and fills a new table object when forced or when none is loaded yet.
    LoadResult Load(bool forceReload);
    // The document text; none for a table that does not come from the resources.
    std::optional<std::string> LoadRes() const;
    // A new, empty object of the table class named like the kind; empty when there is none.
    std::shared_ptr<ITable> CreateInstance() const;
    // "Tables." + the kind's name.
    std::string GetInstanceType() const;
    // The kind's name.
    std::string GetAssetName() const;
    // Where the document is read from, as shown in load errors ("Tables/Monster").
    std::string GetDocumentName() const;
    // The authoring-path parser "Tables." + kind + "Csv"; empty when there is none.
    std::unique_ptr<ICSVTable> CreateCsvInstance() const;
};

} // namespace Tables
