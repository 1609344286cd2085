#pragma once
// The one parser that fills any table from an export whose title row names the row
// fields (exactly, or else in any letter case). The "id" column gives the row key. For
// text tables (Lang) the first column is the id and the others are the language columns.
#include <string>
#include <vector>

#include "Tables/CSVTable.h"
#include "Tables/FieldDef.h"

namespace Tables {

class TableCsvColumns {
  public:
    // False (after logging) when a title names no field or the id column is missing.
    bool Map(const DataBase& db, const CSVReader& csv);
    // False (after logging) when a cell does not read as its field's type.
    bool FillRow(DataBase& db, CSVTableBase& table, int row) const;

  private:
    std::vector<const FieldDef*> _fields; // by kept column; null for none
    int _keyColumn = -1;
};

template <class U> class TableCsv : public CSVTable<TableCsv<U>, U> {
  protected:
    bool PreProcess() override {
        if (!CSVTable<TableCsv<U>, U>::PreProcess()) return false;
        if (_columns.Map(this->dataSet, *this->csv)) return true;
        this->Fail();
        return false;
    }
    void ParsingRow(int row) override {
        if (!_columns.FillRow(this->dataSet, *this, row)) this->Fail();
    }

  private:
    TableCsvColumns _columns;
};

} // namespace Tables
