#pragma once
// Sign-in to the game services and the one cloud saved game that holds the save document.
// Every local save is followed by a cloud write; the cloud copy is read at launch when
// sign-in has already succeeded, and on request. Results arrive on the main thread.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "Game/GameServicesSettings.h"
#include "engine/core/Component.h"
#include "engine/datetime/DateTime.h"
#include "engine/routines/Routine.h"
#include "engine/services/Analytics.h"
#include "engine/services/AuthService.h"
#include "engine/services/GameServices.h"

class GameServicesManager : public engine::ComponentT<GameServicesManager> {
  public:
    // What became of the cloud read the start-up asked for.
    enum class LaunchRead { None, Waiting, Installed, KeptLocal, Failed, Abandoned };

    static GameServicesManager* instance;

    bool cloudCOnnected = false;
    bool _result = false;
    bool _isLoadEnd = false;

    // The data folder and settings every manager made from now on uses for its services.
    static void Configure(std::filesystem::path dataDir, GameServicesSettings settings);
    static void ResetConfiguration();
    // The settings given to Configure; the defaults before (an unattended run).
    static const GameServicesSettings& ConfiguredSettings();

    GameServicesManager() = default;
    GameServicesManager(const GameServicesManager& other);
    ~GameServicesManager() override;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void ServiceLogin();
    void OnClickServiceLogin() { ServiceLogin(); }
    void ProcessAuthentication2(engine::SignInStatus status);
    bool CheckLogin() const { return _result; }
    void SaveToCloud();
    void LoadFromCloud();
    void OpenSavedGame(const std::string& filename, bool bSave);
    void OnSavedGameOpenedToSave(engine::SavedGameRequestStatus status,
                                 const engine::SavedGameMetadata& game);
    std::string ConvertDataToString() const;
    void SaveGame(const engine::SavedGameMetadata& game, std::vector<std::uint8_t> savedData,
                  engine::TimeSpan totalPlaytime);
    void OnSavedGameWritten(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata& game);
    void OnSavedGameOpenedToRead(engine::SavedGameRequestStatus status,
                                 const engine::SavedGameMetadata& game);
    void LoadGameData(const engine::SavedGameMetadata& game);
    void OnSavedGameDataRead(engine::SavedGameRequestStatus status, const std::vector<std::uint8_t>& data);
    void ConvertByteToDate(const std::vector<std::uint8_t>& data);
    void OnClickLoginAnonymous();
    engine::Routine coLogin();
    void InitGameService();

    // What the device holds, against which a cloud copy is weighed.
    struct LocalCopy {
        bool exists = false;                   // a readable local record
        std::optional<engine::DateTime> savedAt; // none in older stores
        bool cloudUnseen = false;              // made here without having seen the cloud copy
    };

    // The start-up's cloud read: the copy is installed only when it is not older than the
    // local one (see WeighCloudCopy).
    void BeginLaunchRead(LocalCopy local);
    LaunchRead LaunchReadState() const { return _launchRead; }
    // Closes the start-up's read; a result that arrives later is not installed. True when the
    // cloud record was installed; otherwise *why says what happened. *answered: the cloud
    // answered (with a copy, an empty saved game or a copy kept out).
    bool EndLaunchRead(std::string* why, bool* answered = nullptr);
    // True while a read that merges the cloud copy into a first-run record is on its way.
    bool MergeReadPending() const { return _mergeRead; }
    double CloudReadTimeoutSeconds() const { return _settings.cloudReadTimeoutSeconds; }

    // Quitting or going to the background: the cloud requests on their way (a write) are
    // finished now, waiting at most `seconds`. False when some were still running.
    bool FinishPending(double seconds);

    engine::Analytics& analytics() { return _analytics; }
    // Logs an analytics event by name ("OnClickSave", "StageClear1", ...).
    static void LogEvent(std::string_view name,
                         const std::vector<engine::AnalyticsParameter>& parameters = {});

  private:
    void CreateServices();
    // Asks the cloud for its copy again, to weigh it against the record in play as at launch.
    void StartMergeRead();
    // Empty when the cloud copy should replace the local record; otherwise why not.
    static std::string WeighCloudCopy(const LocalCopy& local, const engine::SavedGameMetadata& cloud);
    void InstallCloudRecord(GameManager::DATA record, bool outsideLaunch);
    void LaunchReadFailed(const std::string& why);
    void LogAuthResult(engine::AuthTaskStatus status, const engine::AuthUser* user) const;

    GameServicesSettings _settings;
    std::unique_ptr<engine::GameServices> _services;
    std::unique_ptr<engine::AuthService> _auth;
    engine::Analytics _analytics;
    engine::SavedGameMetadata _readGame;
    LaunchRead _launchRead = LaunchRead::None;
    LocalCopy _launchLocal;
    bool _launchAnswered = false;
    bool _mergeRead = false;
    std::string _launchNote;
};
