#pragma once
// Composite formatting as the game's texts use it: "{0}", "{1:D2}", "{0:0.0}", "{0:N0}",
// "{0:+#;-#;0}", "{0,5}" and plain "{{" / "}}" escapes. One formatter for the whole game.
//
// Numbers follow the invariant culture: "." for decimals, "," between thousands, "-" for
// negatives. Standard texts: D<n>, N<n>, F<n>, E<n>, G<n>, P<n>, R, X<n>. Anything else is a
// custom pattern of '0', '#', '.', ',', '%', quotes and up to three ';' sections (positive,
// negative, zero). A value without a format text prints like a plain ToString: integers in
// full, floats in the shortest text that reads back to the same value ("0.15", "30", "1E+10").
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class FormatArg {
  public:
    enum class Kind { Int, Float, Text };
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    FormatArg(T v) : _kind(Kind::Int), _int(static_cast<std::int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    FormatArg(T v) : _kind(Kind::Int), _int(static_cast<std::int64_t>(v)) {}
    FormatArg(bool v) : _kind(Kind::Text), _text(v ? "True" : "False") {}
    FormatArg(char v) : _kind(Kind::Text), _text(1, v) {}
    FormatArg(float v) : _kind(Kind::Float), _float(v), _isSingle(true) {}
    FormatArg(double v) : _kind(Kind::Float), _float(v) {}
    FormatArg(const char* v) : _kind(Kind::Text), _text(v ? v : "") {}
    FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
    FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}

    Kind kind() const { return _kind; }
    std::int64_t asInt() const { return _int; }
    double asFloat() const { return _float; }
    bool isSingle() const { return _isSingle; }
    const std::string& asText() const { return _text; }

  private:
    Kind _kind;
    std::int64_t _int = 0;
    double _float = 0;
    bool _isSingle = false;
    std::string _text;
};

// Formats one value by a format text ("D2", "0.00", "N0", "+#;-#;0", "" ...). Texts ignore
// the format text; an integer-only format (D, X) on a float prints the float plainly.
std::string formatValue(const FormatArg& value, std::string_view pattern);

// Replaces each {index[,align][:pattern]} of fmt by the argument. A missing argument or a
// malformed item leaves the item's text as it stands.
std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args);

template <class... A> std::string formatText(std::string_view fmt, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return formatArgs(fmt, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return formatArgs(fmt, list);
    }
}

// The shortest text that reads back (strtof / strtod) to the same value, laid out like a
// plain ToString: "0.15", "30", "-0", "1E+10", "1.5E-05", "NaN", "Infinity".
std::string shortestFloatText(float value);
std::string shortestDoubleText(double value);
// The same with ".0" appended when the text has neither a point nor an exponent ("30.0"):
// the form stored documents use, so that a float reads back as a float.
std::string shortestFloatTextWithPoint(float value);
std::string shortestDoubleTextWithPoint(double value);

} // namespace engine
