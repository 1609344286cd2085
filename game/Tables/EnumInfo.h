#pragma once
// Names of an enumeration's values, for reading and writing table cells and documents
// that name values instead of numbering them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tables {

// ASCII letters only: every name and key the tables compare this way is plain ASCII.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

struct EnumInfo {
    const char* typeName;
    const char* const* names; // names[i] names the value first + i
    std::int32_t count;
    std::int32_t first;

    // The value's name, or "" when it has none.
    const char* NameOf(std::int32_t value) const;
    // The value named by text in any letter case.
    std::optional<std::int32_t> ParseName(std::string_view text) const;
    // A name in any letter case or a decimal integer (any value, named or not).
    std::optional<std::int32_t> Parse(std::string_view text) const;
};

} // namespace Tables
