#pragma once
// What the key-value store does with a damaged file before SQLite ever opens it: SQLite
// opened read-write drops a WAL that lies beside an empty or missing database, and with it
// the newest commits. So the damage is found from the bytes, the files are copied aside as
// they are, and the rows are read back from the copies: the database's own pages with the
// WAL's committed frames laid over them, the way SQLite itself would read them.
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::detail {

struct SalvagedRow {
    std::string key;
    // text/blob, integer or real; monostate for a NULL value.
    std::variant<std::monostate, std::string, std::int64_t, double> value;
};

// What is wrong with the database and its WAL as they lie on disk, or nothing when they look
// sound (SQLite's own checks come after). Looks only at headers and sizes.
std::optional<std::string> findDamage(const std::filesystem::path& database);

// Copies the database and its -wal and -shm files, those that exist, byte for byte to
// `aside` (with the same suffixes). False with the reason in *error.
bool copyAside(const std::filesystem::path& database, const std::filesystem::path& aside, std::string* error);

// The rows of the kv table that can still be read from the database file and WAL at `files`
// (a copy kept aside). Rows on damaged pages are skipped.
std::vector<SalvagedRow> salvageRows(const std::filesystem::path& files);

} // namespace engine::detail
