/*
 * Turns the settings JSON into an AppSettings value and serves one cached copy of it to the static
 * lookups. In loads the text on first use, hands it to Parse and keeps the result in g_settings;
 * the list lookups go through In and answer with Unknown or something empty when it gives null.
 * Parse is all or nothing: the first member it cannot read ends it with a reason, while an absent
 * one keeps its default. GetBuildCode stands apart and works on its arguments alone.
 */
#include "Tables/AppSettings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "Tables/EnumInfo.h"
#include "Utils/LogEx.h"
#include "engine/resources/Resources.h"

namespace Tables {
namespace {
using Json = nlohmann::json;

std::optional<AppSettings> g_settings;
// True once a load was tried, even a failed one, so an empty g_settings then means "failed" and
// not "still to be read".
bool g_read = false;

// An explicit null counts as absent, so both keep the default. The pointer aims into doc and holds
// only as long as doc does.
const Json* member(const Json& doc, const char* name) {
    auto it = doc.find(name);
    return it == doc.end() || it->is_null() ? nullptr : &*it;
}

// An absent member is a success that leaves out as it was. error must not be null here; Parse sees
// to that.
bool readText(const Json& doc, const char* name, std::string& out, std::string* error) {
    const Json* v = member(doc, name);
    if (!v) return true;
    if (!v->is_string()) {
        *error = std::string("\"") + name + "\" expects a string";
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// Accepts names only: a number is refused even if it matches an enum value. On failure out keeps
// its old value.
bool readLanguage(const Json& v, SystemLanguage& out) {
    if (v.is_string()) {
        auto parsed = ParseSystemLanguage(v.get<std::string>());
        if (parsed) out = *parsed;
        return parsed.has_value();
    }
    return false;
}

// Entries are appended in file order because the lookups use the position as index. Unlike a null
// member, a null entry inside a list fails the parse.
bool readLists(const Json& doc, AppSettings& s, std::string* error) {
    if (const Json* langs = member(doc, "supportedLanguages")) {
        if (!langs->is_array()) return *error = "\"supportedLanguages\" expects an array", false;
        for (const auto& v : *langs) {
            SystemLanguage language{};
            if (!readLanguage(v, language)) return *error = "\"supportedLanguages\" holds " + v.dump(), false;
            s.supportedLanguages.push_back(language);
        }
    }
    if (const Json* names = member(doc, "supportedLanguageNames")) {
        if (!names->is_array()) return *error = "\"supportedLanguageNames\" expects an array", false;
        for (const auto& v : *names) {
            if (!v.is_string()) return *error = "\"supportedLanguageNames\" expects strings", false;
            s.supportedLanguageNames.push_back(v.get<std::string>());
        }
    }
    return true;
}

} // namespace

std::optional<AppSettings> AppSettings::Parse(std::string_view json, std::string* error) {
    std::string ignored;
    // Lets the helpers and the returns below write *error without a check when the caller wants no
    // reason.
    if (!error) error = &ignored;
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // that the next line tests.
    Json doc = Json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return *error = "not a JSON object", std::nullopt;
    AppSettings s;
    for (auto [name, field] : {std::pair{"appTitle", &s.appTitle}, std::pair{"codeName", &s.codeName},
                               std::pair{"version", &s.version}, std::pair{"buildSign", &s.buildSign},
                               std::pair{"fontNormal", &s.fontNormal}, std::pair{"fontRich", &s.fontRich},
                               std::pair{"richTextMaterialPreset", &s.richTextMaterialPreset},
                               std::pair{"signInServerClientId", &s.signInServerClientId}})
        if (!readText(doc, name, *field, error)) return std::nullopt;
    if (const Json* v = member(doc, "defaultLanguage"); v && !readLanguage(*v, s.defaultLanguage))
        return *error = "\"defaultLanguage\" names no language", std::nullopt;
    if (const Json* v = member(doc, "useAuthEmulator")) {
        if (!v->is_boolean()) return *error = "\"useAuthEmulator\" expects true or false", std::nullopt;
        s.useAuthEmulator = v->get<bool>();
    }
    if (!readLists(doc, s, error)) return std::nullopt;
    return s;
}

const AppSettings* AppSettings::In() {
    if (g_read) return g_settings ? &*g_settings : nullptr;
    // Set before the load, so a missing or broken asset is not read and logged again on each call;
    // only Reload allows another try.
    g_read = true;
    auto text = engine::Resources::loadText(ASSET_NAME);
    if (!text) {
        LogEx::E(Log::Resources, "Resource Loading failed! - {0}", ASSET_NAME);
        return nullptr;
    }
    std::string error;
    g_settings = Parse(*text, &error);
    if (!g_settings) LogEx::E(Log::Resources, "{0}: {1}", ASSET_NAME, error);
    return g_settings ? &*g_settings : nullptr;
}

// Destroys the cached value, so a pointer taken from In earlier must not be used after this.
void AppSettings::Reload() {
    g_read = false;
    g_settings.reset();
}

// Does not consult the asset: Korean gives 0 and every other language gives 1, so both lists in
// the asset have to keep that order.
std::int32_t AppSettings::GetSupportedLanguageIndex(SystemLanguage language) {
    return language == SystemLanguage::Korean ? 0 : 1;
}

SystemLanguage AppSettings::GetSupportLanguage(std::int32_t index) {
    const AppSettings* s = In();
    if (!s || index < 0 || std::size_t(index) >= s->supportedLanguages.size()) return SystemLanguage::Unknown;
    return s->supportedLanguages[std::size_t(index)];
}

std::vector<SystemLanguage> AppSettings::GetSupportedLanguages() {
    const AppSettings* s = In();
    return s ? s->supportedLanguages : std::vector<SystemLanguage>{};
}

std::string AppSettings::GetSupportedLanguageName(SystemLanguage language) {
    return GetSupportedLanguageName(GetSupportedLanguageIndex(language));
}

std::string AppSettings::GetSupportedLanguageName(std::int32_t index) {
    const AppSettings* s = In();
    if (!s || index < 0 || std::size_t(index) >= s->supportedLanguageNames.size()) return {};
    return s->supportedLanguageNames[std::size_t(index)];
}

std::string AppSettings::MakeLangAssetName(SystemLanguage language) {
    return ToLowerAscii(SystemLanguageName(language));
}

// Reads ver piece by piece into parts, then weighs them. "1.2.3" with extCode 4 gives 10,000,000 +
// 200,000 + 3,000 - 10 + 4 = 10,202,994, the -10 coming from the absent revision.
std::optional<std::int32_t> AppSettings::GetBuildCode(std::string_view ver, std::int32_t extCode) {
    std::int64_t parts[4] = {-1, -1, -1, -1};
    int count = 0;
    std::size_t start = 0;
    // With <= a trailing dot yields one more, empty piece, so "1.2." is refused and not read as
    // "1.2".
    while (start <= ver.size()) {
        std::size_t dot = ver.find('.', start);
        std::string_view piece =
            ver.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (count == 4 || piece.empty()) return std::nullopt;
        std::int64_t value = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // from_chars stops at the first character that does not fit, so the comparison with the
        // end is what refuses "2b".
        if (ec != std::errc() || p != piece.data() + piece.size() || value < 0) return std::nullopt;
        parts[count++] = value;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (count < 2) return std::nullopt;
    std::int64_t code = parts[0] * 10000000 + parts[1] * 100000 + parts[2] * 1000 + parts[3] * 10 + extCode;
    // The sum is 64 bits wide so that a total beyond 32 bits can be seen here: "300.0" comes to
    // nearly 3,000,000,000 and gives none.
    if (code < INT32_MIN || code > INT32_MAX) return std::nullopt;
    return std::int32_t(code);
}

} // namespace Tables
