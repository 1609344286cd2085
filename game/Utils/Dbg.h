#pragma once
// Plain, untagged logging, tag building and call-stack text.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

class Dbg {
  public:
    // "[" + header + "]" followed by "[" + a + "]" for each a.
    static std::string Prefix(std::string_view header, std::initializer_list<std::string_view> args = {}) {
        std::string s = "[" + std::string(header) + "]";
        for (auto a : args)
            s += "[" + std::string(a) + "]";
        return s;
    }

    template <class... Args> static void I(std::string_view str, const Args&... args) {
        engine::Log::info(Body(str, args...));
    }
    template <class... Args> static void V(std::string_view str, const Args&... args) {
        engine::Log::info(Body(str, args...));
    }
    template <class... Args> static void L(std::string_view str, const Args&... args) {
        engine::Log::info(Body(str, args...));
    }
    template <class... Args> static void W(std::string_view str, const Args&... args) {
        engine::Log::warning(Body(str, args...));
    }
    template <class... Args> static void E(std::string_view str, const Args&... args) {
        engine::Log::error(Body(str, args...));
        engine::Log::breakRequest();
    }
    template <class... Args> static void A(bool condition, std::string_view, const Args&...) {
        if (!condition) engine::Log::breakRequest();
    }
    template <class F, std::enable_if_t<std::is_invocable_v<F&>, int> = 0> static void I(F&& makeText) {
        engine::Log::info(std::string(makeText()));
    }

    static bool IsLoggingI() { return false; }

    // One line "method (at file:line)\n" per frame, from frame + 1 (0 is this call) up to
    // but not including frame + count; count 0 runs to the end of the stack. Without debug
    // information a frame reads "?? (at ??:0)".
    static std::string GetCallStackInfo(int frame, int count);

  private:
    template <class... Args> static std::string Body(std::string_view str, const Args&... args) {
        if constexpr (sizeof...(Args) == 0)
            return std::string(str);
        else
            return engine::formatText(str, args...);
    }
};
