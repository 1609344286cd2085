#pragma once
// A row record's fields by name, so one reader and writer serves every table: the JSON
// documents, the TSV authoring files and the checker all walk these lists.
#include <cstdint>
#include <string>
#include <type_traits>

#include "Tables/EnumInfo.h"

namespace Tables {

enum class FieldType { Int, Float, Text, Bool, Enum };

struct FieldDef {
    const char* name = "";
    FieldType type = FieldType::Int;
    bool isLangId = false; // an int that names a Lang text
    const EnumInfo* enumInfo = nullptr;
    // Int: std::int32_t*, Float: float*, Text: std::string*, Bool: bool*. Null for Enum.
    void* (*at)(void* row) = nullptr;
    std::int32_t (*getEnum)(const void* row) = nullptr;
    void (*setEnum)(void* row, std::int32_t value) = nullptr;

    std::int32_t& Int(void* row) const { return *static_cast<std::int32_t*>(at(row)); }
    float& Float(void* row) const { return *static_cast<float*>(at(row)); }
    std::string& Text(void* row) const { return *static_cast<std::string*>(at(row)); }
    bool& Bool(void* row) const { return *static_cast<bool*>(at(row)); }
    std::int32_t Int(const void* row) const { return Int(const_cast<void*>(row)); }
    float Float(const void* row) const { return Float(const_cast<void*>(row)); }
    const std::string& Text(const void* row) const { return Text(const_cast<void*>(row)); }
    bool Bool(const void* row) const { return Bool(const_cast<void*>(row)); }
};

namespace detail {
template <class> struct MemberOf;
template <class R, class V> struct MemberOf<V R::*> {
    using Row = R;
    using Value = V;
};
} // namespace detail

// Field<&Row::hp>("hp"): the field's type follows from the member.
template <auto M> FieldDef Field(const char* name, bool isLangId = false) {
    using R = typename detail::MemberOf<decltype(M)>::Row;
    using V = typename detail::MemberOf<decltype(M)>::Value;
    FieldDef f;
    f.name = name;
    f.isLangId = isLangId;
    if constexpr (std::is_enum_v<V>) {
        f.type = FieldType::Enum;
        f.enumInfo = &EnumInfoOf(V{});
        f.getEnum = [](const void* r) { return std::int32_t(static_cast<const R*>(r)->*M); };
        f.setEnum = [](void* r, std::int32_t v) { static_cast<R*>(r)->*M = V(v); };
    } else {
        static_assert(std::is_same_v<V, std::int32_t> || std::is_same_v<V, float> ||
                      std::is_same_v<V, std::string> || std::is_same_v<V, bool>);
        f.type = std::is_same_v<V, std::int32_t> ? FieldType::Int
                 : std::is_same_v<V, float>      ? FieldType::Float
                 : std::is_same_v<V, bool>       ? FieldType::Bool
                                                 : FieldType::Text;
        f.at = [](void* r) -> void* { return &(static_cast<R*>(r)->*M); };
    }
    return f;
}

// An int field that holds a Lang text id.
template <auto M> FieldDef TextId(const char* name) {
    return Field<M>(name, true);
}

} // namespace Tables
