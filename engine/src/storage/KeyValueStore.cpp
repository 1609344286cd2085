/*
 * Keeps text, integer and float values by key in one SQLite table, gathering changes in memory
 * until flush() saves them in a transaction. Reads go through layers, newest first: _pending, then
 * _inFlight (handed to the writer, not yet confirmed), then the database; a delete-all hides the
 * layers beneath it. open() looks for damage before SQLite touches the file, keeps a broken file
 * aside, starts a fresh store and puts back the rows that can be salvaged. After setWriteBehind()
 * a StorageWriter does the saving and its results return through the main-thread queue.
 */
#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/time/Engine.h"
#include "storage/StorageWriter.h"
#include "storage/StoreSalvage.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool fail(std::string* error, const std::string& message) {
    Log::error(message);
    if (error) *error = message;
    return false;
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

bool isCorruption(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff gives 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    char text[32] = {};
    // One thread only, so gmtime's shared buffer is safe here.
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", std::gmtime(&now));
    return text;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Two broken files within one second must not overwrite each other.
fs::path freeAsideName(const fs::path& file) {
    fs::path base = withSuffix(file, ".broken-" + utcStamp());
    fs::path candidate = base;
    std::error_code ec;
    // The first name has no number; if it is taken, "-2" is added to it, then "-3", until a name
    // is free.
    for (int n = 2; fs::exists(candidate, ec); ++n)
        candidate = withSuffix(base, "-" + std::to_string(n));
    return candidate;
}

bool checkWritable(const fs::path& dir, std::string* error) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
        return fail(error, "Storage: the data folder " + quoted(dir) + " is not a folder");
    fs::create_directories(dir, ec);
    if (ec) return fail(error, "Storage: cannot create the data folder " + quoted(dir) + ": " + ec.message());
    // Creating a real file also finds what permission bits do not show, such as a read-only file
    // system.
    fs::path probe = dir / ".storage-write-test";
    std::FILE* f = std::fopen(probe.string().c_str(), "wb");
    if (!f)
        return fail(error,
                    "Storage: the data folder " + quoted(dir) + " is not writable: " + std::strerror(errno));
    std::fclose(f);
    fs::remove(probe, ec);
    return true;
}

// Runs a statement without parameters and gives its first text column, if any.
int runPragma(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        // Only the first row is fetched, and having one counts as success just as having none
        // does.
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW && firstValue) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    // Asks the connection for the extended code, which tells more than the plain one;
    // isCorruption() reduces it again.
    return rc == SQLITE_OK ? rc : sqlite3_extended_errcode(db);
}

