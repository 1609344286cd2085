#pragma once
// The key-value store's writer thread: batches of changes handed over by flush() are written
// in the order they came, each in one transaction on a connection of the writer's own (WAL,
// synchronous=FULL), so the main thread never waits for a disk. Batches that queue up while
// a transaction runs are merged into the next one, which gives the same end state. A batch
// that fails (a full disk) is held and tried again, merged with whatever came after it, on
// the next batch or when asked; its changes are never dropped while the writer lives.
// Where threads are not available the same work runs on the caller, inside flush().
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::detail {

// monostate marks a delete.
using StoreValue = std::variant<std::monostate, std::string, std::int64_t, double>;
using StoreBatch = std::map<std::string, StoreValue, std::less<>>;

// Binds a key (?1) and its value (?2; nothing for a delete) to an upsert or delete statement.
void bindStoreRow(sqlite3_stmt* stmt, const std::string& key, const StoreValue& value);

// What a test asked every write to fail with (empty: nothing); see KeyValueStore.
std::string injectedWriteFailure();

class StorageWriter {
  public:
    struct Result {
        std::uint64_t sequence = 0; // every batch up to this one is settled by this result
        bool ok = false;
        std::string error;
    };
    using Report = std::function<void(const Result&)>;

    // Opens the writer's connection to `file` and starts its thread. `report` is called on the
    // writer thread after every transaction. Null with the reason in *error.
    static std::unique_ptr<StorageWriter> start(const std::filesystem::path& file, Report report,
                                                std::string* error);
    // Writes what is queued (one more try for a held batch), then stops.
    ~StorageWriter();

    // Queues a batch; returns its sequence number (1, 2, ...).
    std::uint64_t submit(StoreBatch batch, bool deleteAll);
    // Tries a held batch again.
    void retryWrites();
    // Waits until nothing is queued or being written, at most `seconds`. True when everything
    // submitted is committed; false (with the last error) when a batch is held or time ran out.
    bool wait(double seconds, std::string* error);

  private:
    struct Work {
        StoreBatch batch;
        bool deleteAll = false;
        std::uint64_t sequence = 0;
    };

    StorageWriter() = default;
    void run();
    // Without threads (Threads::available): the queue written on the caller, in order.
    void writeHere();
    // Takes the held or next batch with those queued behind it and writes it; `lock` is
    // released while the transaction runs. False when it failed (the batch is then held).
    bool writeNext(std::unique_lock<std::mutex>& lock);
    bool write(const Work& work, std::string* error);
    static void merge(Work& into, Work&& later);

    sqlite3* _db = nullptr;
    std::filesystem::path _file;
    Report _report;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _settled;
    std::deque<Work> _queue;
    std::optional<Work> _held;
    std::string _lastError;
    std::uint64_t _submitted = 0;
    bool _busy = false;
    bool _retry = false;
    bool _stop = false;
    std::thread _thread;
};

} // namespace engine::detail
