#pragma once
// Tagged logging over the engine log. Messages carry a bracketed tag naming their area
// (a Log kind), an object's own prefix (ILoggable) or a scene object's name. Information
// and warnings of the kinds in ignoreKinds are dropped; errors always pass.
//
// With arguments a message is a format text ("Key Not Found {0}"); without, it is written
// as it stands, braces and all.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "Utils/Dbg.h"
#include "Utils/ILoggable.h"
#include "Utils/ObjectValue.h"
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

// The kind's name ("Table"); "to" for a value outside the list.
const char* LogKindName(Log kind);

// A scene object or anything else that can name itself: the context of the log* members.
template <class C>
concept LogContext = requires(const C& c) {
    std::string_view(c.name());
};

class LogEx {
  public:
    static std::set<Log> ignoreKinds;

    static bool CheckIgnored(Log kind) { return ignoreKinds.count(kind) != 0; }

    static std::string Make(Log kind, std::string_view text);
    static std::string Make(std::string_view prefix, std::string_view text);
    static std::string Make(const ILoggable& loggable, std::string_view text);
    // loggable's prefix, then each text element in brackets or each loggable element's own
    // prefix; other elements are skipped.
    static std::string AddPrefix(const ILoggable& loggable, const ObjectArray& prefixStrs);

    // ---- by kind ----
    template <class... Args> static void L(Log kind, std::string_view str, const Args&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... Args> static void I(Log kind, std::string_view str, const Args&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... Args> static void V(Log kind, std::string_view str, const Args&... args) {
        WriteKind(engine::LogSeverity::Info, kind, str, args...);
    }
    template <class... Args> static void W(Log kind, std::string_view str, const Args&... args) {
        WriteKind(engine::LogSeverity::Warning, kind, str, args...);
    }
    template <class... Args> static void E(Log kind, std::string_view str, const Args&... args) {
        WriteKind(engine::LogSeverity::Error, kind, str, args...);
    }
    template <class... Args> static void A(Log, bool condition, std::string_view, const Args&...) {
        if (!condition) engine::Log::breakRequest();
    }

    // ---- by an object's own prefix (never dropped) ----
    template <class... Args> static void L(const ILoggable& l, std::string_view str, const Args&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... Args> static void I(const ILoggable& l, std::string_view str, const Args&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... Args> static void V(const ILoggable& l, std::string_view str, const Args&... args) {
        engine::Log::info(Make(l, Body(str, args...)));
    }
    template <class... Args> static void W(const ILoggable& l, std::string_view str, const Args&... args) {
        engine::Log::warning(Make(l, Body(str, args...)));
    }
    template <class... Args> static void E(const ILoggable& l, std::string_view str, const Args&... args) {
        engine::Log::error(Make(l, Body(str, args...)));
        engine::Log::breakRequest();
    }
    template <class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
    static void I(const ILoggable& l, F&& makeText) {
        engine::Log::info(Make(l, std::string(makeText())));
    }
    template <class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
    static void V(const ILoggable& l, F&& makeText) {
        engine::Log::info(Make(l, std::string(makeText())));
    }
    template <class... Args>
    static void A(const ILoggable&, bool condition, std::string_view, const Args&...) {
        if (!condition) engine::Log::breakRequest();
    }

    // ---- by a context's name, with the context attached (never dropped) ----
    template <class C, class... Args>
    static void logL(const C& context, std::string_view str, const Args&... args) {
        WriteContext(engine::LogSeverity::Info, ContextName(context), Body(str, args...));
    }
    template <class C, class... Args>
    static void logI(const C& context, std::string_view str, const Args&... args) {
        WriteContext(engine::LogSeverity::Info, ContextName(context), Body(str, args...));
    }
    template <class C, class... Args>
    static void logV(const C& context, std::string_view str, const Args&... args) {
        WriteContext(engine::LogSeverity::Info, ContextName(context), Body(str, args...));
    }
    template <class C, class... Args>
    static void logW(const C& context, std::string_view str, const Args&... args) {
        WriteContext(engine::LogSeverity::Warning, ContextName(context), Body(str, args...));
    }
    template <class C, class... Args>
    static void logE(const C& context, std::string_view str, const Args&... args) {
        WriteContext(engine::LogSeverity::Error, ContextName(context), Body(str, args...));
        engine::Log::breakRequest();
    }
    template <class C, class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
    static void logI(const C& context, F&& makeText) {
        WriteContext(engine::LogSeverity::Info, ContextName(context), std::string(makeText()));
    }
    template <class C, class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0>
    static void logV(const C& context, F&& makeText) {
        WriteContext(engine::LogSeverity::Info, ContextName(context), std::string(makeText()));
    }
    template <class C, class... Args>
    static void logA(const C&, bool condition, std::string_view, const Args&...) {
        if (!condition) engine::Log::breakRequest();
    }

  private:
    template <class... Args> static std::string Body(std::string_view str, const Args&... args) {
        if constexpr (sizeof...(Args) == 0)
            return std::string(str);
        else
            return engine::formatText(str, args...);
    }

    // A context is an object with name(), a pointer to one (null reads "null"), or a name.
    template <class C> static std::string ContextName(const C& context) {
        if constexpr (LogContext<C>) {
            return std::string(context.name());
        } else if constexpr (std::is_pointer_v<C> && LogContext<std::remove_cv_t<std::remove_pointer_t<C>>>) {
            return context ? std::string(context->name()) : std::string("null");
        } else {
            static_assert(std::is_convertible_v<const C&, std::string_view>, "a log context needs name()");
            return std::string(std::string_view(context));
        }
    }

    static void WriteContext(engine::LogSeverity severity, const std::string& name, std::string_view text) {
        engine::Log::write(severity, Make(name, text), name);
    }

    template <class... Args>
    static void WriteKind(engine::LogSeverity severity, Log kind, std::string_view str, const Args&... args) {
        if (severity != engine::LogSeverity::Error && CheckIgnored(kind)) return;
        engine::Log::write(severity, Make(kind, Body(str, args...)), {});
        if (severity == engine::LogSeverity::Error) engine::Log::breakRequest();
    }
};
