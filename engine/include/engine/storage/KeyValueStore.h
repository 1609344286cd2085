#pragma once
// Persistent key-value storage: one SQLite file, "<dataDir>/storage.sqlite3".
//
// - Sets and deletes are kept in memory until flush(), which writes them all in one
//   transaction; reads see the pending changes. close() and the destructor flush.
// - A flushed transaction survives the process being killed (WAL journal, synchronous=FULL).
// - Each key holds a text, an integer or a float; reading it as another kind gives nothing (or
//   the fallback), like a key that does not exist.
// - A file that is not a healthy database is moved aside to "<file>.broken-<UTC time>" (never
//   deleted), logged with both paths, and a fresh store takes its place, holding whatever rows
//   could still be read from it. Damage SQLite would make worse on opening (a WAL beside an
//   empty or missing database, a database cut short) is found first and copied aside as found.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
namespace detail {
class StorageWriter;
} // namespace detail

class KeyValueStore {
  public:
    static constexpr const char* FileName = "storage.sqlite3";

    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Creates the folder when needed. On failure returns false, logs an error and, when `error`
    // is given, puts the same text there: what is wrong and where.
    bool open(const std::filesystem::path& dataDir, std::string* error = nullptr);
    // Flushes, then closes. Safe to call when not open.
    void close();
    bool isOpen() const { return _db != nullptr; }
    const std::filesystem::path& filePath() const { return _file; }
    // Where the last open() put a broken file aside; empty when it found none.
    const std::filesystem::path& brokenFileKeptAt() const { return _brokenKeptAt; }
    // The keys the last open() read back from a broken file into the fresh store.
    const std::vector<std::string>& salvagedKeys() const { return _salvagedKeys; }

    void setString(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);

    std::optional<std::string> getString(std::string_view key) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;

    bool hasKey(std::string_view key) const;
    // Every key that starts with `prefix`, pending ones included, in key order.
    std::vector<std::string> keysWithPrefix(std::string_view prefix) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes every pending change in one transaction. On failure nothing of it is written, the
    // changes stay pending for a later try, and the error is logged (and put in `error`).
    bool flush(std::string* error = nullptr);
    bool hasPendingChanges() const { return _deleteAllPending || !_pending.empty(); }

    // From here on flush() hands the changes to a writer thread of the store's own and returns
    // at once: the main thread never waits for the disk. Transactions keep their order and
    // durability; reads see every change handed over, written yet or not. `listener` hears of
    // each transaction's outcome on the main thread, through the engine's queue. A batch that
    // fails stays with the writer and is tried again with the next flush or retryWrites().
    bool setWriteBehind(std::function<void(bool ok, const std::string& error)> listener,
                        std::string* error = nullptr);
    bool writesBehind() const { return _writer != nullptr; }
    // Flushes and waits until the writer has committed everything, at most `seconds`, trying
    // a failed batch again when `retry`. True when every change is on disk.
    bool sync(double seconds, std::string* error = nullptr, bool retry = true);
    void retryWrites();

    // Makes every flush of every store fail with this reason, as a full disk would; empty
    // gives writes back. For tests of what the game does when its storage refuses a save.
    static void failWritesForTests(std::string reason);

  private:
    // monostate marks a pending delete.
    using Value = std::variant<std::monostate, std::string, std::int64_t, double>;

    Value read(std::string_view key) const;
    bool openFile(std::string* error, std::string* brokenReason);
    bool moveBrokenAside(const std::string& reason, std::string* error);
    bool keepDamagedAside(const std::string& reason, std::string* error);
    void salvageFrom(const std::filesystem::path& aside);
    bool prepareStatements(std::string* error);
    void closeHandle();
    bool writePending(std::string* error);

    void onWritten(std::uint64_t sequence, bool ok, const std::string& error);

    sqlite3* _db = nullptr;
    std::unique_ptr<detail::StorageWriter> _writer;
    std::function<void(bool, const std::string&)> _writeListener;
    // Changes handed to the writer and not yet known to be committed, with their batch.
    std::map<std::string, std::pair<Value, std::uint64_t>, std::less<>> _inFlight;
    std::uint64_t _inFlightDeleteAll = 0; // the batch of a delete-all not yet committed
    std::shared_ptr<int> _alive;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    std::filesystem::path _file;
    std::filesystem::path _brokenKeptAt;
    std::vector<std::string> _salvagedKeys;
    std::map<std::string, Value, std::less<>> _pending;
    bool _deleteAllPending = false;
};

} // namespace engine
