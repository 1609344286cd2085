/*
 * Exercises the key-value store against real SQLite files in a temporary folder and checks what is
 * left after a flush, a close, damage, a foreign lock or a killed process. The usual path is open,
 * set, flush, close, open again and read, so that the final reads come from disk and not from
 * pending changes. The damage tests alter the files while no store has them open, then look at
 * both the copy kept aside and the store that takes over. The write-behind test also runs an
 * engine frame before it looks at the reported outcomes. Thread availability and forced write
 * failures are static switches that outlive a store, so they are put back for later tests.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/Threads.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep parallel runs and other tests out of this folder.
        // Nothing creates it here: opening a store or writeFile does. An earlier run that crashed
        // before TearDown may have left the same name behind, hence the removal below.
        _dir =
            fs::temp_directory_path() / ("arcanepaws-kv-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path file() const { return _dir / KeyValueStore::FileName; }
    // A fixture member rather than a free function because it needs _dir; the test that calls it
    // runs it once with threads and once without.
    void writeBehindKeepsOrderAndHoldsARefusedBatch(bool threads);

    // An ofstream does not create missing folders and its failure would go unnoticed here, so the
    // parents come first. An existing file is replaced, and the temporary stream is closed by the
    // end of the statement, so the bytes can be read back at once.
    static void writeFile(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string, the same as an empty file; sameFile below tells the
    // two apart.
    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    fs::path _dir;
};

TEST_F(KeyValueStoreTest, ValuesSurviveFlushAndReopenAndPendingWritesAreVisible) {
    {
        // This store is destroyed at the end of the block, so the second one can get its values
        // only from the file.
        KeyValueStore store;
        std::string error;
        ASSERT_TRUE(store.open(_dir / "nested" / "data", &error)) << error; // folders are created
        store.setString("DATA", "{\"coin\":200}");
        store.setInt("level", 7);
        store.setFloat("volume", 0.15f);
        // The explicit length keeps all three bytes; built from the pointer alone, the string
        // would end at the zero byte and hold just "a".
        store.setString("binary", std::string("a\0b", 3));
        EXPECT_EQ(store.getString("DATA"), "{\"coin\":200}");
        EXPECT_TRUE(store.hasPendingChanges());
        ASSERT_TRUE(store.flush(&error)) << error;
        EXPECT_FALSE(store.hasPendingChanges());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.open(_dir / "nested" / "data"));
    EXPECT_EQ(store.getString("DATA"), "{\"coin\":200}");
    EXPECT_EQ(store.getInt("level"), 7);
    EXPECT_EQ(store.getFloat("volume"), 0.15f);
    EXPECT_EQ(store.getString("binary"), std::string("a\0b", 3));
    // Each key keeps its kind; another kind reads as missing.
    EXPECT_EQ(store.getString("level"), std::nullopt);
    // The fallback must come back as given, which shows that the text is neither parsed as a
    // number nor read as 0.
    EXPECT_EQ(store.getInt("DATA", -1), -1);
    EXPECT_EQ(store.getFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(store.hasKey("level"));
    EXPECT_FALSE(store.hasKey("missing"));
}

TEST_F(KeyValueStoreTest, DeletesArePendingUntilFlushAndDeleteAllKeepsLaterSets) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(_dir));
    store.setString("a", "1");
    store.setString("b", "2");
    store.setString("c", "3");
    ASSERT_TRUE(store.flush());
    // The row is already in the file, so hasKey has to let the pending delete hide what is stored.
    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    store.close(); // closing flushes
    ASSERT_TRUE(store.open(_dir));
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getString("b"), "2");

    // The clear and the later set go out in one flush, so their order counts: if the clear were
    // applied last, "d" would be lost along with "b" and "c".
    store.deleteAll();
    store.setString("d", "4");
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_EQ(store.getString("d"), "4");
    ASSERT_TRUE(store.flush());
    store.close();
    ASSERT_TRUE(store.open(_dir));
    EXPECT_FALSE(store.hasKey("b"));
    EXPECT_FALSE(store.hasKey("c"));
    EXPECT_EQ(store.getString("d"), "4");
}

TEST_F(KeyValueStoreTest, KeysAndValuesAreDataNeverSql) {
    // Pasted into a statement, the quote and bracket would end the literal and the rest would run
    // as SQL. Reading "other" back shows that the table still stands.
    const std::string nasty = "x'); DROP TABLE kv; --";
    KeyValueStore store;
    ASSERT_TRUE(store.open(_dir));
    store.setString(nasty, nasty);
    store.setString("other", "kept");
    ASSERT_TRUE(store.flush());
    store.close();
    ASSERT_TRUE(store.open(_dir));
    EXPECT_EQ(store.getString(nasty), nasty);
    EXPECT_EQ(store.getString("other"), "kept");
}

TEST_F(KeyValueStoreTest, UnusableDataFolderSaysWhatAndWhere) {
    writeFile(_dir / "plain-file", "not a folder");
    struct Case {
        fs::path dataDir;
        std::string says;
    };
    // In the first case the path itself is a file; in the second a file stands where a parent
    // folder is needed, so creating the folder fails. The two must give different messages.
    const Case cases[] = {
        {_dir / "plain-file", "is not a folder"},
        {_dir / "plain-file" / "data", "cannot create the data folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataDir.string());
        LogCapture log;
        KeyValueStore store;
        std::string error;
        EXPECT_FALSE(store.open(c.dataDir, &error));
        EXPECT_FALSE(store.isOpen());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.dataDir.string()), std::string::npos) << error;
        EXPECT_TRUE(log.contains(LogSeverity::Error, c.says));
        // Setting a value on a store that failed to open must not crash; the loss is reported by
        // the flush that follows.
        store.setString("DATA", "{}");
        EXPECT_FALSE(store.flush(&error)); // a failed open never reports a save as done
        EXPECT_NE(error.find("not open"), std::string::npos) << error;
    }
}

// A real store with enough rows to span many pages, for damaging afterwards.
void makeStore(const fs::path& dir) {
    KeyValueStore store;
    // ASSERT returns only from this helper, which therefore has to be void; the calling test
    // carries on after a failure here.
    ASSERT_TRUE(store.open(dir));
    // The values alone come to 400 * 200 = 80,000 bytes, about twenty pages of 4096 bytes.
    for (int i = 0; i < 400; ++i)
        store.setString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    ASSERT_TRUE(store.flush());
}

TEST_F(KeyValueStoreTest, BrokenFileIsKeptAsideAndAFreshStoreTakesOver) {
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so the folder and the file
        // are passed in as arguments.
        void (*damage)(const fs::path& dir, const fs::path& file);
    };
    const Case cases[] = {
        {"text file",
         [](const fs::path&, const fs::path& file) {
             writeFile(file, "this is not a database at all, just text");
         }},
        {"scrambled pages",
         [](const fs::path& dir, const fs::path& file) {
             makeStore(dir);
             std::string bytes = readFile(file);
             // Starts at offset 4196 and leaves the first 4096 bytes whole. With pages of that
             // size the file header and the schema stay readable, so the file still looks like a
             // database and the damage shows up only in later pages.
             for (std::size_t i = 4096 + 100; i < bytes.size(); i += 7)
                 bytes[i] = char(0xA5);
             writeFile(file, bytes);
         }},
        {"foreign table layout",
         [](const fs::path&, const fs::path& file) {
             // SQLite creates a missing file but not a missing folder, and the loop has just
             // removed this one.
             fs::create_directories(file.parent_path());
             sqlite3* db = nullptr;
             sqlite3_open(file.string().c_str(), &db);
             // The file is a valid database, so only a check of the columns of kv can find out
             // that it is unusable.
             sqlite3_exec(db, "CREATE TABLE kv (something_else INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        c.damage(_dir, file());
        // Has to be read before the open, which puts a fresh store at this path.
        const std::string original = readFile(file());

        LogCapture log;
        KeyValueStore store;
        std::string error;
        ASSERT_TRUE(store.open(_dir, &error)) << error;
        fs::path aside = store.brokenFileKeptAt();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), _dir);
        // rfind with position 0 tests for a prefix; whatever follows it in the name is left open.
        EXPECT_EQ(aside.filename().string().rfind("storage.sqlite3.broken-", 0), 0u) << aside;
        EXPECT_TRUE(readFile(aside) == original); // kept byte for byte
        EXPECT_TRUE(log.contains(LogSeverity::Error, file().string()));
        EXPECT_TRUE(log.contains(LogSeverity::Error, aside.string()));

        // Only the scrambled case ever wrote key1; there it must not turn up in the fresh store.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setString("DATA", "fresh");
        ASSERT_TRUE(store.flush(&error)) << error;
        store.close();
        ASSERT_TRUE(store.open(_dir));
        // The path describes the latest open, so a healthy reopen has to clear it.
        EXPECT_TRUE(store.brokenFileKeptAt().empty());
        EXPECT_EQ(store.getString("DATA"), "fresh");
    }
}

TEST_F(KeyValueStoreTest, TwoBrokenFilesInOneSecondAreBothKept) {
    // The second round overwrites the store that the first one created, so each open meets a
    // broken file. If both copies got the same name, one would replace the other and the count
    // below would be 1.
    for (int i = 0; i < 2; ++i) {
        writeFile(file(), "garbage " + std::to_string(i));
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.open(_dir));
    }
    int kept = 0;
    // Companion files of a kept database carry the same name plus -wal or -shm; skipping them
    // counts each kept store once.
    for (const auto& entry : fs::directory_iterator(_dir))
        if (entry.path().filename().string().find(".broken-") != std::string::npos &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            ++kept;
    EXPECT_EQ(kept, 2);
}

TEST_F(KeyValueStoreTest, FailedFlushKeepsItsChangesForTheNextTry) {
    KeyValueStore store;
    ASSERT_TRUE(store.open(_dir));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file().string().c_str(), &other), SQLITE_OK);
    // A second connection holds the write lock. It is taken after the store has opened, so only
    // the flush runs into it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setString("DATA", "v1");
    std::string error;
    {
        LogCapture log;
        EXPECT_FALSE(store.flush(&error)); // the other writer holds the lock past the wait
        EXPECT_NE(error.find(file().string()), std::string::npos) << error;
    }
    EXPECT_TRUE(store.hasPendingChanges());
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this flush, so v1 can come only from the changes the failed
    // flush held on to.
    ASSERT_TRUE(store.flush(&error)) << error;
    store.close();
    ASSERT_TRUE(store.open(_dir));
    EXPECT_EQ(store.getString("DATA"), "v1");
}

// The text depends on n alone, so the parent process can rebuild the exact value from the stored
// count. The padding makes it longer than a 4096-byte page, so one save touches several pages.
std::string document(int n) {
    return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" + std::string(5000, 'x') + "\"}";
}

// Killed at any moment, a store leaves the old or the new state of a flush, never a mix; with
// the writer thread as without it. The child acknowledges flushes that are known to be on
// disk: every flush without the writer, every synced one with it.
TEST_F(KeyValueStoreTest, FlushedWritesSurviveAKilledProcess) {
    for (bool writeBehind : {false, true}) {
        SCOPED_TRACE(writeBehind ? "writer thread" : "flush on the caller");
        fs::remove_all(_dir);
        int acks[2];
        ASSERT_EQ(::pipe(acks), 0);
        // The fork comes before either side opens a store in this round, because an SQLite
        // connection must not be carried across a fork.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves in a loop, like the game after every change, and reports each flush
            // that is on disk; it never returns into the test runner.
            ::close(acks[0]);
            KeyValueStore store;
            if (!store.open(_dir)) ::_exit(2);
            if (writeBehind && !store.setWriteBehind(nullptr)) ::_exit(2);
            // The limit only stops a child that is never killed. The exit codes tell the failures
            // apart: 2 for setup, 3 for a flush or sync, 4 for the pipe, 5 for running out of
            // rounds.
            for (int n = 1; n < 1000000; ++n) {
                store.setString("DATA", document(n));
                store.setInt("count", n);
                if (!store.flush()) ::_exit(3);
                // With the writer only every eighth round is synced and acknowledged: 8, 16, 24,
                // 32, 40. The parent's wait for 40 then takes five messages instead of forty.
                if (writeBehind && n % 8 != 0) continue;
                if (writeBehind && !store.sync(10)) ::_exit(3);
                if (::write(acks[1], &n, sizeof n) != sizeof n) ::_exit(4);
            }
            ::_exit(5);
        }
        ::close(acks[1]);
        int lastAck = 0, n = 0;
        // The parent has closed its own write end, so a child that dies early ends this loop with
        // end of file instead of leaving it blocked.
        while (lastAck < 40 && ::read(acks[0], &n, sizeof n) == sizeof n)
            lastAck = n;
        ::kill(child, SIGKILL); // lands somewhere in the middle of a later flush
        // Drains acknowledgements sent between the last read and the kill; without them lastAck
        // would be too low for the upper bound below.
        while (::read(acks[0], &n, sizeof n) == sizeof n)
            lastAck = n;
        ::close(acks[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
        ASSERT_GE(lastAck, 40);

        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.open(_dir));
        EXPECT_TRUE(store.brokenFileKeptAt().empty());
        int count = store.getInt("count", -1);
        EXPECT_GE(count, lastAck); // every acknowledged flush is there; later ones may have landed
        if (!writeBehind) {
            // The kill can land after a commit but before its acknowledgement, so with lastAck 52
            // the count is 52 or 53. With the writer several unsynced flushes may have landed, so
            // this bound does not apply.
            EXPECT_LE(count, lastAck + 1);
        }
        // Both keys come from the same flush: a transaction is all or nothing.
        EXPECT_EQ(store.getString("DATA"), document(count));
    }
}

// With the writer thread, reads see every change handed over at once, the outcome of each
// transaction comes back on the main thread, and a refused batch is kept and written later.
// Without threads (a web page) the same holds, each flush committing on the caller.
TEST_F(KeyValueStoreTest, WriterThreadKeepsOrderAndHoldsARefusedBatch) {
    for (bool threads : {true, false}) {
        SCOPED_TRACE(threads ? "writer thread" : "no threads");
        fs::remove_all(_dir);
        // Restores the global switch in its destructor, so it is reset even when the round ends
        // early.
        struct Setting {
            explicit Setting(bool threads) { Threads::setAvailable(threads); }
            ~Setting() { Threads::setAvailable(true); }
        } setting(threads);
        writeBehindKeepsOrderAndHoldsARefusedBatch(threads);
    }
}

void KeyValueStoreTest::writeBehindKeepsOrderAndHoldsARefusedBatch(bool threads) {
    engine::Engine::reset();
    KeyValueStore store;
    ASSERT_TRUE(store.open(_dir));
    std::vector<std::pair<bool, std::string>> heard;
    ASSERT_TRUE(store.setWriteBehind([&](bool ok, const std::string& error) { heard.emplace_back(ok, error); }));
    // The read right after each flush may come before the writer has committed, so it has to see
    // the batch that was handed over.
    for (int n = 1; n <= 20; ++n) {
        store.setInt("count", n);
        store.setString("n" + std::to_string(n), "x");
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(store.getInt("count"), n);
    }
    if (!threads) {
        KeyValueStore other; // the file already holds every flush
        ASSERT_TRUE(other.open(_dir));
        EXPECT_EQ(other.getInt("count"), 20);
    }
    store.deleteKey("n1");
    store.flush();
    EXPECT_FALSE(store.hasKey("n1"));
    ASSERT_TRUE(store.sync(10));
    // Outcomes are delivered while the engine runs, so a frame is needed after the sync before
    // heard is examined.
    engine::Engine::runHeadless(1, 1.0f / 60);
    ASSERT_FALSE(heard.empty());
    EXPECT_TRUE(heard.back().first);

    KeyValueStore::failWritesForTests("database or disk is full");
    store.setInt("count", 99);
    store.flush();
    std::string error;
    // The sync has to return the reason for the refusal, not merely say that the work is
    // unfinished.
    EXPECT_FALSE(store.sync(10, &error, false));
    EXPECT_NE(error.find("disk is full"), std::string::npos) << error;
    engine::Engine::runHeadless(1, 1.0f / 60);
    EXPECT_FALSE(heard.back().first);
    EXPECT_EQ(store.getInt("count"), 99); // still there for the game
    KeyValueStore::failWritesForTests("");
    // No set or flush precedes this call, so the sync itself must get the refused batch written;
    // the reopen below confirms that 99 reached the file.
    EXPECT_TRUE(store.sync(10));
    store.close();
    ASSERT_TRUE(store.open(_dir));
    EXPECT_EQ(store.getInt("count"), 99);
    EXPECT_FALSE(store.hasKey("n1"));
    EXPECT_TRUE(store.hasKey("n20"));
    engine::Engine::reset();
}

} // namespace

namespace {

// Unlike a comparison through readFile, this is false when either file cannot be opened. Two empty
// files still count as equal, because an empty copy sets the fail bit on the string stream and not
// on the file stream; the empty database case depends on that.
bool sameFile(const fs::path& a, const fs::path& b) {
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::stringstream sx, sy;
    sx << x.rdbuf();
    sy << y.rdbuf();
    return bool(x) && bool(y) && sx.str() == sy.str();
}

// Damage SQLite would make worse by opening the store: the files are copied aside exactly as
// found, and what can be read from them comes back into the fresh store.
TEST_F(KeyValueStoreTest, DamagedStoreIsCopiedAsFoundAndItsRowsAreSalvaged) {
    struct Case {
        const char* name;
        bool emptyDatabase; // the WAL alone holds the commits (beside an empty or no database)
        bool removeDatabase;
    };
    const Case cases[] = {{"WAL beside an empty database", true, false},
                          {"WAL beside a deleted database", true, true},
                          {"database cut in half", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dir);
        // The suffix is appended with += because the / operator would make "-wal" an entry below
        // the database file.
        fs::path wal = file();
        wal += "-wal";
        fs::path walCopy = _dir / "wal-copy";
        {
            KeyValueStore store;
            ASSERT_TRUE(store.open(_dir));
            store.setString("DATA", "newest save");
            // Later pages of the file: a cut keeps the first ones.
            store.setString("filler", std::string(40000, 'f'));
            ASSERT_TRUE(store.flush());
            // Copied while the store is still open, since closing the last connection normally
            // moves the WAL into the database and deletes it.
            if (c.emptyDatabase) fs::copy_file(wal, walCopy); // as a crash would leave it
        }
        if (c.emptyDatabase) {
            if (c.removeDatabase)
                fs::remove(file());
            else
                writeFile(file(), "");
            // Put back only after the database has been emptied or removed, so the commits now
            // exist in the WAL alone.
            fs::copy_file(walCopy, wal);
            fs::remove(walCopy);
        } else {
            fs::resize_file(file(), fs::file_size(file()) / 2);
        }
        // The reference copies are taken before the open, which may change or replace both files.
        // Either may be absent: the database in the deleted case, the WAL after a clean close.
        fs::path originalDb = _dir / "original-db", originalWal = _dir / "original-wal";
        if (fs::exists(file())) fs::copy_file(file(), originalDb);
        if (fs::exists(wal)) fs::copy_file(wal, originalWal);

        LogCapture log;
        KeyValueStore store;
        std::string error;
        ASSERT_TRUE(store.open(_dir, &error)) << error;
        fs::path aside = store.brokenFileKeptAt();
        ASSERT_FALSE(aside.empty());
        fs::path asideWal = aside;
        asideWal += "-wal";
        if (fs::exists(originalDb)) {
            EXPECT_TRUE(sameFile(aside, originalDb));
        }
        if (fs::exists(originalWal)) {
            EXPECT_TRUE(sameFile(asideWal, originalWal));
        }
        // Nothing has been set on this store, so the value can come only from the damaged files.
        EXPECT_EQ(store.getString("DATA"), "newest save");
        EXPECT_TRUE(log.contains(LogSeverity::Error, "salvaged"));
        fs::remove(originalDb);
        fs::remove(originalWal);
    }
}

} // namespace
