#include "engine/platform/FontFinder.h"

#include <system_error>

#include "engine/platform/WebPlatform.h"

namespace engine {

// A page has no font configuration to ask: the faces it needs are packed with its data under
// their family and style ("/fonts/NanumGothic-Bold.ttf").
std::optional<std::filesystem::path> FontFinder::find(std::string_view family, std::string_view style,
                                                      std::string* error) {
    std::string name(family);
    if (!style.empty() && style != "Regular") name += "-" + std::string(style);
    std::filesystem::path file = std::filesystem::path(WebPlatform::kFontFolder) / (name + ".ttf");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
    if (error) *error = "the page's data holds no font " + file.string();
    return std::nullopt;
}

} // namespace engine
