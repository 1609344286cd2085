/*
 * Runs sign-in and the reading and writing of one cloud saved game through services built from a
 * process-wide configuration. A write opens the saved game, turns the record of GameManager into
 * text and commits it; a read opens it, fetches the bytes, parses them and may install the result.
 * The launch state, the merge flag and the metadata of the copy being read are kept in members
 * between callbacks, and they decide what an answer may do when it arrives. Configure has to run
 * before a manager wakes, and BeginLaunchRead before the read it tracks, with EndLaunchRead
 * closing it.
 */
#include "Game/GameServicesManager.h"

#include <cstdio>

#include "Game/GameManager.h"
#include "Game/SaveDocument.h"
#include "Tables/Constant.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/services/FolderGameServices.h"

GameServicesManager* GameServicesManager::instance = nullptr;

namespace {

struct Configuration {
    // Tells settings given through Configure from mere defaults: while false, CreateServices
    // builds nothing and the manager plays signed out.
    bool configured = false;
    std::filesystem::path dataDir;
    GameServicesSettings settings;
};

// A function-local static is built on first use, so Configure can be called from any start-up code
// without depending on the order in which globals are initialised.
Configuration& configuration() {
    static Configuration c;
    return c;
}

std::string boolText(bool v) {
    return v ? "True" : "False";
}

// The device's date and time as a person reads it.
std::string localDateTimeText(const engine::DateTime& t) {
    // The text needs 19 characters and the ending zero, as in "2024-03-05 07:08:09"; snprintf cuts
    // off anything that would pass the 32 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(), t.day(),
                  t.hour(), t.minute(), t.second());
    return buffer;
}

} // namespace

// Replaces the whole configuration at once. A manager that already has its services keeps them,
// since CreateServices copies the settings and Init calls it only while there are none.
void GameServicesManager::Configure(std::filesystem::path dataDir, GameServicesSettings settings) {
    configuration() = Configuration{true, std::move(dataDir), std::move(settings)};
}

void GameServicesManager::ResetConfiguration() {
    configuration() = Configuration{};
}

// The reference points into the shared configuration, so a later Configure or ResetConfiguration
// changes the values seen through it.
const GameServicesSettings& GameServicesManager::ConfiguredSettings() {
    return configuration().settings;
}

// A copy makes its own services when it wakes; sharing the original's would answer twice.
GameServicesManager::GameServicesManager(const GameServicesManager& other)
    : engine::ComponentT<GameServicesManager>(other), _settings(other._settings) {}

GameServicesManager::~GameServicesManager() = default;

void GameServicesManager::Awake() {
    if (!instance) {
        instance = this;
        // Keeps the manager alive across scene loads, and with it the sign-in state and requests
        // that are still waiting for an answer.
        engine::GameObject::dontDestroyOnLoad(gameObject());
    } else {
        engine::GameObject::destroy(gameObject());
    }
    Init();
}

// The check matters when a duplicate is destroyed: it must not clear the pointer to the manager
// that stays.
void GameServicesManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Leaves both service pointers null when nothing was configured; the other methods test for that.
// The failure rate is shared, but sign-in, requests and authentication get the seeds s, s + 1 and
// s + 2, so with seed 7 they use 7, 8 and 9.
void GameServicesManager::CreateServices() {
    const Configuration& c = configuration();
    if (!c.configured) return;
    _settings = c.settings;
    engine::FolderGameServicesConfig config;
    config.folder = _settings.CloudFolder(c.dataDir);
    config.signIn = {_settings.signInDelaySeconds, _settings.failureRate, _settings.seed};
    config.requests = {_settings.requestDelaySeconds, _settings.failureRate, _settings.seed + 1};
    _services = std::make_unique<engine::FolderGameServices>(config);
    _auth = std::make_unique<engine::LocalAuthService>(
        c.dataDir,
        engine::ServiceBehaviour{_settings.authDelaySeconds, _settings.failureRate, _settings.seed + 2});
    _analytics = engine::Analytics(c.dataDir);
}

