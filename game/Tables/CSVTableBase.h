#pragma once
// The cursor and the typed getters over a CSVReader that every table parser uses, and the
// parsing walk: version row first, then one ParsingRow per record row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tables/CSVReader.h"
#include "Tables/EnumInfo.h"

namespace Tables {

class CSVTableBase {
  public:
    bool isLoaded = false;
    std::string version;
    std::unique_ptr<CSVReader> csv;
    int totalRowCount = 0;
    int currentCol = 0;
    int currentRow = 0;

    virtual ~CSVTableBase() = default;

    // (row, col) reads that cell; (row) reads column currentCol of row and moves right;
    // () reads (currentRow, currentCol) and moves right. Empty or unreadable cells give 0.
    std::int32_t GetInt(int row, int col);
    std::int32_t GetInt(int row) { return GetInt(row, currentCol++); }
    std::int32_t GetInt() { return GetInt(currentRow, currentCol++); }
    std::int64_t GetLong(int row, int col);
    std::int64_t GetLong(int row) { return GetLong(row, currentCol++); }
    std::int64_t GetLong() { return GetLong(currentRow, currentCol++); }
    std::uint64_t GetUlong(int row, int col);
    std::uint64_t GetUlong(int row) { return GetUlong(row, currentCol++); }
    std::uint64_t GetUlong() { return GetUlong(currentRow, currentCol++); }
    float GetFloat(int row, int col);
    float GetFloat(int row) { return GetFloat(row, currentCol++); }
    float GetFloat() { return GetFloat(currentRow, currentCol++); }
    double GetDouble(int row, int col);
    double GetDouble(int row) { return GetDouble(row, currentCol++); }
    double GetDouble() { return GetDouble(currentRow, currentCol++); }
    std::string GetStr(int row, int col);
    std::string GetStr(int row) { return GetStr(row, currentCol++); }
    std::string GetStr() { return GetStr(currentRow, currentCol++); }
    // True and False in any letter case; anything else is false.
    bool GetBool(int row, int col);
    bool GetBool() { return GetBool(currentRow, currentCol++); }
    // The value named by the cell in any letter case (or its number); an unknown name is
    // logged with a dump of the row, fails the parse and gives the zero value.
    template <class E> E GetEnum(int row, int col) { return E(GetEnumValue(EnumInfoOf(E{}), row, col)); }
    template <class E> E GetEnum(int row) { return GetEnum<E>(row, currentCol++); }
    template <class E> E GetEnum() { return GetEnum<E>(currentRow, currentCol++); }
    // The cell split at "|": empty pieces give 0; a piece that is no number fails the parse.
    std::vector<std::int32_t> GetIntArray();
    std::vector<std::uint64_t> GetUlongArray();
    std::vector<float> GetFloatArray();
    std::vector<double> GetDoubleArray();
    // The cell split at " " and "|", empty pieces dropped.
    std::vector<std::string> GetStrArray();
    // "year|month|day|hour|minute" in UTC, as milliseconds since 1970-01-01; 0 when empty.
    std::int64_t GetDateTime();

    void NextCol() { ++currentCol; }
    void NextRow() { ++currentRow; }
    void SkipCol(int n) { currentCol += n; }
    void MoveCol(int n) { currentCol += n; }

  protected:
    // Keeps the reader for the walk, then drops it. False when anything failed.
    bool LoadReader(std::unique_ptr<CSVReader> reader);
    bool Parsing();
    void Fail() { _failed = true; }
    bool Failed() const { return _failed; }

    virtual bool PreProcess() = 0;
    virtual void ParsingRow(int row) { (void)row; }
    virtual void PostProcess() {}
    // Reads the "ver" row; false when it is missing.
    bool ReadVersionRow();

  private:
    std::int32_t GetEnumValue(const EnumInfo& info, int row, int col);
    std::vector<std::string> ArrayPieces();
    bool _failed = false;
};

} // namespace Tables
