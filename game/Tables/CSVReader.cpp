/*
 * Turns exported sheet text into a map of cells keyed by data row and kept column. The two Create
 * functions fetch the text and the constructor passes it to Parse, which cuts it into lines, lets
 * MakeRows drop the empty and "//" ones, works out the titles and then stores the cells. Column
 * numbers count kept columns only, so they index keptTitles and not _titles. Quotes have no
 * meaning here; commas and line breaks inside a cell are written as escapes.
 */
#include "Tables/CSVReader.h"

#include <fstream>
#include <sstream>

#include "Utils/LogEx.h"
#include "engine/resources/Resources.h"

namespace Tables {
namespace {
bool containsSkip(std::string_view cell) {
    return cell.find(CSVReader::SKIP_TOKEN) != std::string_view::npos;
}

// Continues behind the inserted text, so a replacement is never scanned again. from must not be
// empty, or the search would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

std::string CSVReader::Key::ToString() const {
    return "Key{row=" + std::to_string(_row) + ", col=" + std::to_string(_col) + "}";
}

std::unique_ptr<CSVReader> CSVReader::CreateFromAsset(std::string_view assetPath, Format format) {
    auto text = engine::Resources::loadText(assetPath);
    if (!text) {
        LogEx::E(Log::Table, "Resource Loading failed! - {0}", assetPath);
        return nullptr;
    }
    return std::make_unique<CSVReader>(std::string(assetPath), *text, format);
}

std::unique_ptr<CSVReader> CSVReader::CreateFromFile(const std::filesystem::path& filePath,
                                                     std::optional<Format> format) {
    std::error_code ec;
    // Binary mode hands the line ends over unchanged; Parse deals with them itself.
    std::ifstream in(filePath, std::ios::binary);
    if (!std::filesystem::is_regular_file(filePath, ec) || !in) {
        LogEx::E(Log::Table, "File not found! - " + filePath.string());
        return nullptr;
    }
    if (!format) {
        std::string ext = filePath.extension().string();
        for (char& c : ext)
            c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        format = ext == ".tsv" ? Format::TSV : Format::CSV;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::make_unique<CSVReader>(filePath.string(), ss.str(), *format);
}

CSVReader::CSVReader(std::string path, std::string_view text, Format format)
    : resName(std::filesystem::path(path).filename().string()), resPath(std::move(path)),
      splitChar(format == Format::TSV ? SPLIT_CHAR_TSV : SPLIT_CHAR_CSV), _format(format) {
    Parse(text);
}

// Gives at least one cell even for an empty line, which is why MakeRows may call front() on the
// result.
std::vector<std::string> CSVReader::Split(std::string_view line) const {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = line.find(splitChar, start);
        cells.emplace_back(
            line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return cells;
        start = at + 1;
    }
}

std::vector<CSVReader::Line> CSVReader::MakeRows(const std::vector<std::string>& lines) {
    std::vector<Line> kept;
    int position = 0;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        // Counts dropped lines too, so the row number in an error message refers to the non-empty
        // lines of the source.
        int here = position++;
        // The very first line may be the column marker line, which starts with "//".
        if (here > 0 && containsSkip(Split(line).front())) {
            ++_skippedRowCount;
            continue;
        }
        kept.push_back({line, here});
        _rows.push_back(line);
    }
    return kept;
}

void CSVReader::Parse(std::string_view input) {
    _skippedRowCount = 0;
    _dic.clear();
    _rows.clear();
    std::string text(input);
    replaceAll(text, "\r\n", "\r");
    // Tabs are mere noise in a CSV but the separator in a TSV, so only the former loses them.
    if (_format == Format::CSV) replaceAll(text, "\t", "");
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // The extra step at i == size closes a last line that has no line break.
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    std::vector<Line> rows = MakeRows(lines);
    if (rows.empty()) return;

    std::vector<std::string> firstRow = Split(rows[0].text);
    bool hasMarker = false;
    // Only a cell that is exactly "//" makes this a marker line; a title such as "//note" does
    // not, but its column is still left out below.
    for (const auto& cell : firstRow)
        hasMarker = hasMarker || cell == SKIP_TOKEN;
    std::size_t dataStart = 1;
    std::size_t firstCol = 0;
    // Marker cells "//", "", "//", "" over titles "no", "id", "memo", "hp" keep "id" and "hp", so
    // the row "1", "7", "x", "30" is stored as 7 in column 0 and 30 in column 1.
    if (hasMarker) {
        _titles = rows.size() > 1 ? Split(rows[1].text) : std::vector<std::string>{};
        ++_skippedRowCount;
        dataStart = 2;
        firstCol = containsSkip(firstRow[0]) ? 1 : 0;
    } else {
        _titles = firstRow;
    }
    keptTitles.clear();
    for (std::size_t c = firstCol; c < _titles.size(); ++c)
        if (!(c < firstRow.size() && containsSkip(firstRow[c]))) keptTitles.push_back(_titles[c]);

    int r = 0;
    for (std::size_t i = dataStart; i < rows.size(); ++i, ++r) {
        std::vector<std::string> cells = Split(rows[i].text);
        // A mismatched row is still stored as far as its cells reach, and surplus cells are
        // ignored. The flag makes CSVTableBase fail the load.
        if (cells.size() != _titles.size()) {
            hasBadRows = true;
            LogEx::E(Log::Table,
                     "Table[{4}] Error! Row[{0}] has {1} columns but title has {2}.\nRow[{0}] info:\n{3}",
                     rows[i].position, cells.size(), _titles.size(), rows[i].text, resPath);
        }
        int kept = 0;
        for (std::size_t c = firstCol; c < _titles.size(); ++c) {
            if (c < firstRow.size() && containsSkip(firstRow[c])) continue;
            if (c < cells.size()) _dic[Key{r, kept}] = ReplaceSpecialChar(cells[c]);
            // Advances even when the cell is missing, so later columns keep their numbers.
            ++kept;
        }
        colCount = kept;
    }
    rowCount = r;
}

// Runs on single cells after the split, because a comma or line break restored earlier would be
// taken for a separator. In a TSV "\c" stays as written.
std::string CSVReader::ReplaceSpecialChar(std::string text) const {
    replaceAll(text, NEWLINE_STR, "\n");
    if (_format == Format::CSV) replaceAll(text, COMMA_STR, ",");
    return text;
}

std::string CSVReader::Get(int row, int col) const {
    auto found = _dic.find(Key{row, col});
    if (found != _dic.end()) return found->second;
    LogEx::E(Log::Table, "Cannot found data: {0}[row:{1}, col:{2}]", resPath, row, col);
    return {};
}

} // namespace Tables
