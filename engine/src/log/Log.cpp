/*
 * Sends log messages to stderr or, while a LogCapture exists, into that capture's records instead.
 * The three severity calls all go through write, which holds one mutex while it picks the target
 * and stores or prints the message.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {
// The innermost live capture, or null when messages go to stderr.
LogCapture* g_capture = nullptr;
// The storage writer and the services' worker log from their own threads.
std::mutex g_writeMutex;
LogSeverity g_threshold = LogSeverity::Info;

const char* severityName(LogSeverity s) {
    switch (s) {
    case LogSeverity::Info: return "info";
    case LogSeverity::Warning: return "warning";
    case LogSeverity::Error: return "error";
    }
    return "info";
}
} // namespace

void Log::info(std::string_view text, std::string_view context) { write(LogSeverity::Info, text, context); }
void Log::warning(std::string_view text, std::string_view context) { write(LogSeverity::Warning, text, context); }
void Log::error(std::string_view text, std::string_view context) { write(LogSeverity::Error, text, context); }

void Log::write(LogSeverity severity, std::string_view text, std::string_view context) {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    if (g_capture) {
        // The text is copied because the views may not outlive the call. Captured messages skip
        // the threshold below, so even those too minor to print are recorded.
        g_capture->_records.push_back({severity, std::string(text), std::string(context)});
        return;
    }
    if (severity < g_threshold) return;
    // A string_view need not end in a null character, so the lengths are passed to the format.
    if (context.empty())
        std::fprintf(stderr, "[%s] %.*s\n", severityName(severity), int(text.size()), text.data());
    else
        std::fprintf(stderr, "[%s] %.*s (%.*s)\n", severityName(severity), int(text.size()), text.data(),
                     int(context.size()), context.data());
}

void Log::breakRequest() {
#ifndef NDEBUG
    // Only stops when a debugger asked to be told; a plain run goes on.
    if (std::getenv("ARCANEPAWS_BREAK_ON_ERROR")) std::raise(SIGTRAP);
#endif
}

void Log::setPrintThreshold(LogSeverity severity) { g_threshold = severity; }

// Captures nest: each remembers the one it replaces, which receives nothing until this one ends.
// They must be destroyed in reverse order of creation, or g_capture would be set back to the wrong
// one.
LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    _outer = g_capture;
    g_capture = this;
}
LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(g_writeMutex);
    g_capture = _outer;
}

// Searches the message text only, not the context, and is case-sensitive.
bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& r : _records)
        if (r.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(LogSeverity severity, std::string_view fragment) const {
    for (const auto& r : _records)
        if (r.severity == severity && r.text.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