// Can be called again: existing services are reused and only the dependency check, activation and
// sign-in are repeated. The dependency check just logs a problem; sign-in does not wait for it.
void GameServicesManager::Init() {
    if (!_services) CreateServices();
    if (!_services) {
        engine::Log::warning("The game services are not set up; playing signed out");
        return;
    }
    _auth->checkDependencies([](engine::DependencyStatus status) {
        // On this machine the default app needs nothing beyond a successful check.
        if (status != engine::DependencyStatus::Available)
            engine::Log::error(std::string("Could not resolve all authentication dependencies: ") +
                               engine::statusName(status));
    });
    _services->setDebugLog(_settings.debugLog);
    _services->activate();
    ServiceLogin();
}

// Unlike Init, this turns the debug log on whatever the settings say, and it neither creates
// services nor signs in.
void GameServicesManager::InitGameService() {
    if (!_services) return;
    _services->setDebugLog(true);
    _services->activate();
}

void GameServicesManager::ServiceLogin() {
    if (!_services) return;
    _services->authenticate([this](engine::SignInStatus status) { ProcessAuthentication2(status); });
}

// A success sets both flags, while a failure clears only cloudCOnnected. _result therefore stays
// true after one success, and it is the flag SaveToCloud and LoadFromCloud go by. The merge read
// waits for IsLoaded, because before that the load routine is still settling which record is in
// play.
void GameServicesManager::ProcessAuthentication2(engine::SignInStatus status) {
    if (status == engine::SignInStatus::Success) {
        cloudCOnnected = true;
        _result = true;
    } else {
        cloudCOnnected = false;
    }
    engine::Log::warning("result = " + boolText(cloudCOnnected));
    // Signed in after the start-up went on with a first-run record: ask the cloud now.
    GameManager* game = GameManager::instance;
    if (_result && game && game->IsLoaded() && game->CloudUnseen()) StartMergeRead();
}

// Signed out, the call only starts a sign-in and writes nothing; the record reaches the cloud with
// a later call. Signed in, it writes unless the cloud copy is still unseen, in which case that
// copy is read first and the write follows from the merge.
void GameServicesManager::SaveToCloud() {
    if (!_result) return ServiceLogin();
    // A record that never saw the cloud copy must not replace it: weigh that copy first.
    if (GameManager::instance && GameManager::instance->CloudUnseen()) return StartMergeRead();
    OpenSavedGame(Constant::CLOUD_SAVE_FILE_NAME, true);
}

void GameServicesManager::StartMergeRead() {
    // The start-up's own read (or its late answer) does the same.
    if (_mergeRead || _launchRead == LaunchRead::Waiting || _launchRead == LaunchRead::Abandoned) return;
    // Set before the request, because ConvertByteToDate looks at this flag to tell a merge from an
    // ordinary read. It also keeps repeated saves from stacking up reads while one is on its way.
    _mergeRead = true;
    engine::Log::warning("Asking the cloud for its copy before the first cloud write");
    OpenSavedGame(Constant::CLOUD_SAVE_FILE_NAME, false);
}

// As with saving, a signed-out call only signs in and does not go on to read. Outside the launch
// and a merge, the copy that arrives is installed without comparing its age.
void GameServicesManager::LoadFromCloud() {
    if (_result) return OpenSavedGame(Constant::CLOUD_SAVE_FILE_NAME, false);
    ServiceLogin();
}

// Reading and writing share this first step, and bSave picks the path once the game is open. When
// copies conflict, the service is asked to settle on the one with the longest play time.
void GameServicesManager::OpenSavedGame(const std::string& filename, bool bSave) {
    if (!_services) return;
    _services->openSavedGame(
        filename, engine::DataSource::ReadCacheOrNetwork,
        engine::ConflictResolutionStrategy::UseLongestPlaytime,
        [this, bSave](engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& game) {
            if (bSave) {
                OnSavedGameOpenedToSave(status, game);
            } else {
                OnSavedGameOpenedToRead(status, game);
            }
        });
}

