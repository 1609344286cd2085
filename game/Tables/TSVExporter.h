#pragma once
// Writes a loaded table as the tab-separated export the importer reads back: a title row
// of field names, the "ver" row, then one line per row in document order.
#include <string>
#include <vector>

#include "Tables/DataBase.h"

namespace Tables {

class TSVExporter {
  public:
    // The text; what cannot be written faithfully (a tab in a text, ...) goes to problems.
    static std::string Write(const DataBase& db, std::vector<std::string>* problems);
};

} // namespace Tables
