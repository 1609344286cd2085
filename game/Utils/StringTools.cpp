/*
 * Builds small display texts, parses numbers out of id strings and looks up language texts. Number
 * formatting goes through the engine's format texts, while the parser checks its input by hand and
 * falls back to the caller's default. The const char* overloads deal with null before handing over
 * to a string view.
 */
#include "Utils/StringTools.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <vector>

#include "Tables/Lang.h"
#include "Tables/SysLang.h"
#include "engine/text/Format.h"

std::string StringTools::AddColorTag(std::string_view str, std::string_view color) {
    return "<color=" + std::string(color) + ">" + std::string(str) + "</color>";
}

std::string StringTools::ToStringComma(std::int32_t value) {
    return engine::formatText("{0:N0}", value);
}

std::string StringTools::ToStringComma(std::int64_t value) {
    return engine::formatText("{0:N0}", value);
}

std::string StringTools::ToStringSign(int val) {
    // The three sections of the format serve positive, negative and zero values in that order.
    return engine::formatText("{0:+#;-#;0}", val);
}

std::string StringTools::ToIdStr(int num) {
    return "id" + std::to_string(num);
}

std::string StringTools::ToLv(int val) {
    return engine::formatText("Lv.{0}", val);
}

int StringTools::ToIdNum(std::string_view idStr, int defaultVal) {
    // The first two characters are skipped without being checked, so "xx42" also gives 42.
    if (idStr.size() < 2) return defaultVal;
    // Surrounding spaces and a sign are allowed, as an integer parse of the rest allows them.
    std::string rest(idStr.substr(2));
    std::size_t begin = rest.find_first_not_of(" \t");
    std::size_t end = rest.find_last_not_of(" \t");
    if (begin == std::string::npos) return defaultVal;
    rest = rest.substr(begin, end - begin + 1);
    std::size_t digits = rest[0] == '+' || rest[0] == '-' ? 1 : 0;
    // A lone sign or a stray character gives the default, so strtoll below sees only an optional
    // sign and digits.
    if (digits == rest.size() || rest.find_first_not_of("0123456789", digits) != std::string::npos)
        return defaultVal;
    // strtoll reports overflow only through errno, which must be cleared first or an older error
    // could be taken for one.
    errno = 0;
    long long value = std::strtoll(rest.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return defaultVal;
    return static_cast<int>(value);
}

int StringTools::ToIdNum(const char* idStr, int defaultVal) {
    return idStr ? ToIdNum(std::string_view(idStr), defaultVal) : defaultVal;
}

std::string StringTools::GetSafe(std::string_view str, std::string_view defaultStr) {
    return std::string(str.empty() ? defaultStr : str);
}

std::string StringTools::GetSafe(const char* str, std::string_view defaultStr) {
    return IsOk(str) ? std::string(str) : std::string(defaultStr);
}

bool StringTools::IsEqual(const char* a, const char* b) {
    // With a null on either side the pointers are compared, which is true only when both are null.
    if (!a || !b) return a == b;
    return std::string_view(a) == std::string_view(b);
}

std::string StringTools::ToSafeStr(const ObjectValue& obj) {
    return obj.isNull() ? "NULL" : obj.toString();
}

std::string StringTools::ToLang(int id) {
    return Tables::Lang::Get(id);
}

std::string StringTools::ToLangSys(int id) {
    return Tables::SysLang::Get(id);
}

std::string StringTools::ToLangForm(int id, const ObjectArray& args) {
    std::vector<engine::FormatArg> list;
    list.reserve(args.size());
    // toFormatArg keeps numbers numeric, so the language text may use numeric formats in its
    // placeholders.
    for (const auto& a : args)
        list.push_back(a.toFormatArg());
    return engine::formatArgs(Tables::Lang::Get(id), list);
}
