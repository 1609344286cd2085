#pragma once
// Plain, untagged logging and tag building.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/text/Format.h"

class Dbg {
  public:
    // "[" + header + "]" followed by "[" + a + "]" for each a.
    static std::string Prefix(std::string_view header, std::initializer_list<std::string_view> args = {}) {
        std::string s = "[" + std::string(header) + "]";
        for (auto a : args) s += "[" + std::string(a) + "]";
        return s;
    }
};
