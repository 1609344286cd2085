/*
 * Turns a tagged value into text or a format argument, and compares and hashes it for use as a
 * table key. The kind tag decides which stored field counts, so each method switches on it first.
 * Equality and hash both mix in the kind, so an Int 5 and a Long 5 are different keys.
 */
#include "Utils/ObjectValue.h"

#include <functional>

#include "Utils/ILoggable.h"

std::string ObjectValue::toString() const {
    switch (_kind) {
    case Kind::Null:
        return "";
    case Kind::Bool:
        return _int ? "True" : "False";
    case Kind::Int:
    case Kind::Long:
        return std::to_string(_int);
    case Kind::Float:
        // The float is stored widened to double; narrowing it first gives "0.1" for 0.1f instead
        // of the longer double digits.
        return engine::shortestFloatText(static_cast<float>(_float));
    case Kind::Double:
        return engine::shortestDoubleText(_float);
    case Kind::Text:
        return _text;
    case Kind::Loggable:
        return _loggable->LogPrefix();
    }
    return "";
}

engine::FormatArg ObjectValue::toFormatArg() const {
    switch (_kind) {
    // Numbers stay numbers so that a numeric format such as N0 can apply; the remaining kinds go
    // in as their text.
    case Kind::Int:
    case Kind::Long:
        return engine::FormatArg(_int);
    case Kind::Float:
        return engine::FormatArg(static_cast<float>(_float));
    case Kind::Double:
        return engine::FormatArg(_float);
    default:
        return engine::FormatArg(toString());
    }
}

bool ObjectValue::operator==(const ObjectValue& o) const {
    if (_kind != o._kind) return false;
    switch (_kind) {
    case Kind::Null:
        return true;
    case Kind::Float:
    case Kind::Double:
        return _float == o._float;
    case Kind::Text:
        return _text == o._text;
    case Kind::Loggable:
        // Loggables are compared by address, not by prefix, and hash() follows the same rule.
        return _loggable == o._loggable;
    default:
        return _int == o._int;
    }
}

std::size_t ObjectValue::hash() const {
    std::size_t kind = static_cast<std::size_t>(_kind) * 0x9E3779B97F4A7C15ull;
    switch (_kind) {
    case Kind::Null:
        return kind;
    case Kind::Float:
    case Kind::Double:
        return kind ^ std::hash<double>{}(_float);
    case Kind::Text:
        return kind ^ std::hash<std::string>{}(_text);
    case Kind::Loggable:
        return kind ^ std::hash<const void*>{}(_loggable);
    default:
        return kind ^ std::hash<std::int64_t>{}(_int);
    }
}
