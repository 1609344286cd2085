#pragma once
// Finds font files through the system's font configuration, so no other code needs to know
// where a platform keeps its fonts.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FontFinder {
  public:
    // The file of the installed face that matches family and style ("NanumGothic", "Bold").
    // Nothing, with a message naming the family, when no installed face has that family:
    // a near match of another family is not accepted, it would draw the wrong letters.
    static std::optional<std::filesystem::path> find(std::string_view family, std::string_view style,
                                                     std::string* error);
};

} // namespace engine
