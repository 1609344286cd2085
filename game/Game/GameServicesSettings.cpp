/*
 * Fills the service settings from JSON in two layers and hands out values derived from them. Load
 * starts from the defaults, applies the asset's section and then the override file, so a member
 * set in both ends with the file's value. Both layers pass through Apply, which works on a copy
 * and takes it over only once every member has passed.
 */
#include "Game/GameServicesSettings.h"

#include <nlohmann/json.hpp>

#include "Tables/AppSettings.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"

namespace {
using Json = nlohmann::json;

// An absent member is no error: out keeps its value. On a bad one out is untouched and error,
// which must not be null, gets the message. Both bounds are allowed, so 600 passes for 0 to 600
// and 600.5 fails.
bool number(const Json& doc, const char* name, double low, double high, double& out, std::string* error) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_number() || it->get<double>() < low || it->get<double>() > high) {
        *error = std::string("\"") + name + "\" expects a number from " + std::to_string(low) + " to " +
                 std::to_string(high);
        return false;
    }
    out = it->get<double>();
    return true;
}

struct Offer {
    const char* name;
    engine::UpdateAvailability availability;
};
constexpr Offer kOffers[] = {{"none", engine::UpdateAvailability::UpdateNotAvailable},
                             {"flexible", engine::UpdateAvailability::UpdateAvailable},
                             {"immediate", engine::UpdateAvailability::DeveloperTriggeredUpdateInProgress},
                             {"unknown", engine::UpdateAvailability::Unknown}};

const Offer* findOffer(const std::string& name) {
    for (const Offer& offer : kOffers)
        if (name == offer.name) return &offer;
    return nullptr;
}

} // namespace

bool GameServicesSettings::Apply(std::string_view json, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // turns into an error.
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return *error = "not a JSON object", false;
    GameServicesSettings s = *this;
    if (auto it = doc.find("cloudFolder"); it != doc.end()) {
        if (!it->is_string() || it->get<std::string>().empty())
            return *error = "\"cloudFolder\" expects a folder", false;
        s.cloudFolder = it->get<std::string>();
    }
    // The seed travels as a double because number() reads doubles. The cap of 9.0e15 lies below
    // 2^53, so whole seeds up to it survive the trip unchanged; a fraction is cut off, 7.9
    // becoming 7.
    double seed = double(s.seed);
    if (!number(doc, "signInDelaySeconds", 0, 600, s.signInDelaySeconds, error) ||
        !number(doc, "requestDelaySeconds", 0, 600, s.requestDelaySeconds, error) ||
        !number(doc, "authDelaySeconds", 0, 600, s.authDelaySeconds, error) ||
        !number(doc, "failureRate", 0, 1, s.failureRate, error) ||
        !number(doc, "cloudReadTimeoutSeconds", 0, 600, s.cloudReadTimeoutSeconds, error) ||
        !number(doc, "seed", 0, 9.0e15, seed, error) ||
        !number(doc, "updateDelaySeconds", 0, 600, s.updateDelaySeconds, error) ||
        !number(doc, "updateFailureRate", 0, 1, s.updateFailureRate, error) ||
        !number(doc, "updateDownloadSeconds", 0, 3600, s.updateDownloadSeconds, error) ||
        !number(doc, "updateInstallSeconds", 0, 600, s.updateInstallSeconds, error))
        return false;
    s.seed = std::uint64_t(seed);
    if (auto it = doc.find("debugLog"); it != doc.end()) {
        if (!it->is_boolean()) return *error = "\"debugLog\" expects true or false", false;
        s.debugLog = it->get<bool>();
    }
    if (auto it = doc.find("updateOffer"); it != doc.end()) {
        if (!it->is_string() || !findOffer(it->get<std::string>()))
            return *error = "\"updateOffer\" expects \"none\", \"flexible\", \"immediate\" or \"unknown\"", false;
        s.updateOffer = it->get<std::string>();
    }
    *this = s;
    return true;
}

GameServicesSettings GameServicesSettings::Load(const std::filesystem::path& dataDir) {
    GameServicesSettings s;
    std::string error;
    if (auto text = engine::Resources::loadText(Tables::AppSettings::ASSET_NAME)) {
        Json doc = Json::parse(*text, nullptr, false);
        auto services = doc.is_object() ? doc.find("services") : doc.end();
        // dump() turns the section back into text so that it takes the same route as the override
        // file.
        if (doc.is_object() && services != doc.end() && !s.Apply(services->dump(), &error))
            engine::Log::error(std::string(Tables::AppSettings::ASSET_NAME) + " services: " + error);
    }
    std::filesystem::path file = dataDir / OVERRIDE_FILE;
    std::error_code ec;
    // The error-code overload does not throw; a path that cannot be checked counts as absent.
    if (!std::filesystem::exists(file, ec)) return s;
    auto text = engine::readWholeFile(file, 65536, &error);
    // A failed Apply leaves s as it was, so the asset's values survive a broken override.
    if (!text || !s.Apply(*text, &error)) engine::Log::error(file.string() + ": " + error);
    return s;
}

std::filesystem::path GameServicesSettings::CloudFolder(const std::filesystem::path& dataDir) const {
    std::filesystem::path folder(cloudFolder);
    return folder.is_absolute() ? folder : dataDir / folder;
}

engine::LocalAppUpdateConfig GameServicesSettings::UpdateConfig() const {
    engine::LocalAppUpdateConfig config;
    // The offset gives update requests a seed of their own: seed 1 becomes 4.
    config.requests = {updateDelaySeconds, updateFailureRate, seed + 3};
    const Offer* offer = findOffer(updateOffer);
    // Apply admits only names from the table, but updateOffer is a public field; an unlisted text
    // set directly counts as no update.
    config.offer = offer ? offer->availability : engine::UpdateAvailability::UpdateNotAvailable;
    config.downloadSeconds = updateDownloadSeconds;
    config.installSeconds = updateInstallSeconds;
    return config;
}
