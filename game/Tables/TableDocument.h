#pragma once
// The JSON form of a table: {"version": "...", "data": {"<key>": <row>, ...}}. Members
// match fields exactly or else in any letter case; a member that matches nothing fails.
#include <string>
#include <string_view>

#include "Tables/DataBase.h"
#include "Tables/ITable.h"

namespace Tables {

class TableDocument {
  public:
    // Fills an empty data set; on failure the result names the document and the member.
    static LoadResult Read(std::string_view documentName, std::string_view json, DataBase& into);
    // Enumerations as integers, keys as the document writes them.
    static std::string Write(const DataBase& db, bool beautify);
    // The shortest text that reads back as the same float ("0.1", not "0.100000001").
    static std::string FloatText(float value);
};

} // namespace Tables
