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
    bool configured = false;
    std::filesystem::path dataDir;
    GameServicesSettings settings;
};

Configuration& configuration() {
    static Configuration c;
    return c;
}

std::string boolText(bool v) {
    return v ? "True" : "False";
}

// The device's date and time as a person reads it.
std::string localDateTimeText(const engine::DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year(), t.month(), t.day(),
                  t.hour(), t.minute(), t.second());
    return buffer;
}

} // namespace

void GameServicesManager::Configure(std::filesystem::path dataDir, GameServicesSettings settings) {
    configuration() = Configuration{true, std::move(dataDir), std::move(settings)};
}

void GameServicesManager::ResetConfiguration() {
    configuration() = Configuration{};
}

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
        engine::GameObject::dontDestroyOnLoad(gameObject());
    } else {
        engine::GameObject::destroy(gameObject());
    }
    Init();
}

void GameServicesManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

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

void GameServicesManager::InitGameService() {
    if (!_services) return;
    _services->setDebugLog(true);
    _services->activate();
}

void GameServicesManager::ServiceLogin() {
    if (!_services) return;
    _services->authenticate([this](engine::SignInStatus status) { ProcessAuthentication2(status); });
}

void GameServicesManager::ProcessAuthentication2(engine::SignInStatus status) {
    if (status == engine::SignInStatus::Success) {
        cloudCOnnected = true;
        _result = true;
    } else {
        cloudCOnnected = false;
    }
    engine::Log::warning("result = " + boolText(cloudCOnnected));
}

void GameServicesManager::SaveToCloud() {
    if (_result) return OpenSavedGame(Constant::CLOUD_SAVE_FILE_NAME, true);
    ServiceLogin();
}

void GameServicesManager::LoadFromCloud() {
    if (_result) return OpenSavedGame(Constant::CLOUD_SAVE_FILE_NAME, false);
    ServiceLogin();
}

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
    std::string text = ConvertDataToString();
    // Without a record there is nothing to keep, and an empty cloud copy would only hide the last good one.
    if (text.empty()) {
        engine::Log::warning("OnSavedGameOpenedToSave: no save data to write");
        return;
    }
    SaveGame(game, std::vector<std::uint8_t>(text.begin(), text.end()), engine::DateTime::now().timeOfDay());
}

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
        LaunchReadFailed(std::string("the cloud saved game could not be opened (") +
                         engine::statusName(status) + ")");
        return;
    }
    engine::Log::warning("OnSavedGameOpenedToRead success");
    LoadGameData(game);
}

void GameServicesManager::LoadGameData(const engine::SavedGameMetadata& game) {
    if (!_services) return;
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
        return;
    }
    engine::Log::warning("OnSavedGameDataRead success");
    ConvertByteToDate(data);
}

void GameServicesManager::ConvertByteToDate(const std::vector<std::uint8_t>& data) {
    if (_launchRead == LaunchRead::Abandoned) {
        _launchRead = LaunchRead::None;
        engine::Log::warning(
            "The cloud copy arrived after the start-up went on with the local copy; it is not installed");
        _isLoadEnd = true;
        return;
    }
    bool atLaunch = _launchRead == LaunchRead::Waiting;
    std::string text(data.begin(), data.end());
    std::string error;
    if (text.empty()) {
        _launchNote = "the cloud saved game holds no document";
    } else if (atLaunch && _launchLocalSavedAt && _readGame.lastModifiedUtc < *_launchLocalSavedAt) {
        _launchNote = "the cloud copy (saved " + _readGame.lastModifiedUtc.toIsoString() +
                      ") is older than the local one (saved " + _launchLocalSavedAt->toIsoString() + ")";
    } else if (auto record = SaveDocument::Parse(text, &error)) {
        if (GameManager::instance) {
            GameManager::instance->InstallSaveData(std::move(*record));
            if (atLaunch) _launchRead = LaunchRead::Installed;
        }
    } else {
        _launchNote = "the cloud copy cannot be read: " + error;
        engine::Log::warning("The cloud copy cannot be read: " + error);
    }
    if (atLaunch && _launchRead == LaunchRead::Waiting) _launchRead = LaunchRead::KeptLocal;
    // The top bar and the inventory screen are redrawn here once they exist.
    _isLoadEnd = true;
}

void GameServicesManager::BeginLaunchRead(std::optional<engine::DateTime> localSavedAt) {
    _launchRead = LaunchRead::Waiting;
    _launchLocalSavedAt = localSavedAt;
    _launchNote.clear();
}

void GameServicesManager::LaunchReadFailed(const std::string& why) {
    if (_launchRead == LaunchRead::Abandoned) _launchRead = LaunchRead::None;
    if (_launchRead != LaunchRead::Waiting) return;
    _launchRead = LaunchRead::Failed;
    _launchNote = why;
}

bool GameServicesManager::EndLaunchRead(std::string* why) {
    bool installed = _launchRead == LaunchRead::Installed;
    if (why)
        *why = _launchRead == LaunchRead::Waiting ? "the cloud read did not answer in time" : _launchNote;
    // A read still on its way must not replace the record the start-up goes on with.
    _launchRead = _launchRead == LaunchRead::Waiting ? LaunchRead::Abandoned : LaunchRead::None;
    return installed;
}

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

engine::Routine GameServicesManager::coLogin() {
    engine::Log::info("\nTry to get Token...");
    while (!_services || _services->localUserId().empty())
        co_await engine::WaitForFrame();
    _auth->signInWithCredential(
        _services->localUserId(),
        [this](engine::AuthTaskStatus status, const engine::AuthUser* user) { LogAuthResult(status, user); });
}

void GameServicesManager::LogEvent(std::string_view name,
                                   const std::vector<engine::AnalyticsParameter>& parameters) {
    if (instance) instance->_analytics.logEvent(name, parameters);
}
