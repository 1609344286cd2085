/*
 * Finds out from raw bytes whether a SQLite database and its WAL look damaged, copies the files
 * aside, and reads back the rows of the kv table. The three entry points share no state, just the
 * file naming: a base path plus -wal or -shm. findDamage reads the originals without changing
 * them, copyAside duplicates them, and salvageRows takes the path of the copy. There the database
 * is loaded into memory, the WAL's frames are laid over it, the header is patched, and the result
 * goes to a scratch file that SQLite opens read-only.
 */
#include "storage/StoreSalvage.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "engine/storage/AtomicFile.h"

namespace engine::detail {
namespace {

namespace fs = std::filesystem;

// The array is 16 bytes long with its closing NUL, and the NUL is part of the header SQLite
// writes, so sizeof kMagic is the right length for memcmp.
constexpr char kMagic[] = "SQLite format 3";
constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kWalHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
// A store holds a handful of saves; a file far larger than this is not one of ours to load whole.
constexpr std::size_t kMaxImageBytes = std::size_t(512) << 20;

// Appends to the whole name instead of replacing the extension: store.db becomes store.db-wal,
// which is where SQLite keeps its WAL.
fs::path withSuffix(const fs::path& path, const char* suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint32_t littleEndian32(const unsigned char* p) {
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::uintmax_t sizeOf(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? 0 : size;
}

std::string readAll(const fs::path& file) {
    auto bytes = readWholeFile(file, kMaxImageBytes);
    return bytes ? std::move(*bytes) : std::string();
}

// Page size from a database header: 1 stands for 65536.
std::uint32_t pageSizeOf(const unsigned char* header) {
    // The field is 16 bits, big-endian: bytes 0x10 0x00 give 4096. 65536 does not fit, hence the
    // special 1.
    std::uint32_t size = (std::uint32_t(header[16]) << 8) | header[17];
    return size == 1 ? 65536 : size;
}

bool validPageSize(std::uint32_t size) {
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
}

// SQLite's WAL checksum over `bytes` (a multiple of 8), continuing from s[0], s[1].
void walChecksum(bool bigEndianWords, const unsigned char* bytes, std::size_t n, std::uint32_t s[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        std::uint32_t x0 = bigEndianWords ? bigEndian32(bytes + i) : littleEndian32(bytes + i);
        std::uint32_t x1 = bigEndianWords ? bigEndian32(bytes + i + 4) : littleEndian32(bytes + i + 4);
        // The second sum uses the first one just updated, and both wrap modulo 2^32; swapping the
        // two lines gives other checksums.
        s[0] += x0 + s[1];
        s[1] += x1 + s[0];
    }
}

// Lays the WAL's committed frames over the database image, as a reader of the WAL would
// see the database. Frames after the last valid commit are left out.
void applyWal(const std::string& wal, std::string& image) {
    if (wal.size() < kWalHeaderBytes) return;
    const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
    std::uint32_t magic = bigEndian32(w);
    if (magic != 0x377f0682 && magic != 0x377f0683) return;
    bool bigEndianWords = magic == 0x377f0683;
    std::uint32_t pageSize = bigEndian32(w + 8);
    if (!validPageSize(pageSize)) return;
    // This running sum goes on from the header into the frames, so a frame's checksum depends on
    // what came before it and one bad frame ends the usable part of the WAL.
    std::uint32_t sum[2] = {0, 0};
    walChecksum(bigEndianWords, w, 24, sum);
    if (sum[0] != bigEndian32(w + 24) || sum[1] != bigEndian32(w + 28)) return;
    const std::uint32_t salt1 = bigEndian32(w + 16), salt2 = bigEndian32(w + 20);

    std::map<std::uint32_t, std::size_t> uncommitted; // page -> offset of its data in the WAL
    for (std::size_t at = kWalHeaderBytes; at + kFrameHeaderBytes + pageSize <= wal.size();
         at += kFrameHeaderBytes + pageSize) {
        const unsigned char* frame = w + at;
        // SQLite changes the salts when it starts the WAL over, so a frame with other salts is
        // left from an earlier round and ends the scan.
        if (bigEndian32(frame + 8) != salt1 || bigEndian32(frame + 12) != salt2) break;
        // The checksum covers the page number and commit size, then the page data; it skips the
        // salts and the stored sums between them.
        walChecksum(bigEndianWords, frame, 8, sum);
        walChecksum(bigEndianWords, frame + kFrameHeaderBytes, pageSize, sum);
        if (sum[0] != bigEndian32(frame + 16) || sum[1] != bigEndian32(frame + 20)) break;
        std::uint32_t page = bigEndian32(frame);
        if (page == 0) break;
        uncommitted[page] = at + kFrameHeaderBytes;
        std::uint32_t pagesAfterCommit = bigEndian32(frame + 4);
        // A zero here means the transaction goes on; its frames wait in `uncommitted` until a
        // commit frame arrives, and are left out if none does.
        if (pagesAfterCommit == 0) continue;
        for (const auto& [number, offset] : uncommitted) {
            // Page 3 of 4096 bytes begins at 8192. The image grows with zeros when the page lies
            // past its end, as with an empty database file.
            std::size_t begin = std::size_t(number - 1) * pageSize;
            if (begin + pageSize > kMaxImageBytes) continue;
            if (image.size() < begin + pageSize) image.resize(begin + pageSize, '\0');
            image.replace(begin, pageSize, wal, offset, pageSize);
        }
        uncommitted.clear();
        image.resize(std::size_t(pagesAfterCommit) * pageSize, '\0');
    }
}

SalvagedRow rowOf(sqlite3_stmt* stmt) {
    SalvagedRow row;
    const unsigned char* key = sqlite3_column_text(stmt, 0);
    row.key = key ? reinterpret_cast<const char*>(key) : "";
    switch (sqlite3_column_type(stmt, 1)) {
    case SQLITE_INTEGER:
        row.value = std::int64_t(sqlite3_column_int64(stmt, 1));
        break;
    case SQLITE_FLOAT:
        row.value = sqlite3_column_double(stmt, 1);
        break;
    case SQLITE_NULL:
        break;
    default: {
        // sqlite3_column_blob comes before sqlite3_column_bytes so that the length belongs to the
        // form just fetched. It returns null for a zero-length blob. Text and blobs both keep
        // their inner NULs, as the length is explicit.
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        row.value = std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(stmt, 1)));
    }
    }
    return row;
}

// Reads rows one key at a time, so a damaged page costs only the rows on it.
std::vector<SalvagedRow> readRows(sqlite3* db) {
    std::vector<SalvagedRow> rows;
    std::vector<std::string> keys;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM kv ORDER BY rowid", -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(list, 0);
            if (key) keys.emplace_back(reinterpret_cast<const char*>(key));
        }
    }
    sqlite3_finalize(list);
    sqlite3_stmt* one = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE key = ?1", -1, &one, nullptr) != SQLITE_OK)
        return rows;
    for (const std::string& key : keys) {
        sqlite3_bind_text(one, 1, key.data(), int(key.size()), SQLITE_STATIC);
        if (sqlite3_step(one) == SQLITE_ROW) rows.push_back(rowOf(one));
        sqlite3_reset(one);
    }
    sqlite3_finalize(one);
    return rows;
}