// A missing table is fine (a new store); one that cannot serve our statements is not.
bool hasOurLayout(sqlite3* db, std::string* problem) {
    std::string found;
    int rc = runPragma(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'kv'", &found);
    if (rc != SQLITE_OK || found.empty()) return true;
    sqlite3_stmt* stmt = nullptr;
    // Preparing is enough to make SQLite check that the table and both columns exist, so the
    // statement is never stepped.
    bool ok = sqlite3_prepare_v2(db, "SELECT key, value FROM kv LIMIT 0", -1, &stmt, nullptr) == SQLITE_OK;
    if (!ok) *problem = "it holds a table kv of another layout (" + std::string(sqlite3_errmsg(db)) + ")";
    sqlite3_finalize(stmt);
    return ok;
}

// The report can list every damaged page under a heading; its first finding says enough for the log.
std::string firstFinding(const std::string& report) {
    std::size_t begin = 0;
    // A report such as "*** in database main ***", a line break and then "Page 5: ..." starts with
    // the heading, so begin moves just past the first line break.
    if (report.rfind("***", 0) == 0 && report.find('\n') != std::string::npos) begin = report.find('\n') + 1;
    // Without another line break find() gives npos, and min() then picks the limit of 200
    // characters; substr() stops at the end of a shorter text.
    std::size_t end = std::min(report.find('\n', begin), begin + 200);
    return report.substr(begin, end - begin);
}

// Checks run before anything writes to the file, so that a broken one is kept exactly as found.
int checkHealth(sqlite3* db, std::string* problem) {
    std::string check;
    int rc = runPragma(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        *problem = sqlite3_errmsg(db);
        return rc;
    }
    // A healthy file gives the single row "ok". Anything else is turned into SQLITE_CORRUPT, as is
    // a foreign layout below, so that openFile() reports the file as broken and open() moves it
    // aside.
    if (check != "ok") {
        *problem = "quick_check says: " + firstFinding(check);
        return SQLITE_CORRUPT;
    }
    return hasOurLayout(db, problem) ? SQLITE_OK : SQLITE_CORRUPT;
}

int configure(sqlite3* db) {
    std::string mode;
    int rc = runPragma(db, "PRAGMA journal_mode=WAL", &mode);
    // Some file systems (a browser's) cannot share memory for the WAL; the rollback journal is just
    // as safe, only slower.
    if (rc == SQLITE_OK && mode != "wal") Log::warning("Storage: journal mode is " + mode + ", not WAL");
    // In WAL mode FULL syncs the log at each commit, so a saved change survives a power cut;
    // NORMAL could lose the latest ones.
    if (rc == SQLITE_OK) rc = runPragma(db, "PRAGMA synchronous=FULL", nullptr);
    if (rc == SQLITE_OK)
        rc = runPragma(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value BLOB)",
                       nullptr);
    return rc;
}

} // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
}

bool KeyValueStore::open(const fs::path& dataDir, std::string* error) {
    // Opening again first saves and closes the store that was open.
    close();
    _brokenKeptAt.clear();
    _salvagedKeys.clear();
    if (!checkWritable(dataDir, error)) return false;
    _file = dataDir / FileName;
    // Found from the bytes, before SQLite could drop a WAL it cannot pair with the database.
    if (auto damage = detail::findDamage(_file); damage && !keepDamagedAside(*damage, error)) return false;
    std::string broken;
    if (!openFile(error, &broken)) {
        // Only a file found broken is moved aside. The second try starts from no file at all, so
        // if that is called broken too, open() gives up instead of looping.
        if (broken.empty() || !moveBrokenAside(broken, error)) return false;
        broken.clear();
        if (!openFile(error, &broken)) {
            if (!broken.empty())
                fail(error, "Storage: a fresh store at " + quoted(_file) + " is unusable: " + broken);
            return false;
        }
    }
    // Salvaging saves through flush(), so it has to wait until the fresh store is open.
    if (!_brokenKeptAt.empty()) salvageFrom(_brokenKeptAt);
    return true;
}

// Copies, so the damaged files stay exactly as found; then the originals make way for a fresh store.
bool KeyValueStore::keepDamagedAside(const std::string& reason, std::string* error) {
    fs::path aside = freeAsideName(_file);
    std::string why;
    if (!detail::copyAside(_file, aside, &why))
        return fail(error, "Storage: " + quoted(_file) + " is damaged (" + reason + ") and " + why);
    std::error_code ec;
    // Reached only once the copy is complete. Removing a file that does not exist is no error, so
    // a missing -wal or -shm is passed over.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(withSuffix(_file, suffix), ec);
        if (ec)
            return fail(error, "Storage: cannot clear the damaged " + quoted(withSuffix(_file, suffix)) +
                                   " (kept as " + quoted(aside) + "): " + ec.message());
    }
    Log::error("Storage: " + quoted(_file) + " is damaged (" + reason + "); kept it as " + quoted(aside) +
               " and started a fresh store");
    _brokenKeptAt = aside;
    return true;
}

