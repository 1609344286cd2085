#pragma once
// The application settings asset ("AppSettings"): version text, supported languages and
// the fields the services read. Members the game does not know are ignored, so settings
// can be added before the code that reads them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tables/SystemLanguage.h"

namespace Tables {

class AppSettings {
  public:
    static constexpr const char* ASSET_NAME = "AppSettings";

    std::string appTitle;
    std::string codeName;
    std::string version;
    std::string buildSign;
    SystemLanguage defaultLanguage = SystemLanguage::English;
    // Korean at index 0, English at index 1.
    std::vector<SystemLanguage> supportedLanguages;
    std::vector<std::string> supportedLanguageNames;
    std::string fontNormal;
    std::string fontRich;
    std::string richTextMaterialPreset;
    std::string signInServerClientId;
    bool useAuthEmulator = false;

    // The asset, read from the resources on first use; null when it is absent or broken
    // (the reason is logged once).
    static const AppSettings* In();
    // Forgets the cached asset so the next In reads it again.
    static void Reload();
    // Null with the reason in *error when the text is not a settings object.
    static std::optional<AppSettings> Parse(std::string_view json, std::string* error);

    static std::int32_t GetSupportedLanguageIndex(SystemLanguage language);
    static SystemLanguage GetSupportLanguage(std::int32_t index);
    static std::vector<SystemLanguage> GetSupportedLanguages();
    static bool CheckSupportedLanguage(SystemLanguage) { return true; }
    static std::string GetSupportedLanguageName(SystemLanguage language);
    static std::string GetSupportedLanguageName(std::int32_t index);
    // "korean", "english"
    static std::string MakeLangAssetName(SystemLanguage language);
    static SystemLanguage ConvertSupportLanguage(SystemLanguage hopeLanguage) { return hopeLanguage; }
    static SystemLanguage ConvertSupportLanguage() { return DeviceSystemLanguage(); }

    const std::string& displayVersion() const { return version; }
    const std::string& GetAppleVersion() const { return version; }
    std::string MakeVersionStr() const { return "v" + version; }
    std::optional<std::int32_t> GetGoogleVersion(std::int32_t extCode) const {
        return GetBuildCode(version, extCode);
    }

    // major * 10,000,000 + minor * 100,000 + build * 1,000 + revision * 10 + extCode, an
    // absent build or revision counting -1. None for a text that is not 2 to 4 numbers.
    static std::optional<std::int32_t> GetBuildCode(std::string_view ver, std::int32_t extCode);
};

} // namespace Tables
