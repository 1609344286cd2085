/*
 * Converts between enumeration values and their names through a name list and a first value, and
 * supplies the ASCII case helpers this rests on. Parse tries the names first and falls back to a
 * decimal number.
 */
#include "Tables/EnumInfo.h"

#include <charconv>

namespace Tables {
namespace {
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
} // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::string ToLowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = lower(c);
    return s;
}

std::string ToUpperAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        c = upper(c);
    return s;
}

const char* EnumInfo::NameOf(std::int32_t value) const {
    // Widened to 64 bits because the lowest 32-bit value minus a positive first would overflow.
    // With first = 1, value 3 gives index 2 and value 0 gives -1, hence "".
    std::int64_t i = std::int64_t(value) - first;
    return i >= 0 && i < count ? names[i] : "";
}

std::optional<std::int32_t> EnumInfo::ParseName(std::string_view text) const {
    for (std::int32_t i = 0; i < count; ++i)
        if (EqualsIgnoreCase(names[i], text)) return first + i;
    return std::nullopt;
}

std::optional<std::int32_t> EnumInfo::Parse(std::string_view text) const {
    if (auto named = ParseName(text)) return named;
    std::int32_t value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is skipped by hand.
    if (!text.empty() && *begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || p != end || begin == end) return std::nullopt;
    return value;
}

} // namespace Tables
