#pragma once
// The phone's in-app update service: asks the store whether a newer version exists, downloads
// it (a flexible update in the background while the game goes on, or an immediate one the
// player waits for) and installs it. Every request returns an operation its owner polls once
// per frame; the service fills it in later, on the main thread, and it may end in a failure.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class UpdateAvailability : std::int32_t {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    // An immediate update the developer asked for is already under way.
    DeveloperTriggeredUpdateInProgress = 3,
};

enum class AppUpdateStatus : std::int32_t {
    Unknown = 0,
    Pending = 1,
    Downloading = 2,
    Downloaded = 3,
    Installing = 4,
    Installed = 5,
    Failed = 6,
    Canceled = 7,
};

enum class AppUpdateType : std::int32_t { Flexible = 0, Immediate = 1 };

enum class AppUpdateErrorCode : std::int32_t {
    NoError = 0,
    ErrorUnknown = 1,
    ErrorApiNotAvailable = 2,
    ErrorUpdateUnavailable = 3,
    ErrorUpdateNotAllowed = 4,
    ErrorDownloadNotPresent = 5,
    ErrorUpdateInProgress = 6,
    ErrorInternalError = 7,
    ErrorUpdateFailed = 8,
};

const char* statusName(UpdateAvailability availability);
const char* statusName(AppUpdateStatus status);
const char* statusName(AppUpdateErrorCode code);

struct AppUpdateInfo {
    UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
    // The state of an update already under way; Unknown when there is none.
    AppUpdateStatus appUpdateStatus = AppUpdateStatus::Unknown;
    std::int32_t availableVersionCode = 0;
    std::int64_t bytesDownloaded = 0;
    std::int64_t totalBytesToDownload = 0;
    bool flexibleAllowed = false;
    bool immediateAllowed = false;

    bool isUpdateTypeAllowed(AppUpdateType type) const {
        return type == AppUpdateType::Flexible ? flexibleAllowed : immediateAllowed;
    }
    // One line for a log: availability, status, version and bytes.
    std::string describe() const;
};

// A request in flight. Done once the service has answered; successful when done without error.
class AppUpdateOperation {
  public:
    virtual ~AppUpdateOperation() = default;
    bool isDone() const { return _done; }
    AppUpdateErrorCode error() const { return _error; }
    bool isSuccessful() const { return _done && _error == AppUpdateErrorCode::NoError; }

  protected:
    bool _done = false;
    AppUpdateErrorCode _error = AppUpdateErrorCode::NoError;
};

// The answer to "is there a newer version?".
class AppUpdateInfoOperation : public AppUpdateOperation {
  public:
    const AppUpdateInfo& result() const { return _info; }

  protected:
    AppUpdateInfo _info;
};

// An update being downloaded: its status and progress change from frame to frame. It is done
// once the download has ended (downloaded, failed or refused); installing comes after, through
// completeUpdate, and shows in the same status.
class AppUpdateRequest : public AppUpdateOperation {
  public:
    AppUpdateStatus status() const { return _status; }
    // 0 to 1.
    float downloadProgress() const {
        return _totalBytes > 0 ? float(double(_bytesDownloaded) / double(_totalBytes)) : 0.0f;
    }
    std::int64_t bytesDownloaded() const { return _bytesDownloaded; }
    std::int64_t totalBytesToDownload() const { return _totalBytes; }

  protected:
    AppUpdateStatus _status = AppUpdateStatus::Pending;
    std::int64_t _bytesDownloaded = 0;
    std::int64_t _totalBytes = 0;
};

class AppUpdateManager {
  public:
    virtual ~AppUpdateManager() = default;
    virtual std::shared_ptr<const AppUpdateInfoOperation> getAppUpdateInfo() = 0;
    // Starts downloading the update `info` offers, of the kind asked for.
    virtual std::shared_ptr<const AppUpdateRequest> startUpdate(const AppUpdateInfo& info, AppUpdateType type) = 0;
    // Installs the downloaded update (the request's status moves to Installing, then
    // Installed). Fails with ErrorDownloadNotPresent when nothing has been downloaded.
    virtual std::shared_ptr<const AppUpdateOperation> completeUpdate() = 0;
};

} // namespace engine
