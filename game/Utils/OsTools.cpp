/*
 * Joins path parts into one string, with both public overloads sharing a single template.
 */
#include "Utils/OsTools.h"

namespace {
bool isSeparator(char c) {
    return c == '/';
}

template <class Range> std::string combine(const Range& paths) {
    std::string out;
    for (std::string_view part : paths) {
        if (part.empty()) continue;
        // A rooted part discards what was gathered: "a", "/b", "c" gives "/b/c". Otherwise a slash
        // is added only where the text so far lacks one.
        if (isSeparator(part.front()))
            out.clear();
        else if (!out.empty() && !isSeparator(out.back()))
            out += '/';
        out += part;
    }
    return out;
}
} // namespace

std::string OsTools::PathCombine(const std::vector<std::string>& paths) {
    return combine(paths);
}

std::string OsTools::PathCombine(std::initializer_list<std::string_view> paths) {
    return combine(paths);
}
