/*
 * Converts between language values, their names and locale codes, all from one table. The device
 * language is found by taking an environment value and passing it to the locale parser, which
 * looks at its first two letters.
 */
#include "Tables/SystemLanguage.h"

#include <cstdlib>

#include "Tables/EnumInfo.h"

namespace Tables {
namespace {
struct Entry {
    SystemLanguage language;
    const char* name;
    const char* code;
};
constexpr Entry kLanguages[] = {
    {SystemLanguage::Unknown, "Unknown", ""},   {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::English, "English", "en"}, {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Chinese, "Chinese", "zh"}, {SystemLanguage::German, "German", "de"},
    {SystemLanguage::French, "French", "fr"},   {SystemLanguage::Spanish, "Spanish", "es"},
};
} // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const Entry& e : kLanguages)
        if (e.language == language) return e.name;
    return "Unknown";
}

// "korean" gives Korean. The name "Unknown" is a valid entry, so it returns a value, not nullopt.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (const Entry& e : kLanguages)
        if (EqualsIgnoreCase(name, e.name)) return e.language;
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // "ko_KR.UTF-8" becomes "ko", and "C" is too short and gives Unknown.
    std::string code = ToLowerAscii(locale.substr(0, 2));
    if (code.size() < 2) return SystemLanguage::Unknown;
    for (const Entry& e : kLanguages)
        if (*e.code && code == e.code) return e.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceSystemLanguage() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable settles the answer even if its language is not listed:
        // LC_ALL=C hides LANG=ko_KR.
        if (value && *value) return SystemLanguageFromLocale(value);
    }
    return SystemLanguage::Unknown;
}

} // namespace Tables