void KeyValueStore::salvageFrom(const fs::path& aside) {
    std::vector<detail::SalvagedRow> rows = detail::salvageRows(aside);
    if (rows.empty()) {
        Log::error("Storage: nothing could be salvaged from " + quoted(aside));
        return;
    }
    // The rows go in as ordinary pending changes, so one flush saves them together in a single
    // transaction.
    for (detail::SalvagedRow& row : rows) {
        if (auto* text = std::get_if<std::string>(&row.value))
            _pending.insert_or_assign(row.key, Value(std::move(*text)));
        else if (auto* integer = std::get_if<std::int64_t>(&row.value))
            _pending.insert_or_assign(row.key, Value(*integer));
        else if (auto* real = std::get_if<double>(&row.value))
            _pending.insert_or_assign(row.key, Value(*real));
        _salvagedKeys.push_back(row.key);
    }
    std::string error;
    // After a failed save the rows stay in _pending: they can be read already, and the next flush
    // tries them again.
    if (!flush(&error)) return;
    Log::error("Storage: salvaged " + std::to_string(rows.size()) + " entries from " + quoted(aside) + " into " +
               quoted(_file));
}

// Leaves `brokenReason` empty when the failure is not the file's fault (a lock, a full disk).
bool KeyValueStore::openFile(std::string* error, std::string* brokenReason) {
    int rc =
        sqlite3_open_v2(_file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and the handle holds the better
        // message. It is null only when there was no memory for one.
        std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
        closeHandle();
        return fail(error, "Storage: cannot open " + quoted(_file) + ": " + message);
    }
    sqlite3_extended_result_codes(_db, 1);
    // Another connection's lock is waited for up to 2000 ms before a statement fails as busy; the
    // write-behind connection to this same file is one such.
    sqlite3_busy_timeout(_db, 2000);

    std::string problem;
    rc = checkHealth(_db, &problem);
    if (rc == SQLITE_OK) {
        rc = configure(_db);
        if (rc != SQLITE_OK) problem = sqlite3_errmsg(_db);
    }
    // Reported as a plain SQLITE_ERROR, which isCorruption() does not accept, so a failure here
    // never gets the file moved aside.
    if (rc == SQLITE_OK && !prepareStatements(&problem)) rc = SQLITE_ERROR;
    if (rc == SQLITE_OK) return true;
    // Closed before returning, because the caller may rename the file next. The message was copied
    // into `problem` earlier, since SQLite's own text goes away with the handle.
    closeHandle();
    if (isCorruption(rc)) {
        *brokenReason = problem;
        return false;
    }
    return fail(error, "Storage: cannot use " + quoted(_file) + ": " + problem);
}

bool KeyValueStore::prepareStatements(std::string* error) {
    struct Entry {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    // These statements live as long as the connection and are reused for each read and save. If
    // one fails to prepare, closeHandle() finalizes those before it and finds null in the others.
    const Entry entries[] = {
        {&_select, "SELECT value FROM kv WHERE key = ?1"},
        {&_upsert, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)"},
        {&_delete, "DELETE FROM kv WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM kv"},
    };
    for (const Entry& e : entries) {
        if (sqlite3_prepare_v3(_db, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr) != SQLITE_OK) {
            *error = sqlite3_errmsg(_db);
            return false;
        }
    }
    return true;
}

bool KeyValueStore::moveBrokenAside(const std::string& reason, std::string* error) {
    fs::path aside = freeAsideName(_file);
    std::error_code ec;
    // A rename keeps the broken content untouched and frees the name for the fresh store in one
    // step. It stays in the same folder, so no copying is involved.
    fs::rename(_file, aside, ec);
    if (ec)
        return fail(error, "Storage: " + quoted(_file) + " is broken (" + reason +
                               ") and could not be moved to " + quoted(aside) + ": " + ec.message());
    // The journal files belong to the broken file: left here, SQLite would replay them into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = withSuffix(_file, suffix);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(aside, suffix), ec);
        if (ec)
            return fail(error, "Storage: could not move " + quoted(from) + " beside the broken file " +
                                   quoted(aside) + ": " + ec.message());
    }
    Log::error("Storage: " + quoted(_file) + " is not a usable database (" + reason + "); kept it as " +
               quoted(aside) + " and started a fresh store");
    _brokenKeptAt = aside;
    return true;
}