void GameServicesManager::OnSavedGameOpenedToSave(engine::SavedGameRequestStatus status,
                                                  const engine::SavedGameMetadata& game) {
    if (status != engine::SavedGameRequestStatus::Success) {
        engine::Log::warning(std::string("OnSavedGameOpenedToSave fail state = ") +
                             engine::statusName(status));
        return;
    }
    // The record is turned into text only now, after the open has answered, so changes made while
    // waiting are part of the write.
    std::string text = ConvertDataToString();
    // Without a record there is nothing to keep, and an empty cloud copy would only hide the last good one.
    if (text.empty()) {
        engine::Log::warning("OnSavedGameOpenedToSave: no save data to write");
        return;
    }
    // The played time only grows: a copy played longer elsewhere keeps its lead.
    engine::TimeSpan played = game.totalTimePlayed;
    // The cloud's time has to be handed over before PlayedTime is asked, or the total written back
    // could be lower than the one already stored there.
    if (GameManager::instance) {
        GameManager::instance->TakePlayedTime(game.totalTimePlayed);
        played = GameManager::instance->PlayedTime();
    }
    SaveGame(game, std::vector<std::uint8_t>(text.begin(), text.end()), played);
}

// An empty string means that there is no GameManager; the save path takes it as a reason not to
// write.
std::string GameServicesManager::ConvertDataToString() const {
    return GameManager::instance ? SaveDocument::Write(GameManager::instance->_saveData) : std::string();
}

void GameServicesManager::SaveGame(const engine::SavedGameMetadata& game, std::vector<std::uint8_t> savedData,
                                   engine::TimeSpan totalPlaytime) {
    if (!_services) return;
    engine::SavedGameMetadataUpdate update;
    update.playedTime = totalPlaytime;
    update.description = "Saved game at " + localDateTimeText(engine::DateTime::now());
    _services->commitUpdate(
        game, update, std::move(savedData),
        [this](engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& written) {
            OnSavedGameWritten(status, written);
        });
}

// A failed write is only logged. Nothing is queued here, as the next SaveToCloud opens the game
// again and writes the whole record as it is then.
void GameServicesManager::OnSavedGameWritten(engine::SavedGameRequestStatus status,
                                             const engine::SavedGameMetadata&) {
    if (status == engine::SavedGameRequestStatus::Success) {
        engine::Log::warning("data save success");
    } else {
        engine::Log::warning(std::string("data save fail, reason = ") + engine::statusName(status));
    }
}

void GameServicesManager::OnSavedGameOpenedToRead(engine::SavedGameRequestStatus status,
                                                  const engine::SavedGameMetadata& game) {
    if (status != engine::SavedGameRequestStatus::Success) {
        engine::Log::warning(std::string("OnSavedGameOpenedToRead fail, reason = ") +
                             engine::statusName(status));
        // Does nothing unless a launch read is open or abandoned, so a failed merge or requested
        // read passes through it unchanged.
        LaunchReadFailed(std::string("the cloud saved game could not be opened (") +
                         engine::statusName(status) + ")");
        // Without this, StartMergeRead would take the failed read as still running and refuse to
        // ask the cloud again.
        _mergeRead = false;
        return;
    }
    engine::Log::warning("OnSavedGameOpenedToRead success");
    LoadGameData(game);
}

void GameServicesManager::LoadGameData(const engine::SavedGameMetadata& game) {
    if (!_services) return;
    // The read callback brings only bytes, so the metadata is kept for the age comparison and the
    // played time that follow.
    _readGame = game;
    _services->readBinaryData(
        game, [this](engine::SavedGameRequestStatus status, const std::vector<std::uint8_t>& data) {
            OnSavedGameDataRead(status, data);
        });
}

