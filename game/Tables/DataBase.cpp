/*
 * Reads and writes the row keys of documents as text, for integer keys and for attack kinds.
 */
#include "Tables/DataBase.h"

#include <charconv>

namespace Tables {

std::optional<std::int32_t> KeyText<std::int32_t>::Parse(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits 32 bits: "12a" stops early, and "3000000000"
    // sets an error code.
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<ATTACK_TYPE> KeyText<ATTACK_TYPE>::Parse(std::string_view text) {
    auto value = EnumInfoOf(ATTACK_TYPE{}).Parse(text);
    return value ? std::optional(ATTACK_TYPE(*value)) : std::nullopt;
}

std::string KeyText<ATTACK_TYPE>::Write(ATTACK_TYPE key) {
    std::string name = AttackTypeName(key);
    // A key without a name is written as its number, which Parse reads back.
    return name.empty() ? std::to_string(std::int32_t(key)) : name;
}

} // namespace Tables
