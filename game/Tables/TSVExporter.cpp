/*
 * Turns a loaded table into tab-separated text and collects notes on whatever would not survive a
 * round trip. Write builds the titles first, because their count sets the width of the version row
 * and of text rows, then converts each row cell by cell through cellText or escapeText. A problem
 * never stops the export; the line is still written.
 */
#include "Tables/TSVExporter.h"

#include <algorithm>

#include "Tables/TableDocument.h"

namespace Tables {
namespace {
// A line break becomes a backslash and n, keeping the row on one line. Tabs and carriage returns
// are left out and reported. A backslash already followed by n is dropped and reported, while the
// n stays. The problems pointer must not be null, which Write ensures.
std::string escapeText(const std::string& text, const std::string& where,
                       std::vector<std::string>* problems) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n')
            out += "\\n";
        else if (c == '\t' || c == '\r')
            problems->push_back(where + ": a tab or carriage return cannot be exported");
        else if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n')
            problems->push_back(where + ": the text \\n would read back as a line break");
        else
            out += c;
    }
    return out;
}

std::string cellText(const FieldDef& f, const void* row, const std::string& where,
                     std::vector<std::string>* problems) {
    switch (f.type) {
    case FieldType::Int:
        return std::to_string(f.Int(row));
    case FieldType::Float:
        return TableDocument::FloatText(f.Float(row));
    case FieldType::Text:
        return escapeText(f.Text(row), where, problems);
    case FieldType::Bool:
        return f.Bool(row) ? "True" : "False";
    case FieldType::Enum: {
        std::int32_t v = f.getEnum(row);
        std::string name = f.enumInfo->NameOf(v);
        // A value without a name is written as its number, so the cell is not left blank.
        return name.empty() ? std::to_string(v) : name;
    }
    }
    return {};
}

void writeLine(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += '\t';
        out += cells[i];
    }
    out += '\n';
}
} // namespace

std::string TSVExporter::Write(const DataBase& db, std::vector<std::string>* problems) {
    std::vector<std::string> ignored;
    if (!problems) problems = &ignored;
    std::vector<std::string> titles;
    if (db.HasTextRows()) {
        // Two is the minimum, matching the ko and en titles. If the longest row has four texts,
        // the titles are id, ko, en, text2 and text3.
        std::size_t columns = 2;
        for (std::size_t i = 0; i < db.RowCount(); ++i)
            columns = std::max(columns, db.TextRowAt(i)->size());
        titles = {"id", "ko", "en"};
        for (std::size_t c = 2; c < columns; ++c)
            titles.push_back("text" + std::to_string(c));
    } else {
        for (const auto& f : db.RowFields())
            titles.push_back(f.name);
    }
    std::string out;
    writeLine(out, titles);
    // Sized like the titles so the line has as many cells. Writing the version needs at least two
    // columns: text tables have three or more, and a row type must list two or more fields.
    std::vector<std::string> ver(titles.size());
    ver[0] = "ver";
    ver[1] = escapeText(db.version, "version", problems);
    writeLine(out, ver);
    for (std::size_t i = 0; i < db.RowCount(); ++i) {
        std::string key = db.KeyText(i);
        std::vector<std::string> cells;
        if (db.HasTextRows()) {
            cells.push_back(key);
            for (const auto& t : *db.TextRowAt(i))
                cells.push_back(escapeText(t, "row " + key, problems));
            // Pads a short row with empty cells. It cannot cut texts off, since the titles were
            // sized from the longest row.
            cells.resize(titles.size());
        } else {
            for (const auto& f : db.RowFields())
                cells.push_back(cellText(f, db.RowAt(i), "row " + key + " " + f.name, problems));
        }
        if (cells[0].find("//") != std::string::npos)
            problems->push_back("row " + key + ": a first cell with // reads as a comment");
        writeLine(out, cells);
    }
    return out;
}

} // namespace Tables