void GameServicesManager::OnSavedGameDataRead(engine::SavedGameRequestStatus status,
                                              const std::vector<std::uint8_t>& data) {
    if (status != engine::SavedGameRequestStatus::Success) {
        engine::Log::warning(std::string("OnSavedGameDataRead fail, reason = ") + engine::statusName(status));
        LaunchReadFailed(std::string("the cloud saved game could not be read (") +
                         engine::statusName(status) + ")");
        _mergeRead = false;
        return;
    }
    engine::Log::warning("OnSavedGameDataRead success");
    ConvertByteToDate(data);
}

// Decides what a copy that has arrived may do. A launch read weighs it against the device's copy,
// a merge against a first-run record, and any other read installs whatever parses. For example, a
// launch read that timed out is Abandoned: if the record in play has seen the cloud, the copy is
// dropped; if not, the answer is handled as a merge.
void GameServicesManager::ConvertByteToDate(const std::vector<std::uint8_t>& data) {
    GameManager* gm = GameManager::instance;
    bool merge = _mergeRead;
    // Cleared before the first return, so no way out of this method leaves a merge marked as
    // pending.
    _mergeRead = false;
    if (_launchRead == LaunchRead::Abandoned) {
        _launchRead = LaunchRead::None;
        if (!gm || !gm->CloudUnseen()) {
            engine::Log::warning(
                "The cloud copy arrived after the start-up went on with the local copy; it is not installed");
            _isLoadEnd = true;
            return;
        }
        // The start-up went on with a first-run record: weigh the copy as the start-up would have.
        merge = true;
    }
    bool atLaunch = _launchRead == LaunchRead::Waiting;
    // Counts as an answer even if the copy turns out to be empty, older or unreadable;
    // EndLaunchRead reports this apart from whether anything was installed.
    if (atLaunch) _launchAnswered = true;
    // The record in play when merging is a first-run record that has not seen the cloud.
    LocalCopy local = atLaunch ? _launchLocal : LocalCopy{true, std::nullopt, true};
    std::string text(data.begin(), data.end());
    std::string error;
    std::string keptLocal;
    bool installed = false;
    if (text.empty()) {
        _launchNote = "the cloud saved game holds no document";
    } else if ((atLaunch || merge) && !(keptLocal = WeighCloudCopy(local, _readGame)).empty()) {
        _launchNote = keptLocal;
    } else if (auto record = SaveDocument::Parse(text, &error)) {
        if (gm) {
            // During the launch the load routine carries on with its own steps, so the refresh of
            // the screens is asked for only outside it.
            InstallCloudRecord(std::move(*record), !atLaunch);
            installed = true;
            if (atLaunch) _launchRead = LaunchRead::Installed;
        }
    } else {
        _launchNote = "the cloud copy cannot be read: " + error;
        engine::Log::warning("The cloud copy cannot be read: " + error);
    }
    // Still Waiting here means that nothing was installed, whichever branch was taken, so the
    // launch goes on with the local copy.
    if (atLaunch && _launchRead == LaunchRead::Waiting) _launchRead = LaunchRead::KeptLocal;
    if (merge && gm) {
        engine::Log::warning(installed ? std::string("Installed the cloud copy over the first-run record")
                                       : "Kept the record in play: " + _launchNote);
        // The cloud has been heard: from now on the record in play may be written there.
        gm->SetCloudUnseen(false);
        // Must come after the flag is cleared: the save also asks for a cloud write, and
        // SaveToCloud would answer a set flag with another merge read.
        gm->SaveData();
    }
    _isLoadEnd = true;
}

// A missing local record or one that has not seen the cloud gives way to any copy. Otherwise only
// a strictly older cloud copy is refused: with a local save at 10:00, one from 09:59 is kept out
// and one from 10:00 wins.
std::string GameServicesManager::WeighCloudCopy(const LocalCopy& local, const engine::SavedGameMetadata& cloud) {
    if (!local.exists || local.cloudUnseen) return {};
    // An older store kept no time: without one the local copy cannot be shown to be older.
    if (!local.savedAt) return "the local copy has no saved time, so it is kept";
    if (cloud.lastModifiedUtc < *local.savedAt)
        return "the cloud copy (saved " + cloud.lastModifiedUtc.toIsoString() + ") is older than the local one (saved " +
               local.savedAt->toIsoString() + ")";
    return {};
}

