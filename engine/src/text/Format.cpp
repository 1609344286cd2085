/*
 * Turns integers, floats and text into strings, either one value with a pattern such as N2 or
 * #,##0.00, or a whole text with items like {0,8:F1}. formatArgs cuts out the items and passes
 * their arguments to formatValue, which tries a standard letter pattern first and falls back to a
 * custom one. Except for plain, D and X integers, numbers go through Digits, a decimal form that
 * is rounded and laid out as characters, so no layout step does floating-point arithmetic. The
 * shortest-text functions share the plain layout used for an empty pattern. Bad items are copied
 * through as they stand, not reported.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. No leading or trailing zero
// digits are kept, so zero has no digits at all.
struct Digits {
    // 123.4 is "1234" with scale 3; 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
    bool negative = false;
    bool isZero() const { return digits.empty(); }
};

void trim(Digits& n) {
    std::size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0')
        ++lead;
    n.digits.erase(0, lead);
    // A dropped leading zero moves the point: "005" with scale 1 (0.05) becomes "5" with scale -1.
    // Dropping trailing zeros changes nothing in the value.
    n.scale -= int(lead);
    while (!n.digits.empty() && n.digits.back() == '0')
        n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

Digits fromInt(std::int64_t v) {
    Digits n;
    n.negative = v < 0;
    // Negating as unsigned gives 2^63 for INT64_MIN, where -v would overflow.
    std::uint64_t mag = n.negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    n.digits = std::to_string(mag);
    n.scale = int(n.digits.size());
    trim(n);
    return n;
}

// Reads printf's "%e" output ("1.2345e+02") into digits.
Digits fromScientificText(const char* text) {
    Digits n;
    const char* p = text;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') n.digits += *p;
    // For "1.2345e+02" the digits are 12345 and the exponent 2; the scale is one more, since the
    // point stands before the first digit here: 0.12345 x 10^3.
    int exponent = *p ? int(std::strtol(p + 1, nullptr, 10)) : 0;
    n.scale = exponent + 1;
    trim(n);
    return n;
}

// The exact value rounded to `count` significant digits (printf rounds correctly).
Digits fromSignificant(double value, int count) {
    char buf[64];
    // %e counts the places after the point, hence count - 1. Forty digits, the point and the
    // exponent fit into 64 bytes. The sign is taken from signbit below, so -0.0 keeps it.
    std::snprintf(buf, sizeof buf, "%.*e", std::clamp(count, 1, 40) - 1, std::fabs(value));
    Digits n = fromScientificText(buf);
    n.negative = std::signbit(value);
    return n;
}

// The exact value rounded to `decimals` places after the point.
Digits fromFixed(double value, int decimals) {
    decimals = std::clamp(decimals, 0, 99);
    // The largest double has 309 digits before the point, so 330 more than the decimals leaves
    // room for the point and the closing NUL too.
    std::string buf(std::size_t(decimals) + 330, '\0');
    int len = std::snprintf(buf.data(), buf.size(), "%.*f", decimals, std::fabs(value));
    buf.resize(std::size_t(std::max(len, 0)));
    Digits n;
    n.scale = int(buf.find('.') == std::string::npos ? buf.size() : buf.find('.'));
    for (char c : buf)
        if (c != '.') n.digits += c;
    trim(n);
    n.negative = std::signbit(value);
    return n;
}

Digits shortestDigits(double value, bool single) {
    char buf[64];
    double magnitude = std::fabs(value);
    auto readsBack = [&](int precision) {
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
        // A float is compared as a float, so 0.1f needs one digit; as a double it would drag in
        // the digits of its binary error.
        return single ? std::strtof(buf, nullptr) == static_cast<float>(magnitude)
                      : std::strtod(buf, nullptr) == magnitude;
    };
    // A precision that reads back keeps reading back with more digits, so the shortest one
    // can be found by halving: four or five tries instead of up to seventeen.
    int lo = 1, hi = single ? 9 : 17;
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (readsBack(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    // The loop's last try may have been at another precision, so buf is filled again.
    readsBack(lo);
    Digits n = fromScientificText(buf);
    n.negative = std::signbit(value);
    return n;
}

// Keeps the first `pos` digits, rounding half away from zero on the digits themselves.
void roundDigits(Digits& n, int pos) {
    // `pos` may be negative or past the end. Past the end there is nothing to round; below zero
    // the value is too small to round up and becomes zero.
    int size = int(n.digits.size());
    int i = std::clamp(pos, 0, size);
    if (i == pos && i < size && n.digits[std::size_t(i)] >= '5') {
        // Nines before the cut carry: "1296" kept to 3 digits becomes "13". If the carry passes
        // the front, as in "996" kept to 2, the number becomes "1" with its scale one higher.
        while (i > 0 && n.digits[std::size_t(i - 1)] == '9')
            --i;
        if (i > 0) {
            ++n.digits[std::size_t(i - 1)];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && n.digits[std::size_t(i - 1)] == '0')
            --i;
    }
    n.digits.resize(std::size_t(i));
    if (i == 0) {
        // A value that rounds away entirely shows as zero, without a sign.
        n.scale = 0;
        n.negative = false;
    }
}

void appendExponent(std::string& out, int exponent, char letter, int minDigits) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (int(digits.size()) < minDigits) out.append(std::size_t(minDigits) - digits.size(), '0');
    out += digits;
}

// The general layout: plain digits, or d.dddE+xx once the point leaves the range.
std::string generalText(const Digits& n, int maxDigits, char expLetter) {
    std::string out = n.negative ? "-" : "";
    int digPos = n.scale;
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    bool scientific = digPos > maxDigits || digPos < -3;
    if (scientific) digPos = 1;
    std::size_t i = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out += i < n.digits.size() ? n.digits[i++] : '0';
    } else {
        out += '0';
    }
    if (i < n.digits.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos)
            out += '0';
        out.append(n.digits, i);
    }
    if (scientific) appendExponent(out, n.scale - 1, expLetter, 2);
    return out;
}

std::string nonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

std::string plainFloatText(double value, bool single) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    Digits n = shortestDigits(value, single);
    // The limit is at least 15 (9 for float), so 1e14 prints as plain digits and 1e15 as 1E+15. A
    // number with 17 digits before the point raises it to 17 and stays plain.
    return generalText(n, std::max(int(n.digits.size()), single ? 9 : 15), 'E');
}

std::string groupThousands(const std::string& integer) {
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

// Fixed layout of digits already rounded to `decimals` places.
std::string fixedText(const Digits& n, int decimals, bool grouped) {
    std::string integer;
    for (int i = 0; i < n.scale; ++i)
        integer += std::size_t(i) < n.digits.size() ? n.digits[std::size_t(i)] : '0';
    if (integer.empty()) integer = "0";
    // A value rounded to nothing loses its sign, so -0.001 at two places reads 0.00.
    std::string out = n.negative && !n.isZero() ? "-" : "";
    out += grouped ? groupThousands(integer) : integer;
    if (decimals > 0) out += '.';
    for (int k = 0; k < decimals; ++k) {
        // For 0.05 ("5", scale -1) the first place has index -1 and gets a zero, the second has
        // index 0 and gets the 5.
        int idx = n.scale + k;
        out += idx >= 0 && std::size_t(idx) < n.digits.size() ? n.digits[std::size_t(idx)] : '0';
    }
    return out;
}

std::string scientificText(const Digits& n, int decimals, char letter) {
    std::string out = n.negative && !n.isZero() ? "-" : "";
    out += n.isZero() ? '0' : n.digits[0];
    if (decimals > 0) out += '.';
    for (int k = 1; k <= decimals; ++k)
        out += std::size_t(k) < n.digits.size() ? n.digits[std::size_t(k)] : '0';
    appendExponent(out, n.isZero() ? 0 : n.scale - 1, letter, 3);
    return out;
}

std::string hexText(std::int64_t v, int width, bool upper) {
    // A negative that fits 32 bits reads as the 32-bit pattern, as most of our integers are.
    std::uint64_t bits = v < 0 && v >= INT32_MIN ? std::uint64_t(std::uint32_t(v)) : std::uint64_t(v);
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), alphabet[bits & 15u]);
        bits >>= 4;
    } while (bits != 0);
    if (int(out.size()) < width) out.insert(0, std::size_t(width) - out.size(), '0');
    return out;
}

struct Standard {
    char letter = 0;
    // -1 for a letter alone, so that F (two places) and F0 (none) differ.
    int precision = -1;
};

bool parseStandard(std::string_view pattern, Standard& out) {
    if (pattern.empty() || pattern.size() > 10) return false;
    char c = pattern[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    int precision = pattern.size() > 1 ? 0 : -1;
    for (char d : pattern.substr(1)) {
        if (d < '0' || d > '9') return false;
        precision = precision * 10 + (d - '0');
    }
    out.letter = c;
    out.precision = precision;
    return true;
}

Digits digitsOf(const FormatArg& v, int significant) {
    return v.kind() == FormatArg::Kind::Int ? fromInt(v.asInt()) : fromSignificant(v.asFloat(), significant);
}

std::string plainText(const FormatArg& v) {
    switch (v.kind()) {
    case FormatArg::Kind::Int:
        return std::to_string(v.asInt());
    case FormatArg::Kind::Float:
        return plainFloatText(v.asFloat(), v.isSingle());
    case FormatArg::Kind::Text:
        return v.asText();
    }
    return {};
}

// Answers false for letters this formatter does not know; the text is then a custom pattern.
bool standardText(const FormatArg& v, Standard s, std::string& out) {
    const bool isInt = v.kind() == FormatArg::Kind::Int;
    // Clears the ASCII case bit, f to F; s.letter keeps the case for the hex digits and the
    // exponent letter.
    const char upper = char(s.letter & ~0x20);
    auto fixedDigits = [&](int decimals) {
        return isInt ? fromInt(v.asInt()) : fromFixed(v.asFloat(), decimals);
    };
    switch (upper) {
    case 'D':
        if (!isInt) {
            out = plainText(v);
            return true;
        }
        out = std::to_string(v.asInt() < 0 ? 0 - static_cast<std::uint64_t>(v.asInt())
                                           : static_cast<std::uint64_t>(v.asInt()));
        // Zeros go in before the sign does, so -5 with D3 is -005.
        if (int(out.size()) < s.precision) out.insert(0, std::size_t(s.precision) - out.size(), '0');
        if (v.asInt() < 0) out.insert(0, "-");
        return true;
    case 'X':
        out = isInt ? hexText(v.asInt(), s.precision, s.letter == 'X') : plainText(v);
        return true;
    case 'N':
    case 'F': {
        int decimals = s.precision < 0 ? 2 : s.precision;
        out = fixedText(fixedDigits(decimals), decimals, upper == 'N');
        return true;
    }
    case 'P': {
        int decimals = s.precision < 0 ? 2 : s.precision;
        // Multiplying by 100 moves the scale by 2, so the rounding is done two places further:
        // 0.1234 with P1 becomes 0.123, then 12.3 %. Zero keeps scale 0.
        Digits n = isInt ? fromInt(v.asInt()) : fromFixed(v.asFloat(), decimals + 2);
        if (!n.isZero()) n.scale += 2;
        out = fixedText(n, decimals, true) + " %";
        return true;
    }
    case 'E': {
        int decimals = s.precision < 0 ? 6 : s.precision;
        Digits n = digitsOf(v, decimals + 1);
        roundDigits(n, decimals + 1);
        n.negative = isInt ? v.asInt() < 0 && !n.isZero() : std::signbit(v.asFloat()) && !n.isZero();
        out = scientificText(n, decimals, s.letter == 'E' ? 'E' : 'e');
        return true;
    }
    case 'G':
    case 'R': {
        if (upper == 'R' || s.precision <= 0) {
            out = plainText(v);
            return true;
        }
        Digits n = digitsOf(v, s.precision);
        roundDigits(n, s.precision);
        n.negative = isInt ? v.asInt() < 0 && !n.isZero() : std::signbit(v.asFloat());
        out = generalText(n, s.precision, s.letter == 'G' ? 'E' : 'e');
        return true;
    }
    default:
        return false;
    }
}

// ---- custom patterns ("0.00", "#,##0", "+#;-#;0") ----

std::size_t findSection(std::string_view f, int section) {
    // Returns where a section begins: for "+#;-#;0" section 1 is at 3 and section 2 at 6. A
    // missing section gives 0 like an empty one. Semicolons in quotes or after a backslash do not
    // separate.
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // An empty section falls back to the first one.
            return src < f.size() && f[src] != ';' ? src : 0;
        }
    }
    return 0;
}

// What a scan learns about one section. Positions count digit places (# and 0) from the left, not
// characters: "#,##0.00" has digitCount 6, decimalPos 4, firstDigit 3, lastDigit 6 and thousandPos
// 1.
struct Section {
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    int thousandPos = -1;
    int thousandCount = 0;
    int scaleAdjust = 0;
    bool thousandSeps = false;
};

Section scanSection(std::string_view f, std::size_t src) {
    Section s;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == ';') break;
        switch (ch) {
        case '#':
            ++s.digitCount;
            break;
        case '0':
            if (s.firstDigit == INT_MAX) s.firstDigit = s.digitCount;
            s.lastDigit = ++s.digitCount;
            break;
        case '.':
            if (s.decimalPos < 0) s.decimalPos = s.digitCount;
            break;
        case ',':
            // Commas right before the point scale by thousands; elsewhere they ask for grouping.
            if (s.digitCount > 0 && s.decimalPos < 0) {
                if (s.thousandPos >= 0) {
                    if (s.thousandPos == s.digitCount) {
                        ++s.thousandCount;
                        break;
                    }
                    s.thousandSeps = true;
                }
                s.thousandPos = s.digitCount;
                s.thousandCount = 1;
            }
            break;
        case '%':
            s.scaleAdjust += 2;
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src++] != ch) {
            }
            break;
        case '\\':
            if (src < f.size()) ++src;
            break;
        default:
            break;
        }
    }
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (s.thousandPos >= 0) {
        // "0,," has both commas at the point, so the scale drops by 6 and 1234567 prints as 1.
        if (s.thousandPos == s.decimalPos)
            s.scaleAdjust -= s.thousandCount * 3;
        else
            s.thousandSeps = true;
    }
    return s;
}

std::string customText(Digits n, std::string_view f) {
    std::size_t section = findSection(f, n.isZero() ? 2 : n.negative ? 1 : 0);
    Section s;
    // At most two passes: a value that rounds to zero moves to the zero section, which is scanned
    // anew, and the zero test then ends the loop. -0.001 with "0.00;(0.00)" thus ends in the first
    // section as 0.00.
    while (true) {
        s = scanSection(f, section);
        if (n.isZero()) break;
        n.scale += s.scaleAdjust;
        // Keeps the digits before the point plus the pattern's decimals: 123.456 with "0.00" has
        // scale 3 and 2 decimals, so 5 digits, 12346.
        roundDigits(n, n.scale + s.digitCount - s.decimalPos);
        std::size_t zeroSection = findSection(f, 2);
        if (!n.isZero() || zeroSection == section) break;
        section = zeroSection;
    }

    // From here places count from the point: "#,##0.00" gives firstDigit 1 (the units are forced)
    // and lastDigit -2 (two decimals are).
    const int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
    const int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
    // The place about to be written: 1 for the units, 0 for the first decimal, then -1.
    int digPos = std::max(n.scale, s.decimalPos);
    // Digits beyond the pattern's integer places (> 0) or places beyond the digits (< 0).
    int adjust = n.scale - s.decimalPos;

    std::vector<int> separators;
    if (s.thousandSeps) {
        // The number of integer digits that will be printed. Seven give separators at 3 and 6,
        // used from the back, so the leftmost comma comes first.
        int numDigits = std::max(firstDigit, digPos + std::min(adjust, 0));
        for (int group = 3; numDigits > group; group += 3)
            separators.push_back(group);
    }
    int sepIndex = int(separators.size()) - 1;

    std::string out;
    std::size_t cur = 0;
    auto nextDigit = [&]() { return cur < n.digits.size() ? n.digits[cur++] : '\0'; };
    auto separate = [&]() {
        if (sepIndex >= 0 && digPos > 1 && digPos == separators[std::size_t(sepIndex)] + 1) {
            out += ',';
            --sepIndex;
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < f.size()) {
        char ch = f[src++];
        if (ch == ';') break;
        // Integer digits the pattern has no place for come out at the first placeholder or point:
        // 12345 with "0" writes 1234 here and the 5 at the 0.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digPos) {
                char d = nextDigit();
                out += d ? d : '0';
                separate();
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char d;
            // The value does not reach this place: 5 with "000" gets two zeros, with "###"
            // nothing.
            if (adjust < 0) {
                ++adjust;
                d = digPos <= firstDigit ? '0' : '\0';
            } else {
                d = nextDigit();
                // The digits have run out. Integer places are still filled, so 100 ("1", scale 3)
                // with "###" prints 100; decimals are filled up to the last 0 of the pattern.
                if (!d) d = digPos > lastDigit ? '0' : '\0';
            }
            if (d) {
                out += d;
                separate();
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) break;
            // The point appears when a decimal is forced or digits are left, so 5 with "0.##"
            // prints 5.
            if (lastDigit < 0 || (s.decimalPos < s.digitCount && cur < n.digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < f.size() && f[src] != ch)
                out += f[src++];
            if (src < f.size()) ++src;
            break;
        case '\\':
            if (src < f.size()) out += f[src++];
            break;
        default:
            out += ch;
            break;
        }
    }
    // A negative section writes its own sign, so the minus is added for the first section alone.
    if (n.negative && section == 0 && (n.scale != 0 || !out.empty())) out.insert(0, "-");
    return out;
}

// Counts UTF-8 characters, not bytes: continuation bytes (10xxxxxx) are skipped, so a two-byte
// letter is one column wide for padding.
std::size_t displayLength(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

struct Item {
    std::size_t index = 0;
    int align = 0;
    std::string_view pattern;
};

bool parseNumber(std::string_view text, std::size_t& pos, int& value) {
    std::size_t start = pos;
    value = 0;
    // The bound keeps the value at 999999 or below. Digits past it stay unread, and parseItem then
    // rejects the item.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && value < 100000)
        value = value * 10 + (text[pos++] - '0');
    return pos > start;
}

void skipSpaces(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

// index[,align][:pattern], with spaces allowed around the index and the alignment.
bool parseItem(std::string_view body, Item& item) {
    std::size_t pos = 0;
    int number = 0;
    skipSpaces(body, pos);
    if (!parseNumber(body, pos, number)) return false;
    item.index = std::size_t(number);
    skipSpaces(body, pos);
    if (pos < body.size() && body[pos] == ',') {
        ++pos;
        skipSpaces(body, pos);
        bool left = pos < body.size() && body[pos] == '-';
        if (left) ++pos;
        if (!parseNumber(body, pos, number)) return false;
        item.align = left ? -number : number;
        skipSpaces(body, pos);
    }
    if (pos == body.size()) return true;
    if (body[pos] != ':') return false;
    item.pattern = body.substr(pos + 1);
    return true;
}

void appendAligned(std::string& out, const std::string& text, int align) {
    std::size_t width = std::size_t(align < 0 ? -align : align);
    std::size_t length = displayLength(text);
    std::size_t pad = width > length ? width - length : 0;
    if (align > 0) out.append(pad, ' ');
    out += text;
    if (align < 0) out.append(pad, ' ');
}

} // namespace

std::string formatValue(const FormatArg& value, std::string_view pattern) {
    // Text ignores its pattern. Infinities and NaN are handled before the digit functions, which
    // read decimal digits and would find none in them.
    if (value.kind() == FormatArg::Kind::Text) return value.asText();
    if (value.kind() == FormatArg::Kind::Float && !std::isfinite(value.asFloat()))
        return nonFiniteText(value.asFloat());
    if (pattern.empty()) return plainText(value);
    Standard standard;
    std::string out;
    if (parseStandard(pattern, standard) && standardText(value, standard, out)) return out;
    // Custom patterns first round floats to 7 (float) or 15 (double) significant digits.
    return customText(digitsOf(value, value.isSingle() ? 7 : 15), pattern);
}

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        bool doubled = i + 1 < fmt.size() && fmt[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        // The first closing brace ends the item, so a pattern cannot contain one.
        std::size_t close = fmt.find('}', i);
        if (close == std::string_view::npos) {
            out.append(fmt.substr(i));
            break;
        }
        Item item;
        // A bad item or an index past the arguments stays in the text with its braces.
        if (!parseItem(fmt.substr(i + 1, close - i - 1), item) || item.index >= args.size())
            out.append(fmt.substr(i, close - i + 1));
        else
            appendAligned(out, formatValue(args[item.index], item.pattern), item.align);
        i = close;
    }
    return out;
}

std::string shortestFloatText(float value) {
    return plainFloatText(value, true);
}

std::string shortestDoubleText(double value) {
    return plainFloatText(value, false);
}

namespace {
std::string withPoint(std::string text) {
    // E marks an exponent and N is the one in NaN; Infinity has neither, so it is checked by name.
    // 5 becomes 5.0 and 1E+20 stays.
    if (text.find_first_of(".EN") == std::string::npos && text.find("Infinity") == std::string::npos)
        text += ".0";
    return text;
}
} // namespace

std::string shortestFloatTextWithPoint(float value) {
    return withPoint(shortestFloatText(value));
}

std::string shortestDoubleTextWithPoint(double value) {
    return withPoint(shortestDoubleText(value));
}

} // namespace engine
