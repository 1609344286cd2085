/*
 * Converts tables to and from a JSON document holding a "version" and a "data" object with one
 * member per row, keyed by the row key. Read parses the text, checks the top level, then passes
 * each member of data to readRow, which hands single values to readField; the first problem ends
 * the read and comes back as a failed LoadResult naming the document and member. Write goes the
 * other way through fieldJson. Both are driven by the table's field descriptions, so they need no
 * code for a particular table.
 */
#include "Tables/TableDocument.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/text/Format.h"

namespace Tables {
namespace {
using Json = nlohmann::ordered_json;

struct Reader {
    // Only a view: the name's text must outlive the Reader. fail copies it into the result.
    std::string_view document;
    LoadResult fail(std::string member, std::string message) const {
        return LoadResult::Fail(std::string(document), std::move(member), std::move(message));
    }
};

// Exact name first; then any letter case.
template <class Names, class NameOf>
const typename Names::value_type* matchMember(const Names& names, std::string_view member, NameOf nameOf) {
    for (const auto& n : names)
        if (member == nameOf(n)) return &n;
    for (const auto& n : names)
        if (EqualsIgnoreCase(member, nameOf(n))) return &n;
    return nullptr;
}

std::string typeText(const Json& v) {
    return v.type_name();
}

// Takes whole numbers within 32 bits, also when written as a float: 3.0 reads as 3, while 3.5 is
// refused. On failure out keeps its old value.
bool readInt(const Json& v, std::int32_t& out) {
    if (v.is_number_integer()) {
        auto i = v.get<std::int64_t>();
        // Must be tested as unsigned, since i alone can mislead: 18446744073709551615 becomes -1
        // as a signed 64-bit number and would pass the range test below.
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
            return false;
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            return false;
        out = std::int32_t(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            return false;
        out = std::int32_t(d);
        return true;
    }
    return false;
}

// Empty on success, else what is wrong with the value.
std::string readField(const FieldDef& f, const Json& v, void* row) {
    switch (f.type) {
    case FieldType::Int:
        if (!readInt(v, f.Int(row))) return "expects a 32-bit integer, got " + v.dump();
        return {};
    case FieldType::Float:
        if (!v.is_number()) return "expects a number, got " + typeText(v);
        f.Float(row) = float(v.get<double>());
        return {};
    case FieldType::Text:
        if (v.is_null())
            f.Text(row).clear();
        else if (v.is_string())
            f.Text(row) = v.get<std::string>();
        else
            return "expects a string, got " + typeText(v);
        return {};
    case FieldType::Bool:
        if (!v.is_boolean()) return "expects true or false, got " + typeText(v);
        f.Bool(row) = v.get<bool>();
        return {};
    case FieldType::Enum: {
        std::int32_t value = 0;
        // An enum may be given by name or by number. Write produces the number; a number is not
        // looked up among the names here.
        if (v.is_string()) {
            auto named = f.enumInfo->ParseName(v.get<std::string>());
            if (!named) return "\"" + v.get<std::string>() + "\" names no " + f.enumInfo->typeName + " value";
            value = *named;
        } else if (!readInt(v, value)) {
            return std::string("expects a ") + f.enumInfo->typeName + " value or name, got " + typeText(v);
        }
        f.setEnum(row, value);
        return {};
    }
    }
    return "unknown field type";
}

LoadResult readRow(const Reader& r, const std::string& key, const Json& value, DataBase& into) {
    std::string where = "row \"" + key + "\"";
    if (into.HasTextRows()) {
        if (!value.is_array()) return r.fail(key, where + ": expects an array of strings");
        auto* texts = into.AddTextRow(key);
        if (!texts) return r.fail(key, where + ": the key is not a text id");
        for (const auto& t : value) {
            if (t.is_null())
                texts->emplace_back();
            else if (t.is_string())
                texts->push_back(t.get<std::string>());
            else
                return r.fail(key, where + ": expects strings, got " + typeText(t));
        }
        return LoadResult::Success();
    }
    // A member that is absent leaves its field as AddRow set it, while an unknown member is an
    // error, so a misspelled name is noticed instead of silently losing its value.
    if (!value.is_object()) return r.fail(key, where + ": expects an object, got " + typeText(value));
    void* row = into.AddRow(key);
    if (!row) return r.fail(key, where + ": the key is not a key of this table");
    auto fields = into.RowFields();
    // Names match in any letter case, so "id" and "ID" in one row fill the same field and the
    // later one stays.
    for (const auto& [member, v] : value.items()) {
        const FieldDef* f =
            matchMember(fields, member, [](const FieldDef& d) { return std::string_view(d.name); });
        if (!f) return r.fail(member, "member \"" + member + "\" of " + where + " matches no field");
        std::string problem = readField(*f, v, row);
        if (!problem.empty()) return r.fail(member, "member \"" + member + "\" of " + where + ": " + problem);
    }
    return LoadResult::Success();
}

Json fieldJson(const FieldDef& f, const void* row) {
    switch (f.type) {
    case FieldType::Int:
        return f.Int(row);
    case FieldType::Float:
        // Goes through the shortest text so that the file shows the number a person would write:
        // 0.1f widened directly to double would be printed as 0.10000000149011612, but by way of
        // "0.1" it is printed as 0.1.
        return std::strtod(TableDocument::FloatText(f.Float(row)).c_str(), nullptr);
    case FieldType::Text:
        return f.Text(row);
    case FieldType::Bool:
        return f.Bool(row);
    case FieldType::Enum:
        return f.getEnum(row);
    }
    return nullptr;
}

} // namespace

LoadResult TableDocument::Read(std::string_view documentName, std::string_view json, DataBase& into) {
    Reader r{documentName};
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::exception& e) {
        return r.fail("", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) return r.fail("", "expects an object with \"version\" and \"data\"");
    static const std::array<const char*, 2> kTop = {"version", "data"};
    const Json* data = nullptr;
    // The whole top level is read before any row, so "version" may stand after "data" and is still
    // known when Init is called. data points into doc and is used only while doc lives.
    for (const auto& [member, v] : doc.items()) {
        auto top = matchMember(kTop, member, [](const char* n) { return std::string_view(n); });
        if (!top) return r.fail(member, "member \"" + member + "\" matches no field");
        if (*top == kTop[0]) {
            if (v.is_string())
                into.version = v.get<std::string>();
            else if (v.is_null())
                into.version.clear();
            else
                return r.fail(member, "\"version\" expects a string, got " + typeText(v));
        } else {
            if (!v.is_object() && !v.is_null())
                return r.fail(member, "\"data\" expects an object, got " + typeText(v));
            data = &v;
        }
    }
    // A document without data, or with null, is valid. It returns before Init, so the rows of into
    // are not touched.
    if (!data || data->is_null()) return LoadResult::Success();
    into.Init(into.version, int(data->size()));
    for (const auto& [key, value] : data->items()) {
        LoadResult row = readRow(r, key, value, into);
        // Rows read before the failure stay in into, so after a failed result the caller must not
        // take the table as complete.
        if (!row.ok()) return row;
    }
    return LoadResult::Success();
}

std::string TableDocument::Write(const DataBase& db, bool beautify) {
    Json data = Json::object();
    auto fields = db.RowFields();
    for (std::size_t i = 0; i < db.RowCount(); ++i) {
        Json row;
        if (db.HasTextRows()) {
            row = Json::array();
            for (const auto& t : *db.TextRowAt(i))
                row.push_back(t);
        } else {
            row = Json::object();
            for (const auto& f : fields)
                row[f.name] = fieldJson(f, db.RowAt(i));
        }
        data[db.KeyText(i)] = std::move(row);
    }
    Json doc = Json::object();
    doc["version"] = db.version;
    doc["data"] = std::move(data);
    // Texts from outside may hold broken UTF-8; they are written with replacement marks.
    std::string text = doc.dump(beautify ? 2 : -1, ' ', false, Json::error_handler_t::replace);
    return beautify ? text + "\n" : text;
}

std::string TableDocument::FloatText(float value) {
    // JSON has no way to write infinity or NaN, so they become 0 and are read back as 0.
    if (!std::isfinite(value)) return "0";
    return engine::shortestFloatText(value);
}

} // namespace Tables