void KeyValueStore::close() {
    // Nothing is done when the store is not open, so open() and the destructor can call this at
    // any time.
    if (!_db) return;
    if (_writer) {
        std::string error;
        // 1e9 seconds is over thirty years: in practice this waits until the writer has either
        // saved everything or failed.
        if (!sync(1e9, &error)) Log::error("Storage: changes were lost on closing: " + error);
        // The writer's destructor gives a held batch one last try and joins its thread, so no
        // write is running afterwards. Dropping _alive then silences the results that are still
        // posted.
        _writer.reset();
        _alive.reset();
        _inFlight.clear();
        _inFlightDeleteAll = 0;
    } else {
        flush();
    }
    closeHandle();
}

bool KeyValueStore::setWriteBehind(std::function<void(bool, const std::string&)> listener, std::string* error) {
    if (!_db) return fail(error, "Storage: cannot write behind, the store is not open");
    // Calling this again keeps the running writer and its first listener.
    if (_writer) return true;
    // A fresh token for each writer: results of an earlier one, still posted after a close and a
    // new open, find their token expired and cannot touch the new store's sequences.
    _alive = std::make_shared<int>(0);
    std::weak_ptr<int> alive = _alive;
    std::string why;
    // The callback runs on the writer's thread when there is one, so it reads no member of the
    // store and only posts a copy of the result.
    _writer = detail::StorageWriter::start(
        _file,
        [this, alive](const detail::StorageWriter::Result& r) {
            // Back on the main thread, and only while this store is the one that asked.
            Engine::post([this, alive, r] {
                if (alive.lock()) onWritten(r.sequence, r.ok, r.error);
            });
        },
        &why);
    if (!_writer) return fail(error, "Storage: cannot start the writer for " + quoted(_file) + ": " + why);
    _writeListener = std::move(listener);
    return true;
}

void KeyValueStore::onWritten(std::uint64_t sequence, bool ok, const std::string& error) {
    if (ok) {
        // Each entry carries the number of the last batch that wrote its key. A key saved in
        // batches 3 and 5 holds 5: the report for 3 leaves it, and the report for 5 removes it
        // because the database now has the value. After a failure the entries stay, so reads still
        // give the values that the writer is holding.
        for (auto it = _inFlight.begin(); it != _inFlight.end();)
            it = it->second.second <= sequence ? _inFlight.erase(it) : std::next(it);
        if (_inFlightDeleteAll <= sequence) _inFlightDeleteAll = 0;
    } else {
        Log::error(error);
    }
    if (_writeListener) _writeListener(ok, error);
}

bool KeyValueStore::sync(double seconds, std::string* error, bool retry) {
    // With a writer this only hands the changes over; the wait below is what makes success mean
    // that they are in the database.
    if (!flush(error)) return false;
    if (!_writer) return true;
    if (retry) _writer->retryWrites();
    if (!_writer->wait(seconds, error)) return false;
    // Everything submitted has been written, so there is no need to wait for the posted reports.
    // When those arrive later their sequences are older than any new entry, which they leave
    // alone.
    _inFlight.clear();
    _inFlightDeleteAll = 0;
    return true;
}

void KeyValueStore::retryWrites() {
    if (_writer) _writer->retryWrites();
}

