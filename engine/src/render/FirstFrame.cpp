/*
 * Records when the first frame and the first frame with its art ready were swapped, and counts
 * frames. When an environment variable names a file, the marks are written there for another
 * process to read.
 */
#include "engine/render/FirstFrame.h"

#include <chrono>
#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

struct Marks {
    // Zero means not reached yet.
    std::int64_t first = 0, artReady = 0, frames = 0, last = 0;
};
Marks g_marks;

std::int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Truncates and rewrites the whole file, so it holds just the latest marks.
void write() {
    const char* file = std::getenv("ARCANEPAWS_FIRST_FRAME");
    if (!file || !*file) return;
    std::ofstream out(file, std::ios::trunc);
    out << "first_frame_ns " << g_marks.first << "\nart_ready_ns " << g_marks.artReady << "\nframes "
        << g_marks.frames << "\nlast_frame_ns " << g_marks.last << "\n";
}

} // namespace

void FirstFrame::swapped(bool artReady) {
    // Looked up once, on the first swap; reset() does not repeat it.
    static const bool wanted = [] {
        const char* file = std::getenv("ARCANEPAWS_FIRST_FRAME");
        return file && *file;
    }();
    std::int64_t now = nowNs();
    ++g_marks.frames;
    g_marks.last = now;
    if (!g_marks.first) g_marks.first = now;
    // Art ready at frame 61 is written at once, and the next write comes at frame 120.
    if (!g_marks.artReady && artReady) {
        g_marks.artReady = now;
        write();
    } else if (wanted && g_marks.frames % 60 == 0) {
        write();
    }
}

std::int64_t FirstFrame::frames() { return g_marks.frames; }

bool FirstFrame::done() { return g_marks.artReady != 0; }
void FirstFrame::reset() { g_marks = {}; }
std::int64_t FirstFrame::firstFrameNs() { return g_marks.first; }
std::int64_t FirstFrame::artReadyNs() { return g_marks.artReady; }

} // namespace engine
