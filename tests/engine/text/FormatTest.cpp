/*
 * Pins the exact text the formatter gives for numbers, text and composite items. Most tests are
 * tables of format, argument and expected text that go through one helper with a single argument
 * each; the composite and escape tests call formatText with whole argument lists. The
 * shortest-text functions are also checked by parsing their output back to the same value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/text/Format.h"

using engine::formatText;

namespace {
// The C++ type of the literal in arg matters: 1.0f / 3.0f and 1.0 / 3.0 expect different digits,
// and 7 and 7.0 take the integer and the floating-point route.
struct Case {
    const char* fmt;
    engine::FormatArg arg;
    const char* expected;
};

void expectAll(std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
        // There is one argument per row, so a format in these tables can refer only to {0}. EXPECT
        // lets the remaining rows run after a mismatch.
        const engine::FormatArg args[] = {c.arg};
        EXPECT_EQ(engine::formatArgs(c.fmt, args), c.expected) << "format " << c.fmt;
    }
}
} // namespace

// The D width counts digits without the sign, so -5 with D2 gives -05. Hex of a negative int shows
// its 32-bit pattern, eight digits for -1. The smallest 64-bit value has no positive counterpart
// in its own type, so code that simply negates it would overflow.
TEST(Format, IntegersWithStandardFormats) {
    expectAll({
        {"{0}", 5, "5"},
        {"{0}", -12, "-12"},
        {"{0}", std::int64_t(9000000000), "9000000000"},
        {"{0:D2}", 5, "05"},
        {"{0:D2}", 0, "00"},
        {"{0:D2}", 123, "123"},
        {"{0:D2}", 50, "50"},
        {"{0:D3}", 10, "010"},
        {"{0:D}", 1200, "1200"},
        {"{0:D2}", -5, "-05"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:N0}", 999, "999"},
        {"{0:N0}", 1000000, "1,000,000"},
        {"{0:E1}", 1200, "1.2E+003"},
        {"{0:N0}", 0, "0"},
        {"{0:N0}", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
        {"{0:N2}", 1234, "1,234.00"},
        {"{0:F1}", 7, "7.0"},
        {"{0:X}", 255, "FF"},
        {"{0:x4}", 255, "00ff"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:P0}", 1, "100 %"},
    });
}

// Ties move away from zero: 2.5 gives 3 and -2.5 gives -3. Rounding ties to even, as printf
// commonly does, would turn 2.5 into 2 and 0.125 into 0.12.
TEST(Format, CustomPatternsRoundHalfAwayFromZero) {
    expectAll({
        {"{0:0}", 12.6f, "13"},
        {"{0:0}", 12.4f, "12"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", -2.5, "-3"},
        {"{0:0}", 0.5f, "1"},
        {"{0:0}", 99.5, "100"},
        {"{0:0}", 1234567.0, "1234567"},
        {"{0:0}", 7, "7"},
        {"{0:0.0}", 1.25f, "1.3"},
        {"{0:0.0}", 3.14159, "3.1"},
        {"{0:0.0}", 0.05, "0.1"},
        {"{0:0.0}", 0.0f, "0.0"},
        {"{0:0.0}", 12, "12.0"},
        {"{0:0.00}%", 12.345, "12.35%"},
        {"{0:0.00}%", 0.125, "0.13%"},
        {"{0:0.00}%", 100.0f, "100.00%"},
        {"{0:0.00}%", 33.333332f, "33.33%"},
        // The digits are rounded to 15 significant places first, so the binary error of
        // 2.675 does not show.
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.00}", 0.001, "0.00"},
    });
}

// The sign is settled after rounding: -0.3 becomes 0 and takes the third section, not the negative
// one.
TEST(Format, NegativeValuesRoundingToZeroShowNoSign) {
    expectAll({
        {"{0:0}", -0.4, "0"},
        {"{0:0.0}", -0.04f, "0.0"},
        {"{0:+#;-#;0}", -0.3, "0"},
    });
}

// Sections are positive;negative;zero. A negative section gets the magnitude, so -5 gives (5),
// while an empty one falls back to the first section with a minus sign. A comma between digit
// places groups; one after the last place divides by 1000, so 12345 becomes 12.345 and prints 12.
TEST(Format, SectionsGroupingAndLiterals) {
    expectAll({
        {"{0:+#;-#;0}", 5, "+5"},
        {"{0:+#;-#;0}", -5, "-5"},
        {"{0:+#;-#;0}", 0, "0"},
        {"{0:+#;-#;0}", 1234, "+1234"},
        {"{0:+#;-#;0}", -100, "-100"},
        {"{0:0}", 100, "100"},
        {"{0:#,##0}", 1000000, "1,000,000"},
        {"{0:0.0}", 20.0f, "20.0"},
        {"{0:+#;-#;0}", 2.6f, "+3"},
        {"{0:0;(0)}", -5, "(5)"},
        {"{0:0;;zero}", -5, "-5"},
        {"{0:#,##0.0}", 1234567.89, "1,234,567.9"},
        {"{0:#,0}", 1000, "1,000"},
        {"{0:0,}", 12345, "12"},
        {"{0:00.##}", 5.5, "05.5"},
        {"{0:#.##}", 5.0, "5"},
        {"{0:#}", 0, ""},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:0%}", 0.25, "25%"},
    });
}

// G3 turns to an exponent once the integer part needs more than three digits, and writes at least
// two exponent digits where E writes three. D applies to integers only, so 1.5 ignores it.
TEST(Format, FloatStandardFormats) {
    expectAll({
        {"{0:F2}", 3.14159, "3.14"},
        {"{0:F0}", 2.7, "3"},
        {"{0:N1}", -1234.56, "-1,234.6"},
        {"{0:N0}", 1234.4f, "1,234"},
        {"{0:E2}", 12345.678, "1.23E+004"},
        {"{0:e3}", 0.0, "0.000e+000"},
        {"{0:P1}", 0.1234, "12.3 %"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 0.5, "0.5"},
        {"{0:D2}", 1.5, "1.5"},
    });
}

// The switch to an exponent depends on the type: a double is still plain at 1e14 but not at 1e15,
// a float is plain at 1e8 but not at 1e10. Digits stop once they identify the value, so
// 123456789.0f prints 123456790. Infinity and text ignore the pattern.
TEST(Format, FloatsPrintTheirShortestText) {
    expectAll({
        {"{0}", 0.15f, "0.15"},
        {"{0}", 30.0f, "30"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3.0, "0.3333333333333333"},
        {"{0}", 1.0f / 3.0f, "0.33333334"},
        {"{0}", 123456789.0f, "123456790"},
        {"{0}", 1e8f, "100000000"},
        {"{0}", 1e10f, "1E+10"},
        {"{0}", 1e14, "100000000000000"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 1.5e-5, "1.5E-05"},
        {"{0}", -0.0, "-0"},
        {"{0}", std::numeric_limits<float>::max(), "3.4028235E+38"},
        {"{0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {"{0:0.0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", true, "True"},
        {"{0}", 'x', "x"},
        {"{0:D2}", "text", "text"},
    });
}

TEST(Format, ShortestFloatTextReadsBack) {
    // The fixed seed gives the same bit patterns on every run, and unsigned arithmetic wraps
    // without undefined behaviour.
    std::uint32_t state = 12345;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525u + 1013904223u;
        float f;
        // Copies the bits, so the samples spread over all exponents; a cast would convert the
        // number instead.
        std::memcpy(&f, &state, sizeof f);
        // NaN never compares equal to itself, so the read-back check could not pass for it.
        if (!std::isfinite(f)) continue;
        std::string text = engine::shortestFloatText(f);
        ASSERT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    }
    // Includes the smallest positive and the largest finite double, the two ends of the range.
    for (double d : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123.456, -2.5e-8}) {
        std::string text = engine::shortestDoubleText(d);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
    }
}

// ".0" is added only when the text has neither a point nor an exponent: 30 becomes 30.0, but 1E+10
// stays as it is.
TEST(Format, ShortestTextWithPointKeepsFloatsRecognisable) {
    EXPECT_EQ(engine::shortestFloatTextWithPoint(30.0f), "30.0");
    EXPECT_EQ(engine::shortestFloatTextWithPoint(75.0f), "75.0");
    EXPECT_EQ(engine::shortestFloatTextWithPoint(0.15f), "0.15");
    EXPECT_EQ(engine::shortestFloatTextWithPoint(-0.0f), "-0.0");
    EXPECT_EQ(engine::shortestFloatTextWithPoint(1e10f), "1E+10");
    EXPECT_EQ(engine::shortestDoubleTextWithPoint(2.0), "2.0");
}

// Arguments may repeat and come in any order. Alignment pads the formatted text, so 7 with
// {0,4:D2} first becomes 07 and then gets two spaces; a negative width pads on the right.
TEST(Format, CompositeItems) {
    EXPECT_EQ(formatText("{0}d {1:D2}:{2:D2}:{3:D2}", 1, 1, 1, 1), "1d 01:01:01");
    EXPECT_EQ(formatText("{0}/{1}", 35, 30.0f), "35/30");
    EXPECT_EQ(formatText("x {0}", 3), "x 3");
    EXPECT_EQ(formatText("LV {0} {1}", 12, "MAX"), "LV 12 MAX");
    EXPECT_EQ(formatText("Key Not Found {0}", std::string("Monster")), "Key Not Found Monster");
    EXPECT_EQ(formatText("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(formatText("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(formatText("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(formatText("[{0,4:D2}]", 7), "[  07]");
    EXPECT_EQ(formatText("[{ 0 }]", 7), "[7]");
}

// An item that cannot be resolved is copied through unchanged, and the items after it are still
// filled in: "{x} {0}" gives "{x} 1". An index beyond the arguments is treated the same way.
TEST(Format, EscapesAndMalformedItemsStayAsWritten) {
    EXPECT_EQ(formatText("{{0}} = {0}", 1), "{0} = 1");
    EXPECT_EQ(formatText("a }} b"), "a } b");
    EXPECT_EQ(formatText("{1}", 1), "{1}");
    EXPECT_EQ(formatText("{x} {0}", 1), "{x} 1");
    EXPECT_EQ(formatText("{0", 1), "{0");
    EXPECT_EQ(formatText("{0,x}", 1), "{0,x}");
    EXPECT_EQ(formatText("lone } brace"), "lone } brace");
    EXPECT_EQ(formatText("Downloading ... {0}%", 42), "Downloading ... 42%");
}
