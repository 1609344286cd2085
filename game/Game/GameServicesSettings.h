#pragma once
// How the game services behave on this machine: where the cloud folder is, how slow and how
// unreliable sign-in and cloud requests are, and how long the start-up waits for the cloud.
// Read from the "services" member of the settings asset "AppSettings", then from the data
// folder's "services.json" (same members), so one data folder can point at another's cloud.
// The in-app update stand-in is set here too: what the store offers, how fast it answers and
// downloads, and how often it fails.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/services/LocalAppUpdateManager.h"

class GameServicesSettings {
  public:
    static constexpr const char* OVERRIDE_FILE = "services.json";

    // Relative paths are taken from the data folder.
    std::string cloudFolder = "cloud";
    double signInDelaySeconds = 0.1;
    double requestDelaySeconds = 0.2;
    double authDelaySeconds = 0.2;
    // Chance that one request fails, 0 to 1.
    double failureRate = 0;
    std::uint64_t seed = 1;
    double cloudReadTimeoutSeconds = 3;
    bool debugLog = true;
    // "none", "flexible" (an update downloaded while the title waits), "immediate" (an
    // update the player must take) or "unknown" (the store reports no state).
    std::string updateOffer = "none";
    double updateDelaySeconds = 0;
    // Chance that one update request fails, 0 to 1; drawn apart from the other services.
    double updateFailureRate = 0;
    double updateDownloadSeconds = 3;
    double updateInstallSeconds = 1;

    // The asset's values, then the data folder's; a broken source is logged and skipped.
    static GameServicesSettings Load(const std::filesystem::path& dataDir);
    // Takes the members present in a JSON object. False with what is wrong in *error.
    bool Apply(std::string_view json, std::string* error);
    std::filesystem::path CloudFolder(const std::filesystem::path& dataDir) const;
    // How the in-app update stand-in behaves.
    engine::LocalAppUpdateConfig UpdateConfig() const;
};
