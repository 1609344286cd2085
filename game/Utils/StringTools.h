#pragma once
// Small text formatters and checks. A "missing" text is a null const char*; the view
// overloads cover std::string and literals.
#include <cstdint>
#include <string>
#include <string_view>

#include "Utils/ObjectValue.h"

class StringTools {
  public:
    static constexpr std::string_view COLTAG_RED = "red";
    static constexpr std::string_view COLTAG_YELLOW = "yellow";

    // "<color=" + color + ">" + str + "</color>"
    static std::string AddColorTag(std::string_view str, std::string_view color);
    // Thousands separated, no decimals: 1234567 gives "1,234,567".
    static std::string ToStringComma(std::int32_t value);
    static std::string ToStringComma(std::int64_t value);
    // "+5", "-5", "0".
    static std::string ToStringSign(int val);
    static std::string ToIdStr(int num);
    // The integer after the first two characters ("id42" gives 42), else defaultVal.
    static int ToIdNum(std::string_view idStr, int defaultVal);
    static int ToIdNum(const char* idStr, int defaultVal);
    static std::string ToLv(int val);
    static std::string ToOnOff(bool on) { return on ? "ON" : "OFF"; }
    static std::string ToRes(bool succeeded) { return succeeded ? "SUCCEEDED" : "FAILED"; }

    static bool IsOk(std::string_view str) { return !str.empty(); }
    static bool IsOk(const char* str) { return str && *str; }
    static bool IsEmpty(std::string_view str) { return str.empty(); }
    static bool IsEmpty(const char* str) { return !IsOk(str); }
    static std::string GetSafe(std::string_view str) { return std::string(str); }
    static std::string GetSafe(const char* str) { return str ? str : ""; }
    static std::string GetSafe(std::string_view str, std::string_view defaultStr);
    static std::string GetSafe(const char* str, std::string_view defaultStr);
    // Ordinal equality; two missing texts are equal, a missing and an empty one are not.
    static bool IsEqual(std::string_view a, std::string_view b) { return a == b; }
    static bool IsEqual(const char* a, const char* b);
    static bool NotEqual(std::string_view a, std::string_view b) { return a != b; }
    static bool NotEqual(const char* a, const char* b) { return !IsEqual(a, b); }
    // The value's text, or "NULL" for nothing.
    static std::string ToSafeStr(const ObjectValue& obj);

    // Texts of the active language by id, and one used as a format text.
    static std::string ToLang(int id);
    static std::string ToLangSys(int id);
    static std::string ToLangForm(int id, const ObjectArray& args);

    static int Sign(int value) { return (value > 0) - (value < 0); }
    static int Sign(float value) { return (value > 0) - (value < 0); }
};
