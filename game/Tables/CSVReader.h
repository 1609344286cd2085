#pragma once
// Reads a CSV or TSV export of the design spreadsheet into cells addressed by (row, column)
// of the data rows. Lines and columns marked with "//" are left out (see Parse).
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tables {

class CSVReader {
  public:
    enum class Format { CSV = 0, TSV = 1 };

    static constexpr char SPLIT_CHAR_CSV = ',';
    static constexpr char SPLIT_CHAR_TSV = '\t';
    static constexpr const char* SKIP_TOKEN = "//";
    static constexpr const char* NEWLINE_STR = "\\n";
    static constexpr const char* COMMA_STR = "\\c";

    struct Key {
        int _row = 0;
        int _col = 0;
        bool operator==(const Key& o) const { return _row == o._row && _col == o._col; }
        std::string ToString() const;
        struct Hash {
            std::size_t operator()(const Key& k) const { return std::size_t(k._row ^ k._col); }
        };
    };

    std::string resName;
    std::string resPath;
    std::unordered_map<Key, std::string, Key::Hash> _dic;
    std::vector<std::string> _rows;
    std::vector<std::string> _titles;
    // The title of each kept column, by kept-column index.
    std::vector<std::string> keptTitles;
    int _skippedRowCount = 0;
    int rowCount = 0;
    int colCount = 0;
    char splitChar = SPLIT_CHAR_TSV;
    Format _format = Format::TSV;
    // Set when a data row's cell count differed from the title's.
    bool hasBadRows = false;

    // Null (after logging) when the resource or file is missing.
    static std::unique_ptr<CSVReader> CreateFromAsset(std::string_view assetPath, Format format);
    // Without a format: TSV for a ".tsv" extension in any letter case, else CSV.
    static std::unique_ptr<CSVReader> CreateFromFile(const std::filesystem::path& filePath,
                                                     std::optional<Format> format = std::nullopt);

    CSVReader(std::string path, std::string_view text, Format format);

    void Parse(std::string_view text);
    std::string ReplaceSpecialChar(std::string text) const;
    std::vector<std::string> GetTitle() const { return _titles; }
    // The cell; "" (after logging) when there is none.
    std::string Get(int row, int col) const;
    bool Has(int row, int col) const { return _dic.count(Key{row, col}) != 0; }

  private:
    struct Line {
        std::string text;
        int position; // among all non-empty lines, dropped ones included
    };
    std::vector<Line> MakeRows(const std::vector<std::string>& lines);
    std::vector<std::string> Split(std::string_view line) const;
};

} // namespace Tables
