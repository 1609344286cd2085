/*
 * Renames, copies or moves the .tsv files of one folder. Each operation first takes the full list
 * from tsvFiles and then handles the files one at a time, so a failure on one is logged and the
 * rest still go ahead.
 */
#include "Tables/TSVImporter.h"

#include <string>
#include <vector>

#include "Utils/LogEx.h"

namespace Tables {
namespace fs = std::filesystem;
namespace {
// Lists the files up front, because renaming or deleting during a directory walk may or may not
// show up in it. Subfolders are not entered, and the extension must be lower case.
std::vector<fs::path> tsvFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".tsv") files.push_back(entry.path());
    return files;
}

bool copyInto(const fs::path& file, const fs::path& outputPath) {
    std::error_code ec;
    fs::create_directories(outputPath, ec);
    // Copying does not create folders, hence the step before. This call resets ec, so the result
    // tells only whether the copy worked.
    fs::copy_file(file, outputPath / file.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) LogEx::E(Log::Table, "Copy failed! - {0}: {1}", file.string(), ec.message());
    return !ec;
}
} // namespace

void TSVImporter::RenameFiles(const fs::path& _inputPath) {
    for (const auto& file : tsvFiles(_inputPath)) {
        std::string name = file.filename().string();
        auto at = name.find("Tables - ");
        if (at == std::string::npos) continue;
        // Nine is the length of "Tables - ": "Tables - Skill.tsv" becomes "Skill.tsv". Only the
        // first occurrence is cut.
        name.erase(at, 9);
        std::error_code ec;
        fs::rename(file, file.parent_path() / name, ec);
        if (ec) LogEx::E(Log::Table, "Rename failed! - {0}: {1}", file.string(), ec.message());
    }
}

void TSVImporter::CopyFiles(const fs::path& _inputPath, const fs::path& _outputPath) {
    for (const auto& file : tsvFiles(_inputPath))
        copyInto(file, _outputPath);
}

void TSVImporter::MoveFiles(const fs::path& _inputPath, const fs::path& _outputPath) {
    for (const auto& file : tsvFiles(_inputPath)) {
        // A file that was not copied stays where it is.
        if (!copyInto(file, _outputPath)) continue;
        std::error_code ec;
        fs::remove(file, ec);
    }
}

} // namespace Tables
