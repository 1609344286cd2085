#pragma once
// Whole-file reads and writes for documents that must never be seen half written: the new
// text goes to a temporary file in the same folder, is synced, and replaces the old file by
// one rename, so readers find either the old file or the new one.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Creates the folder when needed. False with what is wrong in *error.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error = nullptr);

// The file's bytes; nothing (with the reason in *error) when it cannot be read or is larger
// than maxBytes.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes,
                                         std::string* error = nullptr);

} // namespace engine
