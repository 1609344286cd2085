/*
 * Asks fontconfig for the installed font nearest to a family and style and returns its file path.
 * The request passes through fontconfig's substitutions and matcher, and the result counts only if
 * it carries the exact family name. A configuration that failed to load gives an empty result on
 * each call, since it is loaded once and kept.
 */
#include "engine/platform/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace engine {
namespace {

// Reading the font configuration takes tens of milliseconds: once per run is enough.
FcConfig* config() {
    struct Holder {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Holder() {
            if (config) FcConfigDestroy(config);
        }
    };
    static Holder holder;
    return holder.config;
}

} // namespace

std::optional<std::filesystem::path> FontFinder::find(std::string_view family, std::string_view style,
                                                      std::string* error) {
    FcConfig* cfg = config();
    if (!cfg) {
        if (error) *error = "the font configuration cannot be read";
        return std::nullopt;
    }
    std::string familyText(family), styleText(style);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyText.c_str()));
    if (!styleText.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleText.c_str()));
    // Both substitutions must run before FcFontMatch: they apply the user's rules and fill in what
    // the request leaves open.
    FcConfigSubstitute(cfg, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(cfg, pattern, &result);
    std::optional<std::filesystem::path> found;
    if (match) {
        FcChar8* matchedFamily = nullptr;
        FcChar8* file = nullptr;
        // Fontconfig always offers something; only the family asked for will do.
        bool sameFamily = false;
        // One font can list several family names, for instance in different languages, so each
        // index is tried until fontconfig reports no more.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
            if (familyText == reinterpret_cast<const char*>(matchedFamily)) sameFamily = true;
        if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found = std::filesystem::path(reinterpret_cast<const char*>(file));
        // The strings read above belong to match, so the path is copied out before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (!found && error)
        *error = "no installed font of the family \"" + familyText + "\" (fonts-nanum provides it)";
    return found;
}

} // namespace engine
