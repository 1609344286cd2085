#pragma once
// File chores on a folder of spreadsheet exports. Each does nothing when the input folder
// does not exist.
#include <filesystem>

namespace Tables {

class TSVImporter {
  public:
    // Every "*.tsv" file loses "Tables - " from its name.
    static void RenameFiles(const std::filesystem::path& _inputPath);
    // Copies every "*.tsv" file into the output folder, replacing files of the same name.
    static void CopyFiles(const std::filesystem::path& _inputPath, const std::filesystem::path& _outputPath);
    // Copies as above, then deletes each copied file from the input folder.
    static void MoveFiles(const std::filesystem::path& _inputPath, const std::filesystem::path& _outputPath);
};

} // namespace Tables