void KeyValueStore::closeHandle() {
    // Statements go first, because sqlite3_close() refuses to close a connection that still has
    // some. Finalizing null does nothing, so a half-prepared set is fine.
    for (sqlite3_stmt** stmt : {&_select, &_upsert, &_delete, &_deleteAll}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    // Nothing reaches the database before flush(); a later change to the same key replaces this
    // one.
    _pending.insert_or_assign(std::string(key), Value(std::string(value)));
}

void KeyValueStore::setInt(std::string_view key, int value) {
    _pending.insert_or_assign(std::string(key), Value(std::int64_t(value)));
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    // A double holds every float exactly, so getFloat() gives back the same number. It is stored
    // as a real, which getInt() does not read.
    _pending.insert_or_assign(std::string(key), Value(double(value)));
}

void KeyValueStore::deleteKey(std::string_view key) {
    // An empty Value marks a deletion. It has to stay in the map to hide the stored row from
    // reads, until flush() turns it into a DELETE.
    _pending.insert_or_assign(std::string(key), Value());
}

void KeyValueStore::deleteAll() {
    // Earlier changes would be wiped anyway. Changes made after this call gather in _pending again
    // and are written after the wipe, so they survive it.
    _pending.clear();
    _deleteAllPending = true;
}

KeyValueStore::Value KeyValueStore::read(std::string_view key) const {
    // An entry may be a deletion mark, whose empty Value is then the answer: the key is gone,
    // whatever lies beneath.
    if (auto it = _pending.find(key); it != _pending.end()) return it->second;
    // Checked after _pending, so that keys set since the delete-all are still found, but before
    // the older layers that it hides. The in-flight delete-all below follows the same order.
    if (_deleteAllPending) return {};
    if (auto it = _inFlight.find(key); it != _inFlight.end()) return it->second.first;
    if (_inFlightDeleteAll || !_select) return {};
    // SQLITE_STATIC makes no copy, so `key` has to outlive the binding; the bindings are cleared
    // before returning.
    sqlite3_bind_text(_select, 1, key.data(), int(key.size()), SQLITE_STATIC);
    Value result;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        switch (sqlite3_column_type(_select, 0)) {
        case SQLITE_INTEGER:
            result = std::int64_t(sqlite3_column_int64(_select, 0));
            break;
        case SQLITE_FLOAT:
            result = sqlite3_column_double(_select, 0);
            break;
        case SQLITE_NULL:
            break;
        default: {
            // Taken by pointer and length, so text with zero bytes inside comes back whole. An
            // empty value may give a null pointer, hence the "".
            const char* bytes = static_cast<const char*>(sqlite3_column_blob(_select, 0));
            result = std::string(bytes ? bytes : "", std::size_t(sqlite3_column_bytes(_select, 0)));
        }
        }
    } else if (rc != SQLITE_DONE) {
        Log::error("Storage: cannot read " + quoted(_file) + ": " + sqlite3_errmsg(_db));
    }
    // Resetting ends the read. A statement left mid-row would hold its read transaction open and
    // keep later reads on an old snapshot.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return result;
}

std::optional<std::string> KeyValueStore::getString(std::string_view key) const {
    Value v = read(key);
    // The stored type has to match: a number is not turned into text but gives nullopt, and the
    // getters for numbers give their fallback for any other type.
    if (auto* text = std::get_if<std::string>(&v)) return std::move(*text);
    return std::nullopt;
}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
    Value v = read(key);
    if (auto* number = std::get_if<std::int64_t>(&v)) return int(*number);
    return fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    Value v = read(key);
    if (auto* number = std::get_if<double>(&v)) return float(*number);
    return fallback;
}

bool KeyValueStore::hasKey(std::string_view key) const {
    // Goes through read(), so unsaved sets and deletions count, and a row holding NULL counts as
    // absent.
    return !std::holds_alternative<std::monostate>(read(key));
}

