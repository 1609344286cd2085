#pragma once
// One element of a loosely typed argument list: nothing, a bool, an integer, a float, a
// text or a loggable object. Used where helpers take mixed lists of keys, values and tags.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/text/Format.h"

class ILoggable;

class ObjectValue {
  public:
    enum class Kind { Null, Bool, Int, Long, Float, Double, Text, Loggable };

    ObjectValue() = default;
    ObjectValue(std::nullptr_t) {}
    ObjectValue(bool v) : _kind(Kind::Bool), _int(v) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>, int> = 0>
    ObjectValue(T v) : _kind(fitsInt<T>() ? Kind::Int : Kind::Long), _int(static_cast<std::int64_t>(v)) {}
    template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
    ObjectValue(T v) : _kind(Kind::Int), _int(static_cast<std::int64_t>(v)) {}
    ObjectValue(float v) : _kind(Kind::Float), _float(v) {}
    ObjectValue(double v) : _kind(Kind::Double), _float(v) {}
    ObjectValue(const char* v) : _kind(v ? Kind::Text : Kind::Null), _text(v ? v : "") {}
    ObjectValue(std::string_view v) : _kind(Kind::Text), _text(v) {}
    ObjectValue(std::string v) : _kind(Kind::Text), _text(std::move(v)) {}
    ObjectValue(const ILoggable& v) : _kind(Kind::Loggable), _loggable(&v) {}
    ObjectValue(const ILoggable* v) : _kind(v ? Kind::Loggable : Kind::Null), _loggable(v) {}

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isText() const { return _kind == Kind::Text; }
    const std::string& text() const { return _text; }
    const ILoggable* loggable() const { return _loggable; }

    // Reads the value as T when it holds that type: integers and enums from Int (and 64-bit
    // integers from Long), float from Float, double from either float kind, text from Text.
    template <class T> bool tryGet(T& out) const;

    // The value as text: "True"/"False", decimal integers, the shortest float text, the text
    // itself, a loggable's prefix; "" for nothing.
    std::string toString() const;
    engine::FormatArg toFormatArg() const;

    bool operator==(const ObjectValue& o) const;
    std::size_t hash() const;
    struct Hasher {
        std::size_t operator()(const ObjectValue& v) const { return v.hash(); }
    };

  private:
    template <class T> static constexpr bool fitsInt() {
        return sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>);
    }

    Kind _kind = Kind::Null;
    std::int64_t _int = 0;
    double _float = 0;
    std::string _text;
    const ILoggable* _loggable = nullptr;
};

using ObjectArray = std::vector<ObjectValue>;

template <class T> bool ObjectValue::tryGet(T& out) const {
    if constexpr (std::is_same_v<T, bool>) {
        if (_kind != Kind::Bool) return false;
        out = _int != 0;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        bool wide = sizeof(T) == 8 && _kind == Kind::Long;
        if (_kind != Kind::Int && !wide) return false;
        out = static_cast<T>(_int);
    } else if constexpr (std::is_same_v<T, float>) {
        if (_kind != Kind::Float) return false;
        out = static_cast<float>(_float);
    } else if constexpr (std::is_same_v<T, double>) {
        if (_kind != Kind::Float && _kind != Kind::Double) return false;
        out = _float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (_kind != Kind::Text) return false;
        out = _text;
    } else {
        static_assert(!sizeof(T), "ObjectValue holds bools, numbers and texts");
    }
    return true;
}
