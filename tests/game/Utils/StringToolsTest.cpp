/*
 * Checks the conversions between numbers and display texts, the parsing of id texts with a
 * fallback value, and the handling of missing texts. These are plain calls on fixed inputs, with
 * no state shared between the tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Utils/StringTools.h"

TEST(StringTools, NumberTexts) {
    EXPECT_EQ(StringTools::ToStringComma(1234567), "1,234,567");
    EXPECT_EQ(StringTools::ToStringComma(-1000), "-1,000");
    // Needs more than 32 bits, so it exercises the 64-bit form.
    EXPECT_EQ(StringTools::ToStringComma(std::int64_t(12'345'678'901)), "12,345,678,901");
    EXPECT_EQ(StringTools::ToStringSign(5), "+5");
    EXPECT_EQ(StringTools::ToStringSign(-5), "-5");
    // Zero gets no sign, unlike other values that are not negative.
    EXPECT_EQ(StringTools::ToStringSign(0), "0");
    EXPECT_EQ(StringTools::ToLv(7), "Lv.7");
    EXPECT_EQ(StringTools::ToIdStr(42), "id42");
    EXPECT_EQ(StringTools::AddColorTag("hit", StringTools::COLTAG_RED), "<color=red>hit</color>");
    EXPECT_EQ(StringTools::ToOnOff(true), "ON");
    EXPECT_EQ(StringTools::ToRes(false), "FAILED");
    EXPECT_EQ(StringTools::Sign(-3), -1);
    EXPECT_EQ(StringTools::Sign(0.0f), 0);
    EXPECT_EQ(StringTools::Sign(2.5f), 1);
}

TEST(StringTools, IdNumbersFallBackToTheDefault) {
    // The part after "id" must be a whole number: a sign and surrounding spaces are accepted,
    // while trailing letters, a lone sign or a value too large for an int give the default.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"id42", 42}, {"idx", -1},           {"id", -1},   {"i", -1},
                 {"", -1},     {"id-7", -7},          {"id 8 ", 8}, {"id4x", -1},
                 {"id+", -1},  {"id99999999999", -1}, {nullptr, -1}};
    // The failure message replaces a null text, since streaming a null char pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(StringTools::ToIdNum(c.text, -1), c.expected) << (c.text ? c.text : "null");
}

TEST(StringTools, MissingAndEmptyTexts) {
    // A typed null, so that the calls below resolve to their text overloads.
    const char* missing = nullptr;
    EXPECT_FALSE(StringTools::IsOk(missing));
    EXPECT_FALSE(StringTools::IsOk(""));
    EXPECT_TRUE(StringTools::IsOk(std::string("a")));
    EXPECT_TRUE(StringTools::IsEmpty(missing));
    EXPECT_EQ(StringTools::GetSafe(missing), "");
    EXPECT_EQ(StringTools::GetSafe(missing, "dflt"), "dflt");
    EXPECT_EQ(StringTools::GetSafe(std::string(), "dflt"), "dflt");
    EXPECT_EQ(StringTools::GetSafe("x", "dflt"), "x");
    EXPECT_TRUE(StringTools::IsEqual(missing, missing));
    // Null and empty count as equally missing for IsOk, but IsEqual still tells them apart.
    EXPECT_FALSE(StringTools::IsEqual(missing, ""));
    EXPECT_TRUE(StringTools::NotEqual("a", "A"));
    EXPECT_TRUE(StringTools::IsEqual(std::string("abc"), "abc"));
    EXPECT_EQ(StringTools::ToSafeStr(ObjectValue()), "NULL");
    EXPECT_EQ(StringTools::ToSafeStr(missing), "NULL");
    // Gives the short form of the float, not the digits of its exact value, 0.1500000059....
    EXPECT_EQ(StringTools::ToSafeStr(0.15f), "0.15");
    EXPECT_EQ(StringTools::ToSafeStr(true), "True");
}
