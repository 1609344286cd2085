#pragma once
// The device's language, as far as the texts care: Korean devices read the Korean column,
// every other language reads English.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Tables {

enum class SystemLanguage : std::int32_t {
    Unknown = 0,
    Korean,
    English,
    Japanese,
    Chinese,
    German,
    French,
    Spanish,
};

// "Korean", "English", ...
const char* SystemLanguageName(SystemLanguage language);
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);
// From a locale text such as "ko_KR.UTF-8" or "ja:en" (the first entry decides).
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// From the environment: the first set of LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
SystemLanguage DeviceSystemLanguage();

} // namespace Tables
