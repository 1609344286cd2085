#include "Utils/LogEx.h"

std::set<Log> LogEx::ignoreKinds = {Log::Table, Log::AI, Log::Battle, Log::Check,
                                    Log::Sound, Log::Stage, Log::Dialog};

const char* LogKindName(Log kind) {
    static const char* const kNames[] = {"to",     "Table",     "Svr", "Build", "UI",    "Sound",
                                         "Destroy", "Check",    "AI",  "Battle", "Asset", "Resources",
                                         "Seq",    "GD",        "Stage", "UD",  "Dialog", "Gift"};
    auto i = static_cast<std::size_t>(kind);
    return i < std::size(kNames) ? kNames[i] : "to";
}

std::string LogEx::Make(Log kind, std::string_view text) {
    if (kind == Log::to) return std::string(text);
    return std::string("[") + LogKindName(kind) + "] " + std::string(text);
}

std::string LogEx::Make(std::string_view prefix, std::string_view text) {
    return "[" + std::string(prefix) + "] " + std::string(text);
}

std::string LogEx::Make(const ILoggable& loggable, std::string_view text) {
    return loggable.LogPrefix() + " " + std::string(text);
}
