/*
 * Turns update states and error codes into fixed text and joins them into one line describing an
 * update.
 */
#include "engine/services/AppUpdateManager.h"

namespace engine {

// Returns a string literal, which the caller need not copy or free. The switch has no default, so
// compilers that check enum switches can warn when a new value has no case.
const char* statusName(UpdateAvailability availability) {
    switch (availability) {
    case UpdateAvailability::Unknown:
        return "Unknown";
    case UpdateAvailability::UpdateNotAvailable:
        return "UpdateNotAvailable";
    case UpdateAvailability::UpdateAvailable:
        return "UpdateAvailable";
    case UpdateAvailability::DeveloperTriggeredUpdateInProgress:
        return "DeveloperTriggeredUpdateInProgress";
    }
    // Reached only by a value outside the cases, such as one cast from an integer.
    return "Unknown";
}

const char* statusName(AppUpdateStatus status) {
    switch (status) {
    case AppUpdateStatus::Unknown:
        return "Unknown";
    case AppUpdateStatus::Pending:
        return "Pending";
    case AppUpdateStatus::Downloading:
        return "Downloading";
    case AppUpdateStatus::Downloaded:
        return "Downloaded";
    case AppUpdateStatus::Installing:
        return "Installing";
    case AppUpdateStatus::Installed:
        return "Installed";
    case AppUpdateStatus::Failed:
        return "Failed";
    case AppUpdateStatus::Canceled:
        return "Canceled";
    }
    return "Unknown";
}

const char* statusName(AppUpdateErrorCode code) {
    switch (code) {
    case AppUpdateErrorCode::NoError:
        return "NoError";
    case AppUpdateErrorCode::ErrorUnknown:
        return "ErrorUnknown";
    case AppUpdateErrorCode::ErrorApiNotAvailable:
        return "ErrorApiNotAvailable";
    case AppUpdateErrorCode::ErrorUpdateUnavailable:
        return "ErrorUpdateUnavailable";
    case AppUpdateErrorCode::ErrorUpdateNotAllowed:
        return "ErrorUpdateNotAllowed";
    case AppUpdateErrorCode::ErrorDownloadNotPresent:
        return "ErrorDownloadNotPresent";
    case AppUpdateErrorCode::ErrorUpdateInProgress:
        return "ErrorUpdateInProgress";
    case AppUpdateErrorCode::ErrorInternalError:
        return "ErrorInternalError";
    case AppUpdateErrorCode::ErrorUpdateFailed:
        return "ErrorUpdateFailed";
    }
    // A code without a case reads the same as a real ErrorUnknown, so the text alone cannot tell
    // them apart.
    return "ErrorUnknown";
}

// Gives for example "availability UpdateAvailable, status Downloading, version 12, 50/200 bytes".
std::string AppUpdateInfo::describe() const {
    // The first piece must be a std::string, since two C strings cannot be joined with +.
    return std::string("availability ") + statusName(updateAvailability) + ", status " +
           statusName(appUpdateStatus) + ", version " + std::to_string(availableVersionCode) + ", " +
           std::to_string(bytesDownloaded) + "/" + std::to_string(totalBytesToDownload) + " bytes";
}

} // namespace engine
