#pragma once
// A table filled from an authoring export, written out as the JSON document the game loads.
#include <memory>
#include <string>

namespace Tables {

class CSVReader;
class DataBase;

class ICSVTable {
  public:
    virtual ~ICSVTable() = default;
    // Reads csvPath + "/" + tblName + ".tsv"; false when it could not be read or parsed.
    virtual bool Load(const std::string& csvPath, const std::string& tblName) = 0;
    virtual bool Load(std::unique_ptr<CSVReader> csv) = 0;
    virtual std::string GetVersion() const = 0;
    virtual std::string ExportJsonForClient() const = 0;
    virtual std::string ExportJsonForServer() const = 0;
    virtual const DataBase& GetDataSet() const = 0;
};

} // namespace Tables
