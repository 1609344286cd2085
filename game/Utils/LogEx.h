#pragma once
// Tagged logging over the engine log. Messages carry a bracketed tag naming their area
// (a Log kind), an object's own prefix (ILoggable) or a scene object's name. Information
// and warnings of the kinds in ignoreKinds are dropped; errors always pass.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

enum class Log : std::int32_t {
    to = 0,
    Table = 1,
    Svr = 2,
    Build = 3,
    UI = 4,
    Sound = 5,
    Destroy = 6,
    Check = 7,
    AI = 8,
    Battle = 9,
    Asset = 10,
    Resources = 11,
    Seq = 12,
    GD = 13,
    Stage = 14,
    UD = 15,
    Dialog = 16,
    Gift = 17,
};

const char* LogKindName(Log kind);

class ILoggable {
  public:
    virtual ~ILoggable() = default;
    virtual std::string LogPrefix() const = 0;
};

class LogEx {
  public:
    static std::set<Log> ignoreKinds;

    static bool CheckIgnored(Log kind) { return ignoreKinds.count(kind) != 0; }

    static std::string Make(Log kind, std::string_view text);
    static std::string Make(std::string_view prefix, std::string_view text);
    static std::string Make(const ILoggable& loggable, std::string_view text);

    template <class... A> static void L(Log kind, std::string_view str, const A&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... A> static void I(Log kind, std::string_view str, const A&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... A> static void V(Log kind, std::string_view str, const A&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... A> static void W(Log kind, std::string_view str, const A&... args) {
        WriteKind(engine::LogSeverity::Warning, kind, str, args...);
    }
    template <class... A> static void E(Log kind, std::string_view str, const A&... args) {
        WriteKind(engine::LogSeverity::Error, kind, str, args...);
    }

    template <class... A> static void L(const ILoggable& l, std::string_view str, const A&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... A> static void I(const ILoggable& l, std::string_view str, const A&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... A> static void V(const ILoggable& l, std::string_view str, const A&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... A> static void W(const ILoggable& l, std::string_view str, const A&... args) {
        engine::Log::warning(Make(l, Body(str, args...)));
    }
    template <class... A> static void E(const ILoggable& l, std::string_view str, const A&... args) {
        engine::Log::error(Make(l, Body(str, args...)));
        engine::Log::breakRequest();
    }

  private:
    // With arguments the message is a format text; without, it is written as it stands.
    template <class... A> static std::string Body(std::string_view str, const A&... args) {
        if constexpr (sizeof...(A) == 0)
            return std::string(str);
        else
            return engine::formatText(str, args...);
    }
    template <class... A>
    static void WriteKind(engine::LogSeverity severity, Log kind, std::string_view str, const A&... args) {
        if (severity != engine::LogSeverity::Error && CheckIgnored(kind)) return;
        engine::Log::write(severity, Make(kind, Body(str, args...)));
        if (severity == engine::LogSeverity::Error) engine::Log::breakRequest();
    }
};