// A path inside a URI: the characters that end or escape it are written as %XX.
std::string uriPath(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        // save#1.db becomes save%231.db; unescaped, the # would end the path and ?immutable=1
        // would be lost.
        if (c == '%' || c == '?' || c == '#') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    return out;
}

} // namespace

std::optional<std::string> findDamage(const fs::path& database) {
    std::error_code ec;
    const bool exists = fs::exists(database, ec);
    const std::uintmax_t size = exists ? sizeOf(database) : 0;
    const std::uintmax_t walSize = sizeOf(withSuffix(database, "-wal"));
    if (size == 0) {
        if (walSize > 0) return std::string(exists ? "the database is empty" : "the database is missing") +
                                " but its WAL holds " + std::to_string(walSize) + " bytes of commits";
        return std::nullopt; // a new store
    }
    std::ifstream in(database, std::ios::binary);
    unsigned char header[kHeaderBytes] = {};
    in.read(reinterpret_cast<char*>(header), kHeaderBytes);
    if (std::size_t(in.gcount()) < kHeaderBytes || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return walSize > 0 ? std::optional<std::string>("the database header is not SQLite's, beside a WAL")
                           : std::nullopt; // SQLite itself says so, and nothing is lost on the way
    std::uint32_t pageSize = pageSizeOf(header);
    // The page count in the header counts only when written by the same change as the file.
    std::uint32_t pages = bigEndian32(header + 28);
    bool countValid = bigEndian32(header + 24) == bigEndian32(header + 92) && pages > 0;
    // A header that counts 10 pages of 4096 bytes needs 40960; a file of 32768 is reported. A
    // longer file is not.
    if (validPageSize(pageSize) && countValid && size < std::uintmax_t(pages) * pageSize)
        return "the database is cut short: " + std::to_string(size) + " of " +
               std::to_string(std::uintmax_t(pages) * pageSize) + " bytes";
    return std::nullopt;
}

bool copyAside(const fs::path& database, const fs::path& aside, std::string* error) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = withSuffix(database, suffix);
        std::error_code ec;
        if (!fs::exists(from, ec)) continue;
        // copy_options::none makes an existing target an error, so an earlier copy is not
        // overwritten. After a failure the files already copied stay.
        fs::copy_file(from, withSuffix(aside, suffix), fs::copy_options::none, ec);
        if (ec) {
            if (error) *error = "cannot copy " + from.string() + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

std::vector<SalvagedRow> salvageRows(const fs::path& files) {
    std::string image = readAll(files);
    // The WAL goes on before the header is checked, as page 1 may exist in the WAL alone when the
    // database file is empty.
    applyWal(readAll(withSuffix(files, "-wal")), image);
    if (image.size() < kHeaderBytes || std::memcmp(image.data(), kMagic, sizeof kMagic) != 0) return {};
    // The image says rollback journal, so SQLite reads it alone and never looks for a WAL.
    image[18] = image[19] = 1;
    // Its page count is what is there: a larger count in the header makes every read fail.
    auto* header = reinterpret_cast<unsigned char*>(image.data());
    if (std::uint32_t pageSize = pageSizeOf(header); validPageSize(pageSize)) {
        // A partial page at the end is cut off: 10000 bytes at 4096 a page leave 2 pages, 8192
        // bytes, and the header gets a big-endian 2.
        std::uint32_t pages = std::uint32_t(image.size() / pageSize);
        image.resize(std::size_t(pages) * pageSize);
        for (int i = 0; i < 4; ++i)
            header[28 + i] = static_cast<unsigned char>(pages >> (24 - 8 * i));
    }
    fs::path scratch = withSuffix(files, ".salvage");
    {
        // The block closes the stream, and with that flushes it, before SQLite opens the file.
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(image.data(), std::streamsize(image.size()));
        if (!out) return {};
    }
    std::vector<SalvagedRow> rows;
    sqlite3* db = nullptr;
    // immutable=1 tells SQLite that nobody changes the file, so it takes no locks and looks for no
    // journal.
    std::string uri = "file:" + uriPath(scratch.string()) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        rows = readRows(db);
    sqlite3_close(db);
    std::error_code ec;
    fs::remove(scratch, ec);
    return rows;
}

} // namespace engine::detail
