/*
 * Runs the `save` subcommands read, import, export and show on a scratch data folder and checks
 * exit code, printed text and what is left on disk. Most calls go through run(), which hands
 * Cli::run string streams in place of the standard ones; one test starts the real program through
 * the shell instead. The commands of a test share one folder, so an import is seen by the export
 * and show after it. Tests that need a particular store fill it directly through SaveStore,
 * usually in a block that closes it before the command opens the same folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../Game/SaveTestSupport.h"
#include "Cli/Cli.h"
#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "engine/datetime/DateTime.h"

namespace {
namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out, err;
};

class SaveCommandTest : public ::testing::Test {
  protected:
    // Only the path is handed out here: the read test relies on the folder not existing until
    // something writes to it.
    void SetUp() override { dir = savetest::scratchDir("savecmd"); }
    // remove_all takes a missing folder as nothing to do, which is what a test that only reads
    // leaves behind.
    void TearDown() override { fs::remove_all(dir); }

    Result run(std::vector<std::string> args, const std::string& input = "") {
        // The global option stands before `save`, so `args` starts at the subcommand, and an empty
        // `args` gives a bare `save`.
        std::vector<std::string> all = {"arcanepaws", "--data-dir", dir.string(), "save"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        // argv borrows the characters owned by `all`, so `all` must not change between this loop
        // and the end of Cli::run.
        for (const auto& a : all)
            argv.push_back(a.c_str());
        std::istringstream in(input);
        std::ostringstream out, err;
        int code = Cli::run(int(argv.size()), argv.data(), in, out, err);
        return {code, out.str(), err.str()};
    }
    // Opens a store of its own and closes it on return, so it sees what the command left on disk.
    // The check on Open is an EXPECT because gtest's ASSERT macros only work in functions
    // returning void.
    std::optional<std::string> stored(const char* key) {
        SaveStore store;
        EXPECT_TRUE(store.Open(dir));
        return store.Storage().getString(key);
    }

    fs::path dir;
    // The full document holds a local date written at +09:00; the byte-for-byte comparisons need
    // this offset whatever the zone of the machine. As a member it lasts for the whole test.
    engine::ScopedLocalUtcOffset zone{engine::TimeSpan(9, 0, 0)};
};

TEST_F(SaveCommandTest, ReadWritesTheDocumentTheGameWouldStore) {
    // The input has one newline more than the expected output: white space after the document is
    // accepted and not written back.
    Result same = run({"read"}, savetest::kFullDocument + "\n");
    EXPECT_EQ(same.code, 0) << same.err;
    EXPECT_EQ(same.out, savetest::kFullDocument);

    // A partial document: members not given keep the defaults of DATA, and `unknown` is dropped.
    // The numbers 5 and 7 become DARKPULSE and LASER, and the lower-case key `air` lands on AIR.
    Result merged =
        run({"read"}, R"({"coin":5,"unlockLists":[5,7],"skillScroll":{"air":2},)"
                      R"("lastAccessTime":"2024-01-01T00:00:00Z","questLoginTime":"2024-01-01T00:00:00Z",)"
                      R"("patrolLastAccesstTime":"2024-01-01T00:00:00Z","unknown":1})");
    EXPECT_EQ(merged.code, 0);
    // Written by the same SaveDocument::Write as the command's result, so the comparison covers
    // the defaults as well as the members set here.
    GameManager::DATA expected;
    expected.coin = 5;
    expected.unlockLists = {ATTACK_TYPE::DARKPULSE, ATTACK_TYPE::LASER};
    *expected.skillScroll.find(ATTACK_TYPE::AIR) = 2;
    expected.lastAccessTime = expected.questLoginTime = expected.patrolLastAccesstTime =
        engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    EXPECT_EQ(merged.out, SaveDocument::Write(expected));
    EXPECT_FALSE(fs::exists(dir)); // reading touches no store
}

TEST_F(SaveCommandTest, UnreadableInputIsAMessageAndExitCodeOne) {
    Result bad = run({"read"}, R"({"energy":"full"})");
    EXPECT_EQ(bad.code, 1);
    // Nothing may reach standard output on failure, or a redirected read would leave a partial
    // document.
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("energy: expected a 32-bit integer"), std::string::npos) << bad.err;
    // Empty input is refused too; it does not count as a document with only defaults.
    EXPECT_EQ(run({"read"}, "").code, 1);
}

TEST_F(SaveCommandTest, ImportChecksFirstThenExportAndShowSeeIt) {
    fs::path in = dir / "in.json", out = dir / "out.json", broken = dir / "broken.json";
    savetest::writeFile(in, savetest::kFullDocument);
    // Cut off right after the colon, so it is not even valid JSON.
    savetest::writeFile(broken, "{\"coin\":");
    EXPECT_EQ(run({"show"}).code, 1); // nothing stored yet, and nothing is made
    EXPECT_FALSE(fs::exists(dir / engine::KeyValueStore::FileName));

    // The refused import must not create the store file either: the document is checked before the
    // store is made.
    Result refused = run({"import", broken.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("cannot be read as a save document"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir / engine::KeyValueStore::FileName));

    ASSERT_EQ(run({"import", in.string()}).code, 0);
    ASSERT_EQ(run({"export", out.string()}).code, 0);
    // The bytes survive the way through import, store and export unchanged.
    EXPECT_EQ(savetest::readFile(out), savetest::kFullDocument);

    Result shown = run({"show"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("energy 27, gold 1234567, diamonds -5"), std::string::npos) << shown.out;
    // The item's name contains quotes of its own, and show prints them unescaped inside the
    // surrounding pair.
    EXPECT_NE(shown.out.find("WEAPON: #3 item 1001 \"Oak \"Wand\"\""), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("unlocked skills: DARKPULSE LASER ARROW"), std::string::npos) << shown.out;
}

TEST_F(SaveCommandTest, ImportKeepsTheReplacedDocumentAsABackup) {
    GameManager::DATA first;
    first.coin = 11;
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(dir));
        store.Save(SaveDocument::Write(first), engine::DateTime::utcNow());
    }
    fs::path in = dir / "in.json";
    savetest::writeFile(in, savetest::kFullDocument);
    Result imported = run({"import", in.string()});
    ASSERT_EQ(imported.code, 0) << imported.err;
    // The message names the backup key inside quotes, so the key runs from `DATA.backup.` up to
    // the next quote.
    auto at = imported.out.find("DATA.backup.");
    ASSERT_NE(at, std::string::npos) << imported.out;
    std::string key = imported.out.substr(at, imported.out.find('"', at) - at);
    EXPECT_EQ(stored(key.c_str()), SaveDocument::Write(first));
    EXPECT_EQ(stored(SaveStore::KEY), savetest::kFullDocument);
}

TEST_F(SaveCommandTest, ShowTellsWhenTheCurrentDocumentCannotBeReadAndChangesNothing) {
    {
        SaveStore store;
        ASSERT_TRUE(store.Open(dir));
        GameManager::DATA d;
        d.coin = 77;
        store.Save(SaveDocument::Write(d), engine::DateTime::utcNow());
        // The second Save turns the document with 77 gold into the previous copy. The damage below
        // is written straight to the key, past Save, so that previous copy stays in place.
        store.Save(SaveDocument::Write(GameManager::DATA()), engine::DateTime::utcNow());
        store.Storage().setString(SaveStore::KEY, "oops");
    }
    Result shown = run({"show"});
    // Falling back to the previous copy counts as success; the unreadable current document is only
    // reported, and "oops" must still be stored afterwards.
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.out.find("cannot be read: \"DATA\""), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("the previous copy"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("gold 77"), std::string::npos) << shown.out;
    EXPECT_EQ(stored(SaveStore::KEY), "oops");
}

TEST_F(SaveCommandTest, BadArgumentsAreUsageErrors) {
    // Only the first element spells out its type: the nested braces after it give the compiler
    // nothing to deduce from. The cases are no subcommand, an unknown one, a missing file and an
    // argument too many.
    for (std::vector<std::string> args :
         {std::vector<std::string>{}, {"frobnicate"}, {"export"}, {"read", "x"}})
        EXPECT_EQ(run(args).code, 2);
    // Well-formed arguments with nothing stored are a failure, code 1, not a usage error.
    EXPECT_EQ(run({"export", (dir / "x.json").string()}).code, 1);
}

} // namespace

namespace {

// The fixture's offset acts in this process only, hence the TZ variable. POSIX counts zones west
// of Greenwich as positive, so KST-9 means nine hours ahead of UTC.
TEST_F(SaveCommandTest, TheProgramReadsStandardInputAndExitsWithOneOnABadDocument) {
    fs::path in = dir / "in.json", out = dir / "out.json", bad = dir / "bad.json";
    savetest::writeFile(in, savetest::kFullDocument);
    savetest::writeFile(bad, "{\"_inventory\":[{\"rarity\":\"Z\"}]}");
    // The local date in the document is at +09:00; the program reads the zone from TZ.
    std::string exe = std::string("TZ=KST-9 '") + ARCANEPAWS_EXE + "' --data-dir '" +
                      (dir / "data").string() + "' save read";
    EXPECT_EQ(std::system((exe + " < '" + in.string() + "' > '" + out.string() + "'").c_str()), 0);
    EXPECT_EQ(savetest::readFile(out), savetest::kFullDocument);
    // std::system gives a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED holds. The error text replaces the earlier contents of `out`, as the shell
    // truncates the file first.
    int status =
        std::system((exe + " < '" + bad.string() + "' > /dev/null 2> '" + out.string() + "'").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(savetest::readFile(out).find("_inventory[0].rarity"), std::string::npos);
}

} // namespace

namespace {

// Every file of the data folder with its bytes: what looking at a store must leave alone.
std::map<std::string, std::string> folderBytes(const fs::path& dir) {
    // directory_iterator promises no order; the map sorts by name, so two snapshots are equal
    // exactly when names and bytes are.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = savetest::readFile(entry.path());
    return files;
}

// A save can be rescued from a folder the tool may not write to: showing and exporting read
// a copy and leave every file of the store as it is, the WAL of a game that is still running
// included; export gives what the game would load.
TEST_F(SaveCommandTest, ShowAndExportReadACopyAndExportWhatTheGameWouldLoad) {
    SaveStore live; // the game, still running: its commits sit in the WAL
    ASSERT_TRUE(live.Open(dir));
    GameManager::DATA good;
    good.coin = 77;
    live.Save(SaveDocument::Write(good), engine::DateTime::utcNow());
    live.Save(SaveDocument::Write(GameManager::DATA()), engine::DateTime::utcNow());
    live.Storage().setString(SaveStore::KEY, "oops");
    // Flushed before the snapshot, so that `before` already holds the three writes above. The
    // store stays open until the test ends.
    ASSERT_TRUE(live.Flush());
    const auto before = folderBytes(dir);

    Result shown = run({"show"});
    EXPECT_EQ(shown.code, 0) << shown.err;
    EXPECT_NE(shown.out.find("gold 77"), std::string::npos) << shown.out;
    // Outside the data folder, since an export into it would itself add a file to the second
    // snapshot.
    fs::path out = fs::temp_directory_path() / ("arcanepaws-export-" + std::to_string(::getpid()) + ".json");
    Result exported = run({"export", out.string()});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(savetest::readFile(out), SaveDocument::Write(good)); // the previous copy, not "oops"
    fs::remove(out);
    // A plain == inside EXPECT_TRUE, because EXPECT_EQ would print the raw bytes of the store on
    // failure.
    EXPECT_TRUE(folderBytes(dir) == before);
}

TEST_F(SaveCommandTest, ExportRefusesWhatIsNotARegularFile) {
    {
        // With a document stored, export has something to write and the refusal can only come from
        // the target.
        SaveStore store;
        ASSERT_TRUE(store.Open(dir));
        store.Save(SaveDocument::Write(GameManager::DATA()), engine::DateTime::utcNow());
    }
    fs::path target = dir / "target.txt", link = dir / "link.json";
    savetest::writeFile(target, "keep me");
    fs::create_symlink(target, link);
    // The link points to a regular file, so its refusal shows that the link itself is examined and
    // not followed. The checks after the loop confirm that neither link nor target was replaced.
    for (const fs::path& file : {link, fs::path("/dev/null"), dir}) {
        SCOPED_TRACE(file.string());
        Result r = run({"export", file.string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(savetest::readFile(target), "keep me");
}

TEST_F(SaveCommandTest, ImportsKeepOnlyTheLastFewBackups) {
    fs::path in = dir / "in.json";
    // The first import finds nothing to back up; the one with coin 7 replaces the document with
    // coin 6. Eight imports therefore make seven backups, of which KEPT_BACKUPS remain.
    for (int i = 0; i < 8; ++i) {
        GameManager::DATA d;
        d.coin = i;
        savetest::writeFile(in, SaveDocument::Write(d));
        ASSERT_EQ(run({"import", in.string()}).code, 0);
    }
    SaveStore store;
    ASSERT_TRUE(store.Open(dir));
    // The check on back() below relies on the keys coming in ascending order, with the newest
    // backup last.
    std::vector<std::string> backups = store.Storage().keysWithPrefix(SaveStore::KEY_BACKUP);
    ASSERT_EQ(backups.size(), SaveStore::KEPT_BACKUPS);
    // The newest stay: the document of the sixth import is the last one replaced.
    EXPECT_EQ(SaveDocument::Parse(*store.Storage().getString(backups.back()), nullptr)->coin, 6);
}

} // namespace