// Needs a live GameManager, which the caller has checked, and _readGame must still describe the
// copy that the record came from.
void GameServicesManager::InstallCloudRecord(GameManager::DATA record, bool outsideLaunch) {
    GameManager* gm = GameManager::instance;
    gm->InstallSaveData(std::move(record));
    gm->TakePlayedTime(_readGame.totalTimePlayed);
    if (outsideLaunch) gm->RefreshAfterInstall();
}

// Has to run before the answer arrives, since only the Waiting state makes ConvertByteToDate treat
// a copy as the launch's. Clearing the note and the answered flag keeps an earlier read from
// showing in this one's result.
void GameServicesManager::BeginLaunchRead(LocalCopy local) {
    _launchRead = LaunchRead::Waiting;
    _launchLocal = local;
    _launchAnswered = false;
    _launchNote.clear();
}

void GameServicesManager::LaunchReadFailed(const std::string& why) {
    // The late read has now ended too, so StartMergeRead is free to ask again. No note is left, as
    // the start-up has already moved on.
    if (_launchRead == LaunchRead::Abandoned) _launchRead = LaunchRead::None;
    if (_launchRead != LaunchRead::Waiting) return;
    _launchRead = LaunchRead::Failed;
    _launchNote = why;
}

bool GameServicesManager::EndLaunchRead(std::string* why, bool* answered) {
    // Taken first, because the state is overwritten below before the result is returned.
    bool installed = _launchRead == LaunchRead::Installed;
    if (answered) *answered = _launchAnswered;
    if (why)
        *why = _launchRead == LaunchRead::Waiting ? "the cloud read did not answer in time" : _launchNote;
    // A read still on its way must not replace the record the start-up goes on with.
    _launchRead = _launchRead == LaunchRead::Waiting ? LaunchRead::Abandoned : LaunchRead::None;
    return installed;
}

// Without services nothing can be on its way, so that counts as finished.
bool GameServicesManager::FinishPending(double seconds) {
    if (!_services) return true;
    bool done = _services->finishPending(seconds);
    if (!done) engine::Log::warning("A cloud request was still on its way when the game stopped waiting for it");
    return done;
}

// A completed task without a user is logged as a failure too, which also keeps the null pointer
// from being read below.
void GameServicesManager::LogAuthResult(engine::AuthTaskStatus status, const engine::AuthUser* user) const {
    if (status != engine::AuthTaskStatus::Completed || !user) {
        engine::Log::info("failed");
        return;
    }
    // Who the player is stays out of the log: both are shown masked.
    engine::Log::info("user id " + engine::maskedForLog(user->userId) + "\nemail " +
                      engine::maskedForLog(user->email));
}

void GameServicesManager::OnClickLoginAnonymous() {
    if (!_auth) return;
    _auth->signInAnonymously(
        [this](engine::AuthTaskStatus status, const engine::AuthUser* user) { LogAuthResult(status, user); });
}

// Checks once a frame, with no time limit, until there are services with a non-empty user id.
// _auth needs no check of its own, since CreateServices makes it together with _services.
engine::Routine GameServicesManager::coLogin() {
    engine::Log::info("\nTry to get Token...");
    while (!_services || _services->localUserId().empty())
        co_await engine::WaitForFrame();
    _auth->signInWithCredential(
        _services->localUserId(),
        [this](engine::AuthTaskStatus status, const engine::AuthUser* user) { LogAuthResult(status, user); });
}

// Static, so callers need no manager at hand; an event logged while no instance exists is dropped.
void GameServicesManager::LogEvent(std::string_view name,
                                   const std::vector<engine::AnalyticsParameter>& parameters) {
    if (instance) instance->_analytics.logEvent(name, parameters);
}
