/*
 * Walks the rows of a CSVReader and converts cells to typed values. LoadReader takes the reader,
 * Parsing runs PreProcess, one ParsingRow per record and PostProcess, and the getters called from
 * those hooks read through csv, which exists only during the walk. Errors are latched in _failed
 * instead of stopping the walk, so one load can report several bad cells. Scalar number getters
 * turn unreadable text into 0 without failing, whereas arrays, enums and dates do fail.
 */
#include "Tables/CSVTableBase.h"

#include <charconv>
#include <cstdlib>

#include "Utils/LogEx.h"

namespace Tables {
namespace {
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole trimmed text has to be a number that fits N, so "12a" is refused, as is "3000000000"
// for 32 bits. The plus sign is removed by hand because from_chars does not accept one.
template <class N> bool parseInteger(std::string_view text, N& out) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool parseReal(std::string_view text, double& out) {
    std::string s(trim(text));
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod stops quietly at the first character it cannot use; only reaching the end proves the
    // whole text was a number.
    return end == s.c_str() + s.size();
}

// Each separator character cuts on its own. With dropEmpty off, "1||3" gives "1", "" and "3", and
// an empty text gives one empty piece.
std::vector<std::string> splitAny(std::string_view text, std::string_view separators, bool dropEmpty) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
        if (!dropEmpty || i > start) pieces.emplace_back(text.substr(start, i - start));
        start = i + 1;
    }
    return pieces;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Counts years from March, so a leap day comes last in its year. 1970-01-01 becomes year 1969,
    // era 4, year 369 of the era and day 306: 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
} // namespace

std::int32_t CSVTableBase::GetInt(int row, int col) {
    std::int32_t v = 0;
    return parseInteger(csv->Get(row, col), v) ? v : 0;
}

std::int64_t CSVTableBase::GetLong(int row, int col) {
    std::int64_t v = 0;
    return parseInteger(csv->Get(row, col), v) ? v : 0;
}

std::uint64_t CSVTableBase::GetUlong(int row, int col) {
    std::uint64_t v = 0;
    return parseInteger(csv->Get(row, col), v) ? v : 0;
}

float CSVTableBase::GetFloat(int row, int col) {
    return float(GetDouble(row, col));
}

double CSVTableBase::GetDouble(int row, int col) {
    double v = 0;
    return parseReal(csv->Get(row, col), v) ? v : 0;
}

std::string CSVTableBase::GetStr(int row, int col) {
    return csv->Get(row, col);
}

bool CSVTableBase::GetBool(int row, int col) {
    return EqualsIgnoreCase(csv->Get(row, col), "true");
}

std::int32_t CSVTableBase::GetEnumValue(const EnumInfo& info, int row, int col) {
    std::string text = csv->Get(row, col);
    if (auto value = info.Parse(text)) return *value;
    // Reports the cell, then dumps its row with titles, and returns 0 so the walk can go on to the
    // next cell.
    LogEx::E(Log::Table, "Requested value '{0}' was not found. Type:'{4}', String:'{0}' {1}[{2}, {3}]", text,
             csv->resPath, row, col, info.typeName);
    std::string dump = engine::formatText("DUMP[{0}]: ", row);
    for (int c = 0; c < csv->colCount; ++c) {
        const std::string title =
            std::size_t(c) < csv->keptTitles.size() ? csv->keptTitles[std::size_t(c)] : "";
        // Has is asked first because Get would log an error of its own for a cell that a short row
        // lacks.
        dump += engine::formatText("({0}: '{1}') ", title, csv->Has(row, c) ? csv->Get(row, c) : "");
    }
    engine::Log::error(dump);
    Fail();
    return 0;
}

std::vector<std::string> CSVTableBase::ArrayPieces() {
    return splitAny(GetStr(), "|", false);
}

