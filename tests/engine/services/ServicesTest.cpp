/*
 * Exercises the folder-backed game services, the local sign-in and the analytics log against real
 * files in a temporary folder. Several FolderGameServices pointed at one cloud folder play the
 * devices of a single player, so saves and conflicts pass between them through the disk. Requests
 * answer through callbacks on later frames, and the fixture's helpers turn each request into a
 * plain call that steps frames until its answer is in. A device has to sign in before it can open
 * a saved game, and a game has to be opened before it is read or committed.
 */
#include <gtest/gtest.h>

#include <thread>

#include <chrono>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/AuthService.h"
#include "engine/platform/Threads.h"
#include "engine/services/FolderGameServices.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ServicesTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps tests apart. The folder
        // is cleared first because a process id can be reused after a run that did not clean up.
        dir = fs::temp_directory_path() /
              ("arcanepaws-services-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        fs::remove_all(dir);
    }
    // One device of the player whose cloud is `dir/cloud`.
    std::unique_ptr<FolderGameServices> device(double delay = 0, double failureRate = 0,
                                               std::uint64_t seed = 1) {
        FolderGameServicesConfig config;
        config.folder = dir / "cloud";
        config.signIn = {delay, failureRate, seed};
        // Sign-in and saved-game requests get neighbouring seeds, so each kind has its own
        // sequence of failures.
        config.requests = {delay, failureRate, seed + 1};
        return std::make_unique<FolderGameServices>(config);
    }
    // Frames until the answer has come: the cloud's file work runs on a thread of its own, which
    // a loaded machine may keep busy for a while.
    template <class Done> static void framesUntil(Done done) {
        // Runs two frames even if the answer is already there, then up to 600 in total. The 5 ms
        // sleeps give the file thread about three seconds at most, after which the loop gives up
        // and leaves the caller's check to fail.
        for (int i = 0; i < 2 || (i < 600 && !done()); ++i) {
            frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    static void signIn(GameServices& s) {
        std::optional<SignInStatus> status;
        s.authenticate([&](SignInStatus st) { status = st; });
        framesUntil([&] { return status.has_value(); });
        // ASSERT returns from this helper only, so the calling test carries on after a failed
        // sign-in. An empty status compares unequal to Success, so a missing answer fails here
        // too.
        ASSERT_EQ(status, SignInStatus::Success);
    }
    static SavedGameMetadata open(GameServices& s,
                                  SavedGameRequestStatus expected = SavedGameRequestStatus::Success) {
        std::optional<SavedGameRequestStatus> status;
        SavedGameMetadata game;
        s.openSavedGame(
            "saveFile", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
            [&](SavedGameRequestStatus st, const SavedGameMetadata& g) { status = st, game = g; });
        framesUntil([&] { return status.has_value(); });
        EXPECT_EQ(status, expected);
        return game;
    }
    static SavedGameRequestStatus commit(GameServices& s, const SavedGameMetadata& game,
                                         const std::string& text, TimeSpan played) {
        std::optional<SavedGameRequestStatus> status;
        SavedGameMetadataUpdate update{played, "Saved game at now"};
        s.commitUpdate(game, update, std::vector<std::uint8_t>(text.begin(), text.end()),
                       [&](SavedGameRequestStatus st, const SavedGameMetadata&) { status = st; });
        framesUntil([&] { return status.has_value(); });
        // A request that got no answer in time reads as an internal error, so callers need to
        // check only one value.
        return status.value_or(SavedGameRequestStatus::InternalError);
    }
    static std::string read(GameServices& s, const SavedGameMetadata& game) {
        std::string text;
        // A separate flag is needed because empty text is a valid answer: a new saved game reads
        // as "".
        bool answered = false;
        s.readBinaryData(game, [&](SavedGameRequestStatus st, const std::vector<std::uint8_t>& data) {
            EXPECT_EQ(st, SavedGameRequestStatus::Success);
            text.assign(data.begin(), data.end());
            answered = true;
        });
        framesUntil([&] { return answered; });
        return text;
    }

    // Shared by two tests, one with threads and one without, so that both modes are held to the
    // same behaviour.
    void deviceSharingTheCloudFolderSeesTheSameSavedGame();

    fs::path dir;
};

TEST_F(ServicesTest, AnswersComeOnTheMainThreadAfterTheDelay) {
    auto s = device(0.5);
    int answers = 0;
    s->authenticate([&](SignInStatus) { ++answers; });
    EXPECT_EQ(answers, 0); // never inside the call
    // Half a second is thirty frames at this step, so 29 must bring nothing and 32 must bring
    // exactly one answer.
    frames(29, 1.0f / 60);
    EXPECT_EQ(answers, 0);
    frames(3, 1.0f / 60);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(s->isAuthenticated());
}

TEST_F(ServicesTest, ADeviceSharingTheCloudFolderSeesTheSameSavedGame) {
    deviceSharingTheCloudFolderSeesTheSameSavedGame();
}

// A web page has no threads: the file work runs in the request, the answers still come later.
TEST_F(ServicesTest, WithoutThreadsTheCloudFolderWorksTheSame) {
    // Restores threads in its destructor, so later tests get them back however this one ends. It
    // is declared before the device below and so is destroyed after it.
    struct NoThreads {
        NoThreads() { Threads::setAvailable(false); }
        ~NoThreads() { Threads::setAvailable(true); }
    } noThreads;
    deviceSharingTheCloudFolderSeesTheSameSavedGame();
    auto s = device(0.5);
    signIn(*s);
    std::optional<SavedGameRequestStatus> status;
    s->openSavedGame("other", DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                     [&](SavedGameRequestStatus st, const SavedGameMetadata&) { status = st; });
    EXPECT_FALSE(status.has_value()); // never inside the call
    // A fixed count is enough here because the file work was already done inside the request; only
    // the 0.5 s delay, thirty frames, remains.
    frames(40, 1.0f / 60);
    EXPECT_EQ(status, SavedGameRequestStatus::Success);
}

void ServicesTest::deviceSharingTheCloudFolderSeesTheSameSavedGame() {
    auto phone = device(), tablet = device();
    signIn(*phone);
    signIn(*tablet);
    EXPECT_FALSE(phone->localUserId().empty());
    EXPECT_EQ(phone->localUserId(), tablet->localUserId());

    SavedGameMetadata fresh = open(*phone);
    EXPECT_TRUE(fresh.isOpen);
    EXPECT_EQ(read(*phone, fresh), "");
    ASSERT_EQ(commit(*phone, fresh, "{\"coin\":5}", TimeSpan(1, 0, 0)), SavedGameRequestStatus::Success);

    SavedGameMetadata seen = open(*tablet);
    EXPECT_EQ(read(*tablet, seen), "{\"coin\":5}");
    EXPECT_EQ(seen.totalTimePlayed, TimeSpan(1, 0, 0));
    EXPECT_EQ(seen.description, "Saved game at now");
    EXPECT_GT(seen.lastModifiedUtc, DateTime());
}

TEST_F(ServicesTest, AConflictKeepsTheVersionWithTheLongestPlayedTime) {
    auto phone = device(), tablet = device();
    signIn(*phone);
    signIn(*tablet);
    // Both devices open the same state before either commits. That shared starting point is what
    // makes the second commit a conflict.
    SavedGameMetadata onPhone = open(*phone), onTablet = open(*tablet);
    ASSERT_EQ(commit(*phone, onPhone, "phone", TimeSpan(20, 0, 0)), SavedGameRequestStatus::Success);
    // The tablet writes over the version it opened, which the phone has replaced since.
    ASSERT_EQ(commit(*tablet, onTablet, "tablet", TimeSpan(8, 0, 0)), SavedGameRequestStatus::Success);
    // The tablet's commit was reported as a success, yet the next open gives the phone's data,
    // because a played time of 20 beats 8 whichever was written last.
    EXPECT_EQ(read(*tablet, open(*tablet)), "phone");
    // The losing version is kept as a backup, out of the way of later opens.
    std::vector<std::string> backups;
    for (const auto& entry : fs::directory_iterator(dir / "cloud"))
        if (entry.path().filename().string().rfind("saveFile.backup-", 0) == 0) backups.push_back(entry.path());
    ASSERT_EQ(backups.size(), 1u);
    std::ifstream kept(backups[0], std::ios::binary);
    std::stringstream keptText;
    keptText << kept.rdbuf();
    // The newline before the text requires the payload to start a line of its own, so the word
    // turning up inside a header line would not be enough.
    EXPECT_NE(keptText.str().find("\ntablet"), std::string::npos);
    // Resolved once: later commits go on normally.
    SavedGameMetadata next = open(*tablet);
    // This version has a played time of 1 against the phone's 20 and still stands: it was written
    // over the version just opened, so there is no conflict to resolve.
    ASSERT_EQ(commit(*tablet, next, "tablet again", TimeSpan(1, 0, 0)), SavedGameRequestStatus::Success);
    EXPECT_EQ(read(*phone, open(*phone)), "tablet again");
}

TEST_F(ServicesTest, FailuresAreReportedAndDrawnFromTheServicesOwnSeed) {
    auto always = device(0, 1.0);
    std::optional<SignInStatus> status;
    always->authenticate([&](SignInStatus st) { status = st; });
    frames(2);
    EXPECT_EQ(status, SignInStatus::InternalError);
    EXPECT_FALSE(always->isAuthenticated());
    // The failed sign-in left the device unauthenticated, so the open is refused for that reason
    // and not with the internal error of a failed request.
    open(*always, SavedGameRequestStatus::AuthenticationError);

    auto sequence = [&](std::uint64_t seed) {
        auto s = device(0, 0.5, seed);
        std::string outcome;
        // The sixteen requests are queued before any frame runs, and each answer adds one
        // character. Comparing the strings therefore compares the order of outcomes as well as
        // their number.
        for (int i = 0; i < 16; ++i)
            s->authenticate([&](SignInStatus st) { outcome += st == SignInStatus::Success ? '+' : '-'; });
        frames(2);
        return outcome;
    };
    std::string first = sequence(7);
    EXPECT_EQ(first, sequence(7));
    EXPECT_NE(first.find('+'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(ServicesTest, BadNamesAndClosedHandlesAreRefused) {
    auto s = device();
    signIn(*s);
    // Covers an empty name, a step out of the folder, a leading dot, a path separator and a space.
    for (const char* name : {"", "../escape", ".hidden", "a/b", "x y"}) {
        std::optional<SavedGameRequestStatus> status;
        s->openSavedGame(name, DataSource::ReadCacheOrNetwork, ConflictResolutionStrategy::UseLongestPlaytime,
                         [&](SavedGameRequestStatus st, const SavedGameMetadata&) { status = st; });
        framesUntil([&] { return status.has_value(); });
        EXPECT_EQ(status, SavedGameRequestStatus::BadInputError) << name;
    }
    SavedGameMetadata closed = open(*s);
    // Only the flag in this copy changes, so the refusal comes from isOpen and not from an unknown
    // game.
    closed.isOpen = false;
    EXPECT_EQ(commit(*s, closed, "x", TimeSpan()), SavedGameRequestStatus::BadInputError);
    // From the cloud folder, "../escape" would have landed here, so this confirms that the refused
    // name left no file behind.
    EXPECT_FALSE(fs::exists(dir / "escape.savedgame"));
}

TEST_F(ServicesTest, AnUnreadableCloudFileIsKeptAsideNotOverwritten) {
    auto s = device();
    signIn(*s);
    // An ofstream does not create folders, so this has to come after the device has been made and
    // signed in.
    std::ofstream(dir / "cloud" / "saveFile.savedgame") << "garbage";
    SavedGameMetadata game = open(*s);
    EXPECT_EQ(read(*s, game), "");
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir / "cloud"))
        aside += e.path().filename().string().rfind("saveFile.savedgame.broken-", 0) == 0;
    // The damaged file is renamed, not deleted, and the player gets an empty game in its place.
    // One copy is expected, since only the first open meets the garbage.
    EXPECT_EQ(aside, 1);
}

TEST_F(ServicesTest, AnswersOfADestroyedServiceAreDropped) {
    auto s = device(0.1);
    bool called = false;
    s->authenticate([&](SignInStatus) { called = true; });
    s.reset();
    // Twenty frames run well past the 0.1 s delay, so a callback that outlived the service would
    // have fired by now.
    frames(20);
    EXPECT_FALSE(called);
}

TEST_F(ServicesTest, AnonymousUserIsKeptInTheDataFolderAndTheTokenIsNotLogged) {
    std::string firstId, token;
    {
        LocalAuthService auth(dir, {0, 0, 1});
        LogCapture log;
        auth.signInAnonymously([&](AuthTaskStatus st, const AuthUser* user) {
            // Leaves the callback before user is read, because a failed sign-in may have no user
            // to point to; the second sign-in below tests the pointer for that reason.
            ASSERT_EQ(st, AuthTaskStatus::Completed);
            firstId = user->userId;
        });
        frames(2);
        token = auth.idToken();
        EXPECT_FALSE(token.empty());
        for (const auto& r : log.records())
            EXPECT_EQ(r.text.find(token), std::string::npos);
    }
    // The first service is gone by now, so the folder is the only thing the two have in common and
    // the matching id must have been read from it.
    LocalAuthService again(dir, {0, 0, 1});
    std::string secondId;
    again.signInAnonymously(
        [&](AuthTaskStatus, const AuthUser* user) { secondId = user ? user->userId : ""; });
    frames(2);
    EXPECT_EQ(firstId, secondId);
    EXPECT_FALSE(firstId.empty());
    // The mask keeps the first four characters: an id of "abcd1234" would be logged as "abcd***".
    EXPECT_EQ(maskedForLog(firstId), firstId.substr(0, 4) + "***");
    EXPECT_EQ(maskedForLog(""), "(none)");
}

TEST_F(ServicesTest, AnalyticsAppendsOneJsonLinePerEvent) {
    Analytics analytics(dir);
    analytics.logEvent("OnClickSave");
    analytics.logEvent("StageClear1",
                       {{"stage", std::int64_t(3)}, {"time", 75.5}, {"mode", std::string("hard")}});
    // The file is read while analytics is still alive, so each event has to be on disk by the time
    // logEvent returns and cannot wait for the destructor.
    std::ifstream in(dir / Analytics::FileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "OnClickSave");
    EXPECT_EQ(lines[1]["params"]["stage"], 3);
    EXPECT_EQ(lines[1]["params"]["mode"], "hard");
    // This is the event's own timestamp, separate from the "time" parameter of 75.5 that sits
    // under params.
    EXPECT_TRUE(DateTime::parseIso(lines[1]["time"].get<std::string>()));
}

} // namespace
