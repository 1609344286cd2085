/*
 * Turns the rows of a CSV export into table rows, guided by the field descriptions of the target
 * table. Map runs first and records which field each kept column fills and which column holds the
 * key; FillRow then uses that record for each row, so both must be given the same table and the
 * same reader. Each cell goes through readCell, which either stores the value or returns the
 * reason it cannot, and the callers log that reason with its place.
 */
#include "Tables/TableCsv.h"

#include <charconv>
#include <cstdlib>

#include "Utils/LogEx.h"

namespace Tables {
namespace {
// Two passes, so that an exact title wins over an earlier field that differs only in letter case.
const FieldDef* matchField(std::span<const FieldDef> fields, std::string_view title) {
    for (const auto& f : fields)
        if (title == f.name) return &f;
    for (const auto& f : fields)
        if (EqualsIgnoreCase(title, f.name)) return &f;
    return nullptr;
}

// Empty on success, else what is wrong with the cell. An empty cell keeps the default.
std::string readCell(const FieldDef& f, const std::string& cell, void* row) {
    if (cell.empty() && f.type != FieldType::Text) return {};
    switch (f.type) {
    case FieldType::Int: {
        // Read into a local first, so a bad cell leaves the field as it was. The whole cell must
        // be used up: "12a" and "1.0" are both refused.
        std::int32_t v = 0;
        auto [p, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
        if (ec != std::errc() || p != cell.data() + cell.size()) return "is not a 32-bit integer";
        f.Int(row) = v;
        return {};
    }
    case FieldType::Float: {
        char* end = nullptr;
        double v = std::strtod(cell.c_str(), &end);
        if (end != cell.c_str() + cell.size()) return "is not a number";
        f.Float(row) = float(v);
        return {};
    }
    case FieldType::Text:
        f.Text(row) = cell;
        return {};
    case FieldType::Bool:
        if (EqualsIgnoreCase(cell, "true"))
            f.Bool(row) = true;
        else if (EqualsIgnoreCase(cell, "false"))
            f.Bool(row) = false;
        else
            return "is not True or False";
        return {};
    case FieldType::Enum: {
        auto v = f.enumInfo->Parse(cell);
        if (!v) return std::string("names no ") + f.enumInfo->typeName + " value";
        f.setEnum(row, *v);
        return {};
    }
    }
    return "has an unknown type";
}
} // namespace

bool TableCsvColumns::Map(const DataBase& db, const CSVReader& csv) {
    // Starts afresh, so the same object can be mapped again for another reader.
    _fields.clear();
    _keyColumn = -1;
    bool ok = true;
    auto fields = db.RowFields();
    for (std::size_t c = 0; c < csv.keptTitles.size(); ++c) {
        const std::string& title = csv.keptTitles[c];
        if (db.HasTextRows()) {
            // Language columns have no field, but the null entries keep the size of _fields equal
            // to the number of columns, which FillRow needs to know how far to read.
            _fields.push_back(nullptr);
            if (c == 0) _keyColumn = 0;
            continue;
        }
        const FieldDef* f = matchField(fields, title);
        if (!f) {
            LogEx::E(Log::Table, "{0}: column \"{1}\" matches no field", csv.resPath, title);
            ok = false;
        }
        if (f && EqualsIgnoreCase(f->name, "id")) _keyColumn = int(c);
        // An unmatched title is stored as null too, so that an index in _fields stays the column
        // number. The loop goes on after it, and one run logs all the wrong titles.
        _fields.push_back(f);
    }
    if (_keyColumn < 0) {
        LogEx::E(Log::Table, "{0}: no id column", csv.resPath);
        ok = false;
    }
    return ok;
}

bool TableCsvColumns::FillRow(DataBase& db, CSVTableBase& table, int row) const {
    const CSVReader& csv = *table.csv;
    // Needs a Map that succeeded, because _keyColumn is -1 until a key column is found.
    std::string key = table.GetStr(row, _keyColumn);
    if (db.HasTextRows()) {
        auto* texts = db.AddTextRow(key);
        if (!texts) {
            LogEx::E(Log::Table, "{0} row {1}: \"{2}\" is not a text id", csv.resPath, row, key);
            return false;
        }
        for (std::size_t c = 1; c < _fields.size(); ++c)
            texts->push_back(table.GetStr(row, int(c)));
        return true;
    }
    void* record = db.AddRow(key);
    if (!record) {
        LogEx::E(Log::Table, "{0} row {1}: \"{2}\" is not a key of this table", csv.resPath, row, key);
        return false;
    }
    bool ok = true;
    // The id column is filled here like the others, so the row's key and its id field come from
    // the same cell. A bad cell does not end the loop: the other cells are still read, the row
    // stays in the table, and the false result tells the caller.
    for (std::size_t c = 0; c < _fields.size(); ++c) {
        if (!_fields[c]) continue;
        std::string cell = table.GetStr(row, int(c));
        std::string problem = readCell(*_fields[c], cell, record);
        if (problem.empty()) continue;
        LogEx::E(Log::Table, "{0} row {1} column {2}: \"{3}\" {4}", csv.resPath, row, _fields[c]->name, cell,
                 problem);
        ok = false;
    }
    return ok;
}

} // namespace Tables