namespace {
// Empty pieces become 0 and keep their place, so "5||7" gives 5, 0, 7 and an empty cell gives a
// single 0. A bad piece sets failed, which is the parser's _failed, and the rest are still read.
template <class N, class Parse>
std::vector<N> makeArray(const std::vector<std::string>& pieces, Parse parse, bool& failed) {
    std::vector<N> values;
    for (const auto& piece : pieces) {
        N v{};
        if (!piece.empty() && !parse(piece, v)) {
            LogEx::E(Log::Table, "Input string was not in a correct format: '{0}'", piece);
            failed = true;
        }
        values.push_back(v);
    }
    return values;
}
} // namespace

std::vector<std::int32_t> CSVTableBase::GetIntArray() {
    return makeArray<std::int32_t>(ArrayPieces(), parseInteger<std::int32_t>, _failed);
}

std::vector<std::uint64_t> CSVTableBase::GetUlongArray() {
    return makeArray<std::uint64_t>(ArrayPieces(), parseInteger<std::uint64_t>, _failed);
}

std::vector<float> CSVTableBase::GetFloatArray() {
    auto parse = [](std::string_view s, float& out) {
        double d = 0;
        bool ok = parseReal(s, d);
        out = float(d);
        return ok;
    };
    return makeArray<float>(ArrayPieces(), parse, _failed);
}

std::vector<double> CSVTableBase::GetDoubleArray() {
    return makeArray<double>(ArrayPieces(), parseReal, _failed);
}

std::vector<std::string> CSVTableBase::GetStrArray() {
    return splitAny(GetStr(), " |", true);
}

// Needs exactly five pieces. "1970|1|2|3|4" is 1 day, 3 hours and 4 minutes: ((1 * 24 + 3) * 60 +
// 4) * 60 * 1000 = 97,440,000.
std::int64_t CSVTableBase::GetDateTime() {
    std::string text = GetStr();
    if (text.empty()) return 0;
    auto pieces = splitAny(text, "|", false);
    std::int64_t parts[5] = {};
    bool ok = pieces.size() == 5;
    for (std::size_t i = 0; ok && i < 5; ++i)
        ok = parseInteger(pieces[i], parts[i]);
    ok = ok && parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 && parts[2] <= 31 && parts[3] >= 0 &&
         parts[3] < 24 && parts[4] >= 0 && parts[4] < 60;
    if (!ok) {
        LogEx::E(Log::Table, "Input string was not in a correct format: '{0}'", text);
        Fail();
        return 0;
    }
    std::int64_t days = daysFromCivil(parts[0], parts[1], parts[2]);
    return ((days * 24 + parts[3]) * 60 + parts[4]) * 60 * 1000;
}

// Takes the marker and the version from the cursor, so it must run while the cursor is still at
// row 0, column 0, where Parsing puts it before PreProcess. The marker must match "ver" exactly.
bool CSVTableBase::ReadVersionRow() {
    std::string marker = GetStr();
    if (marker != "ver") {
        LogEx::E(Log::Table, "Not found version in table('{0}')! - code : {1}", csv->resPath, marker);
        Fail();
        return false;
    }
    version = GetStr();
    return true;
}

bool CSVTableBase::Parsing() {
    totalRowCount = csv->rowCount;
    currentRow = 0;
    currentCol = 0;
    if (!PreProcess()) return false;
    for (int row = 1; row < totalRowCount; ++row) {
        currentRow = row;
        // Starting each row at column 0 keeps a parser that reads too few or too many columns from
        // shifting the next row.
        currentCol = 0;
        ParsingRow(row);
    }
    PostProcess();
    // Read after PostProcess, so a Fail raised there counts too.
    return !_failed;
}

bool CSVTableBase::LoadReader(std::unique_ptr<CSVReader> reader) {
    // A null reader changes nothing: isLoaded and the data of an earlier load stay as they were.
    if (!reader) return false;
    csv = std::move(reader);
    // A row whose cells do not line up with the titles would fill the wrong fields.
    _failed = csv->hasBadRows;
    bool ok = Parsing();
    isLoaded = ok;
    if (!ok) LogEx::E(Log::Table, "Loading table failed! - {0}", csv->resPath);
    // Dropped only now because the message above still needs resPath; the getters must not be
    // called after this.
    csv.reset();
    return ok;
}

} // namespace Tables
