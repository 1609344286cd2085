/*
 * Checks how the player's record is saved, read back and recovered when a stored text is damaged
 * or absent. Tests put whole documents or raw texts under the store's keys, often open a second
 * store on the same folder, and look at what a load picks and which texts are left. The coin
 * number serves as a document's identity: what went into document() must come back as data.coin.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Game/SaveStore.h"
#include "SaveTestSupport.h"
#include "Tables/BaseRule.h"
#include "Tables/TableMan.h"
#include "engine/log/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::DateTime;
using engine::DateTimeKind;
using Source = SaveStore::Source;

class SaveStoreTest : public ::testing::Test {
  protected:
    // A failed Open is fatal here, so the test body is skipped instead of running on a closed
    // store.
    void SetUp() override {
        dir = savetest::scratchDir("store");
        ASSERT_TRUE(store.Open(dir));
    }
    // Closing comes before the deletion, so the folder isn't removed from under an open store.
    // After reopen() the fixture's store is already closed and is closed once more here.
    void TearDown() override {
        store.Close();
        fs::remove_all(dir);
    }
    // What another run of the game finds in the same folder.
    std::unique_ptr<SaveStore> reopen() {
        // Only the fixture's own store is closed; one returned by an earlier call stays open.
        // After this, a test works with the returned store, not with the member.
        store.Close();
        auto again = std::make_unique<SaveStore>();
        // EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
        EXPECT_TRUE(again->Open(dir));
        return again;
    }
    // The three times are fixed, so two calls with the same coin give the same text and a stored
    // document can be compared with a fresh document(n).
    static std::string document(int coin) {
        GameManager::DATA d;
        d.coin = coin;
        d.lastAccessTime = d.questLoginTime = d.patrolLastAccesstTime =
            DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind::Utc);
        return SaveDocument::Write(d);
    }
    fs::path dir;
    SaveStore store;
    const DateTime t1 = DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc);
    const DateTime t2 = DateTime(2024, 5, 1, 11, 0, 0, DateTimeKind::Utc);
};

TEST_F(SaveStoreTest, EverySaveKeepsTheLastGoodDocumentAsThePreviousOne) {
    ASSERT_TRUE(store.Save(document(1), t1));
    ASSERT_TRUE(store.Save(document(2), t2));
    auto again = reopen();
    EXPECT_EQ(again->Storage().getString(SaveStore::KEY), document(2));
    EXPECT_EQ(again->Storage().getString(SaveStore::KEY_PREV), document(1));
    EXPECT_EQ(again->SavedAt(), t2);
    // The time is stored as ISO text, so it is parsed before the comparison. The second save must
    // move the first document's time along with its text.
    EXPECT_EQ(DateTime::parseIso(*again->Storage().getString(SaveStore::KEY_PREV_SAVED_AT)), t1);
    SaveStore::Loaded loaded = again->Load();
    EXPECT_EQ(loaded.source, Source::Current);
    EXPECT_EQ(loaded.data.coin, 2);
    EXPECT_EQ(loaded.savedAt, t2);
}

TEST_F(SaveStoreTest, UnreadableDocumentIsKeptAsideAndThePreviousOneRestored) {
    store.Save(document(1), t1);
    store.Save(document(2), t2);
    // This is valid JSON with a wrong type for one member, so parsing works and reading the record
    // fails. Writing through Storage() goes around Save, which leaves document(1) as the previous
    // copy.
    store.Storage().setString(SaveStore::KEY, R"({"coin":"oops"})");
    store.Flush();
    auto again = reopen();
    engine::LogCapture log;
    SaveStore::Loaded loaded = again->Load();
    EXPECT_EQ(loaded.source, Source::Previous);
    EXPECT_EQ(loaded.data.coin, 1);
    EXPECT_EQ(loaded.savedAt, t1);
    ASSERT_EQ(loaded.keptAside.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(loaded.keptAside[0], std::regex(R"(DATA\.broken\.\d{4}-\d\d-\d\dT[0-9:.]+Z)")))
        << loaded.keptAside[0];
    EXPECT_TRUE(log.contains(engine::LogSeverity::Warning, "coin: expected a 32-bit integer"));
    EXPECT_TRUE(log.contains("Restored the previous save"));

    // The broken text survives the next save, and the next run reads the new one.
    again->Save(document(3), t2);
    // The store behind `again` is still open, so what the third one reads must have reached the
    // disk during Save itself.
    auto third = reopen();
    EXPECT_EQ(third->Storage().getString(loaded.keptAside[0]), R"({"coin":"oops"})");
    EXPECT_EQ(third->Storage().getString(SaveStore::KEY_PREV), document(1));
    EXPECT_EQ(third->Load().data.coin, 3);
}

TEST_F(SaveStoreTest, NothingReadableLeftStartsAFirstRunAndKeepsBothTexts) {
    store.Storage().setString(SaveStore::KEY, "{broken");
    store.Storage().setString(SaveStore::KEY_PREV, "[]");
    store.Flush();
    engine::LogCapture log;
    SaveStore::Loaded loaded = store.Load();
    EXPECT_EQ(loaded.source, Source::FirstRun);
    // The current text is set aside first and the previous one second. The rfind from position 0
    // is a prefix test for the second name.
    ASSERT_EQ(loaded.keptAside.size(), 2u);
    EXPECT_EQ(loaded.keptAside[1].rfind(SaveStore::KEY_PREV_BROKEN, 0), 0u);
    EXPECT_TRUE(log.contains("starting with a new record"));
    auto again = reopen();
    EXPECT_EQ(again->Storage().getString(loaded.keptAside[0]), "{broken");
    EXPECT_EQ(again->Storage().getString(loaded.keptAside[1]), "[]");
    EXPECT_FALSE(again->Storage().hasKey(SaveStore::KEY));
}

TEST_F(SaveStoreTest, MissingCurrentDocumentFallsBackToThePreviousOne) {
    store.Storage().setString(SaveStore::KEY_PREV, document(7));
    store.Flush();
    EXPECT_EQ(store.Load().source, Source::Previous);
}

TEST_F(SaveStoreTest, SaveWithoutALoadFirstKeepsAnUnreadableStoredTextAside) {
    store.Storage().setString(SaveStore::KEY, "garbage");
    store.Flush();
    auto again = reopen();
    engine::LogCapture log;
    ASSERT_TRUE(again->Save(document(4), t1));
    EXPECT_FALSE(again->Storage().hasKey(SaveStore::KEY_PREV)); // garbage never becomes the previous copy
    std::smatch kept;
    // Save returns no name for the text it set aside, so the test takes it from the single log
    // record. The raw string needs its own delimiter because the pattern itself contains a bracket
    // followed by a quote.
    ASSERT_EQ(log.records().size(), 1u);
    ASSERT_TRUE(std::regex_search(log.records()[0].text, kept, std::regex(R"re(kept it as "([^"]+)")re")));
    EXPECT_EQ(again->Storage().getString(kept[1].str()), "garbage");
    EXPECT_EQ(again->Load().data.coin, 4);
}

TEST_F(SaveStoreTest, InspectChoosesLikeALoadButWritesNothing) {
    store.Save(document(1), t1);
    store.Save(document(2), t2);
    store.Storage().setString(SaveStore::KEY, "garbage");
    store.Flush();
    SaveStore::Loaded seen = store.Inspect();
    EXPECT_EQ(seen.source, Source::Previous);
    EXPECT_EQ(seen.problems.size(), 1u);
    EXPECT_TRUE(seen.keptAside.empty());
    // The flush above left nothing pending, so a staged write could only come from Inspect.
    EXPECT_FALSE(store.Storage().hasPendingChanges());
    EXPECT_EQ(store.Storage().getString(SaveStore::KEY), "garbage");
}

TEST_F(SaveStoreTest, FirstRunHasFullEnergyAndTheDefaultKeys) {
    // A rule table whose energy cap differs from the record's constructor default.
    fs::path tables = dir / "tables";
    fs::create_directories(tables);
    for (const auto& entry :
         fs::directory_iterator(fs::path(ARCANEPAWS_SOURCE_DIR) / "tests/game/Tables/fixtures/good"))
        fs::copy_file(entry.path(), tables / entry.path().filename());
    std::string rules = savetest::readFile(tables / "BaseRule.json");
    // The search starts at the ENERGY row, so an equal value1 in an earlier row isn't changed by
    // mistake. The 12 replaced characters are the exact length of the text found.
    auto at = rules.find("\"value1\": 30", rules.find("\"ENERGY\""));
    ASSERT_NE(at, std::string::npos);
    rules.replace(at, 12, "\"value1\": 25");
    savetest::writeFile(tables / "BaseRule.json", rules);
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir(tables);
    ASSERT_TRUE(Tables::TableMan::In().Load(Tables::RefKind::Client, true).ok());

    DateTime before = DateTime::utcNow();
    SaveStore::Loaded loaded = store.Load();
    // The table manager is shared by the whole process, so the altered rules are dropped as soon
    // as the load has used them.
    Tables::TableMan::In().Reset();
    Tables::TableMan::In().SetSourceDir({});

    EXPECT_EQ(loaded.source, Source::FirstRun);
    EXPECT_TRUE(loaded.problems.empty());
    const GameManager::DATA& d = loaded.data;
    EXPECT_EQ(d.energy, 25);
    EXPECT_EQ(d.coin, 200);
    EXPECT_EQ(d.diamond, 0);
    EXPECT_GE(d.lastAccessTime, before);
    EXPECT_EQ(d.lastAccessTime.kind(), DateTimeKind::Utc);
    EXPECT_EQ(d.statLevel.size(), 9u);
    EXPECT_EQ(d.skillScroll.size(), 5u);
    EXPECT_EQ(d.skillLevel.size(), 12u);
    for (const auto& [k, v] : d.statLevel)
        EXPECT_EQ(v, 0) << k;
}

TEST_F(SaveStoreTest, ReplaceKeepsTheReplacedDocumentAsABackup) {
    store.Save(document(1), t1);
    std::string backup;
    // The replaced text must be found twice afterwards: under the returned backup name and as the
    // previous copy.
    ASSERT_TRUE(store.Replace(document(9), t2, &backup, nullptr));
    auto again = reopen();
    EXPECT_EQ(again->Storage().getString(backup), document(1));
    EXPECT_EQ(again->Storage().getString(SaveStore::KEY_PREV), document(1));
    EXPECT_EQ(again->Load().data.coin, 9);
}

} // namespace
