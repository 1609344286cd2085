/*
 * Builds the tags that stand before log messages. A tag comes from a kind's name, a given prefix
 * or an ILoggable's own LogPrefix, which supplies its own brackets and so gets none added here.
 */
#include "Utils/LogEx.h"

#include <iterator>

std::set<Log> LogEx::ignoreKinds = {Log::Table, Log::AI,    Log::Battle, Log::Check,
                                    Log::Sound, Log::Stage, Log::Dialog};

namespace {
// Indexed by the numeric value of Log, so the order must match that enum.
const char* const kKindNames[] = {"to",      "Table", "Svr",   "Build",  "UI",     "Sound",
                                  "Destroy", "Check", "AI",    "Battle", "Asset",  "Resources",
                                  "Seq",     "GD",    "Stage", "UD",     "Dialog", "Gift"};

bool isKnown(Log kind) {
    // A negative value turns huge in the cast and so fails this test too.
    return static_cast<std::size_t>(kind) < std::size(kKindNames);
}
} // namespace

const char* LogKindName(Log kind) {
    return isKnown(kind) ? kKindNames[static_cast<std::size_t>(kind)] : "to";
}

std::string LogEx::Make(Log kind, std::string_view text) {
    // This kind means no tag at all.
    if (kind == Log::to) return std::string(text);
    // A value outside the list still says which one it was.
    std::string name = isKnown(kind) ? LogKindName(kind) : std::to_string(static_cast<std::int32_t>(kind));
    return "[" + name + "] " + std::string(text);
}

std::string LogEx::Make(std::string_view prefix, std::string_view text) {
    return "[" + std::string(prefix) + "] " + std::string(text);
}

std::string LogEx::Make(const ILoggable& loggable, std::string_view text) {
    return loggable.LogPrefix() + " " + std::string(text);
}

std::string LogEx::AddPrefix(const ILoggable& loggable, const ObjectArray& prefixStrs) {
    std::string prefix = loggable.LogPrefix();
    // "[Table]" with the text "Boss" gives "[Table][Boss]". Parts that are neither text nor
    // loggable are skipped.
    for (const auto& part : prefixStrs) {
        if (part.isText())
            prefix += "[" + part.text() + "]";
        else if (part.kind() == ObjectValue::Kind::Loggable)
            prefix += part.loggable()->LogPrefix();
    }
    return prefix;
}
