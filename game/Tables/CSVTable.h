/*
 * Joins the parsing walk of CSVTableBase to a typed data set and exports that set as JSON. Load
 * hands the reader to LoadReader, which calls PreProcess before the first record row, and a
 * derived parser then fills dataSet from its ParsingRow.
 */
#pragma once
// A table parser over an authoring export: T is the parser, U the data set it fills.
#include <memory>
#include <string>

#include "Tables/CSVTableBase.h"
#include "Tables/DataBase.h"
#include "Tables/ICSVTable.h"
#include "Tables/TableDocument.h"

namespace Tables {

template <class T, class U> class CSVTable : public ICSVTable, public CSVTableBase {
  public:
    U dataSet;

    bool Load(std::unique_ptr<CSVReader> reader) override { return LoadReader(std::move(reader)); }
    bool Load(const std::string& csvPath, const std::string& tblName) override {
        // A missing file arrives as a null reader, which LoadReader turns into false, leaving the
        // earlier data in place.
        return Load(CSVReader::CreateFromFile(csvPath + "/" + tblName + ".tsv"));
    }
    std::string GetVersion() const override { return dataSet.version; }
    virtual void Clear() {
        isLoaded = false;
        csv.reset();
        dataSet = U{};
        version.clear();
    }
    std::string ExportJsonForClient() const override { return TableDocument::Write(dataSet, false); }
    std::string ExportJsonForServer() const override { return TableDocument::Write(dataSet, true); }
    const DataBase& GetDataSet() const override { return dataSet; }

  protected:
    bool PreProcess() override {
        if (!ReadVersionRow()) return false;
        dataSet = U{};
        // Data row 0 holds the version, so the records number one less than the rows.
        dataSet.Init(version, csv->rowCount - 1);
        return true;
    }
};

} // namespace Tables
