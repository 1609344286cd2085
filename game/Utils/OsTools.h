#pragma once
// Path joining.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class OsTools {
  public:
    // The paths joined in order with "/"; a later rooted path replaces what came before and
    // empty parts are skipped.
    static std::string PathCombine(const std::vector<std::string>& paths);
    static std::string PathCombine(std::initializer_list<std::string_view> paths);
};