std::vector<std::string> KeyValueStore::keysWithPrefix(std::string_view prefix) const {
    // A set drops keys that appear in more than one layer and returns them sorted.
    std::set<std::string> keys;
    // Builds the list from the oldest layer up, so that newer ones can add or erase. Stored rows
    // are skipped when a delete-all covers them.
    if (_db && !_deleteAllPending && !_inFlightDeleteAll) {
        sqlite3_stmt* stmt = nullptr;
        // substr rather than LIKE: the prefix is data, and LIKE would read its % and _.
        if (sqlite3_prepare_v2(_db, "SELECT key FROM kv WHERE substr(key, 1, length(?1)) = ?1", -1, &stmt,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, prefix.data(), int(prefix.size()), SQLITE_STATIC);
            while (sqlite3_step(stmt) == SQLITE_ROW)
                if (const unsigned char* key = sqlite3_column_text(stmt, 0))
                    keys.insert(reinterpret_cast<const char*>(key));
        }
        sqlite3_finalize(stmt);
    }
    for (const auto& [key, entry] : _inFlight) {
        // A key shorter than the prefix compares unequal and is skipped; an empty prefix matches
        // every key.
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        if (std::holds_alternative<std::monostate>(entry.first))
            keys.erase(key);
        else
            keys.insert(key);
    }
    // A pending delete-all wipes what the database and _inFlight gave, but not the pending entries
    // added below, which are newer.
    if (_deleteAllPending) keys.clear();
    for (const auto& [key, value] : _pending) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        if (std::holds_alternative<std::monostate>(value))
            keys.erase(key);
        else
            keys.insert(key);
    }
    return {keys.begin(), keys.end()};
}

bool KeyValueStore::flush(std::string* error) {
    if (!hasPendingChanges()) return true;
    if (!_db) return fail(error, "Storage: cannot save, the store is not open");
    if (_writer) {
        // Passed as a copy, because the values are moved into _inFlight just below. With a writer,
        // true means handed over and not yet saved; the outcome comes through onWritten() or
        // sync().
        std::uint64_t sequence = _writer->submit(_pending, _deleteAllPending);
        if (_deleteAllPending) {
            // Older in-flight values are overruled by this delete-all and would wrongly show up in
            // reads if they stayed.
            _inFlight.clear();
            _inFlightDeleteAll = sequence;
        }
        for (auto& [key, value] : _pending)
            _inFlight.insert_or_assign(key, std::make_pair(std::move(value), sequence));
        _pending.clear();
        _deleteAllPending = false;
        return true;
    }
    // On failure the pending changes are kept, so reads still see them and a later flush can save
    // them.
    if (!writePending(error)) return false;
    _pending.clear();
    _deleteAllPending = false;
    return true;
}

namespace {
// The writer's thread reads the reason while the main thread may be setting it.
std::mutex g_injectedMutex;
std::string g_injectedFailure;
} // namespace

std::string detail::injectedWriteFailure() {
    std::lock_guard<std::mutex> lock(g_injectedMutex);
    return g_injectedFailure;
}

void KeyValueStore::failWritesForTests(std::string reason) {
    std::lock_guard<std::mutex> lock(g_injectedMutex);
    g_injectedFailure = std::move(reason);
}

bool KeyValueStore::writePending(std::string* error) {
    if (std::string injected = detail::injectedWriteFailure(); !injected.empty())
        return fail(error, "Storage: could not save to " + quoted(_file) + ": " + injected);
    // Resets even after a failed step, since the statements are shared by all saves and need to be
    // ready for the next one.
    auto stepped = [](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    // IMMEDIATE takes the write lock at the start, so another writer is met here, under the busy
    // timeout, and not halfway through the batch.
    bool ok = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Has to come before the entries, which were all set after the delete-all; the other order
    // would wipe them.
    if (ok && _deleteAllPending) ok = stepped(_deleteAll);
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
        const std::string& key = it->first;
        const Value& value = it->second;
        sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? _delete : _upsert;
        detail::bindStoreRow(stmt, key, value);
        ok = stepped(stmt);
    }
    if (ok) ok = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    // Copied before the rollback, which would replace it with its own outcome. If BEGIN itself
    // failed there is nothing to roll back, and that error is ignored.
    std::string message = sqlite3_errmsg(_db);
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return fail(error, "Storage: could not save to " + quoted(_file) + ": " + message);
}

} // namespace engine
