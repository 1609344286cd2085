/*
 * Saves batches of store changes over an SQLite connection of its own, on its own thread where
 * threads exist and otherwise on the caller's through writeHere(). submit() queues a batch under a
 * rising sequence number, and writeNext() merges all that is queued into one transaction. A batch
 * that fails is held and later ones are merged into it, so changes are never applied out of order.
 * The mutex guards the queue and the flags, and is released while the SQL runs.
 */
#include "storage/StorageWriter.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/platform/Threads.h"

namespace engine::detail {

// Nothing is copied, so key and value have to stay alive until the statement has been stepped and
// its bindings cleared. A value without content binds only the key, which is all that the DELETE
// statement takes.
void bindStoreRow(sqlite3_stmt* stmt, const std::string& key, const StoreValue& value) {
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 2, text->data(), int(text->size()), SQLITE_STATIC);
    else if (auto* integer = std::get_if<std::int64_t>(&value))
        sqlite3_bind_int64(stmt, 2, *integer);
    else if (auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(stmt, 2, *real);
}

namespace {

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

} // namespace

std::unique_ptr<StorageWriter> StorageWriter::start(const std::filesystem::path& file, Report report,
                                                    std::string* error) {
    std::unique_ptr<StorageWriter> writer(new StorageWriter());
    writer->_file = file;
    writer->_report = std::move(report);
    // NOMUTEX turns off SQLite's own locking: the connection is used by one thread at a time, and
    // the destructor joins before closing it. Without the CREATE flag a missing file is an error,
    // as the table is expected to be there.
    int rc = sqlite3_open_v2(file.string().c_str(), &writer->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    bool ok = rc == SQLITE_OK && exec(writer->_db, "PRAGMA synchronous=FULL");
    if (!ok) {
        if (error) *error = writer->_db ? sqlite3_errmsg(writer->_db) : sqlite3_errstr(rc);
        sqlite3_close(writer->_db);
        writer->_db = nullptr;
        return nullptr;
    }
    sqlite3_extended_result_codes(writer->_db, 1);
    sqlite3_busy_timeout(writer->_db, 2000);
    if (Threads::available()) writer->_thread = std::thread([w = writer.get()] { w->run(); });
    return writer;
}

StorageWriter::~StorageWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
        // Lets a held batch have one last try before the thread ends.
        _retry = true;
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
    else
        writeHere();
    sqlite3_close(_db);
}

std::uint64_t StorageWriter::submit(StoreBatch batch, bool deleteAll) {
    std::uint64_t sequence;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Numbered and queued under the same lock, so the order of the numbers is the order in the
        // queue.
        sequence = ++_submitted;
        _queue.push_back(Work{std::move(batch), deleteAll, sequence});
    }
    _wake.notify_one();
    if (!_thread.joinable()) writeHere();
    return sequence;
}

void StorageWriter::retryWrites() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _retry = true;
    }
    _wake.notify_one();
    if (!_thread.joinable()) writeHere();
}

bool StorageWriter::wait(double seconds, std::string* error) {
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    if (!_thread.joinable()) writeHere();
    std::unique_lock<std::mutex> lock(_mutex);
    // Settled: nothing queued or running, and a held batch is not about to be tried again.
    bool settled = _settled.wait_until(lock, until, [this] { return _queue.empty() && !_busy && (!_held || !_retry); });
    if (settled && !_held) return true;
    // False has two meanings: the work settled with a batch still held, which gives that batch's
    // error, or the time ran out first.
    if (error) *error = settled ? _lastError : "the storage is still writing";
    return false;
}

// Folds a newer batch into an older one, the newer winning: {a=1, b=2} with {b=3} gives {a=1,
// b=3}. If the newer one starts with a delete-all and sets c=4, only {c=4} remains and the
// delete-all carries over. Taking the later sequence lets one report stand for both batches.
void StorageWriter::merge(Work& into, Work&& later) {
    if (later.deleteAll) {
        into.batch.clear();
        into.deleteAll = true;
    }
    for (auto& [key, value] : later.batch)
        into.batch.insert_or_assign(key, std::move(value));
    into.sequence = later.sequence;
}

void StorageWriter::run() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        // A held batch alone does not wake the thread, or it would fail over and over; it waits
        // for a retry or for new work to be merged into it.
        _wake.wait(lock, [this] { return !_queue.empty() || (_held && _retry) || (_stop && !_held); });
        if (_queue.empty() && !(_held && _retry)) return; // stopping with nothing to write
        bool ok = writeNext(lock);
        // The last try at stopping has been made.
        if (_stop && !ok && _queue.empty()) return;
    }
}

void StorageWriter::writeHere() {
    std::unique_lock<std::mutex> lock(_mutex);
    // A failed batch is held with everything merged into it, and waits for a retry.
    while (!_queue.empty() || (_held && _retry))
        writeNext(lock);
}

bool StorageWriter::writeNext(std::unique_lock<std::mutex>& lock) {
    // Needs a held batch or a non-empty queue, and the lock taken. The held batch goes first
    // because it is older than anything queued.
    Work work = _held ? std::move(*_held) : std::move(_queue.front());
    if (_held)
        _held.reset();
    else
        _queue.pop_front();
    while (!_queue.empty()) {
        merge(work, std::move(_queue.front()));
        _queue.pop_front();
    }
    // Cleared before the write starts, so a retry asked for during the write still counts
    // afterwards.
    _retry = false;
    _busy = true;
    lock.unlock();
    std::string error;
    bool ok = write(work, &error);
    Result result{work.sequence, ok, error};
    // Called without the lock, so it does not hold up submit(), and before _busy is cleared, so
    // wait() cannot return until the result has been reported.
    if (_report) _report(result);
    lock.lock();
    _busy = false;
    if (ok) {
        _lastError.clear();
    } else {
        _lastError = error;
        _held = std::move(work);
    }
    _settled.notify_all();
    return ok;
}

bool StorageWriter::write(const Work& work, std::string* error) {
    if (std::string injected = injectedWriteFailure(); !injected.empty()) {
        *error = "Storage: could not save to \"" + _file.string() + "\": " + injected;
        return false;
    }
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    // The chain stops at the first failure, leaving later pointers null, which finalizing accepts.
    // The transaction opens last, once both statements are known to be good.
    bool ok = sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &upsert,
                                 nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(_db, "DELETE FROM kv WHERE key = ?1", -1, &remove, nullptr) == SQLITE_OK &&
              exec(_db, "BEGIN IMMEDIATE");
    // The wipe comes first, because the batch holds only what was set after it.
    if (ok && work.deleteAll) ok = exec(_db, "DELETE FROM kv");
    for (auto it = work.batch.begin(); ok && it != work.batch.end(); ++it) {
        const std::string& key = it->first;
        const StoreValue& value = it->second;
        sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? remove : upsert;
        bindStoreRow(stmt, key, value);
        ok = stepOnce(stmt);
    }
    if (ok) ok = exec(_db, "COMMIT");
    // The message is read before the rollback overwrites it. Rolling back leaves the file as it
    // was, so the whole batch can be tried again later.
    if (!ok) {
        *error = "Storage: could not save to \"" + _file.string() + "\": " + sqlite3_errmsg(_db);
        exec(_db, "ROLLBACK");
    }
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    return ok;
}

} // namespace engine::detail
