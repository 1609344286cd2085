/*
 * Turns the current call stack into text. One of three captureFrames variants is compiled in,
 * depending on the headers and macros present, and GetCallStackInfo formats the slice of frames
 * asked for. Each variant that captures leaves itself out, so index 0 is GetCallStackInfo.
 */
#include "Utils/Dbg.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define ARCANEPAWS_HAVE_DEMANGLE 1
#endif

// File and line come from libbacktrace where the toolchain ships it; glibc's backtrace gives
// names of exported functions only; elsewhere the stack reads as empty.
#if defined(ARCANEPAWS_HAVE_LIBBACKTRACE)
#include <backtrace.h>
#elif __has_include(<execinfo.h>) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#include <execinfo.h>
#define ARCANEPAWS_HAVE_EXECINFO 1
#endif

namespace {

struct Frame {
    std::string method;
    std::string file;
    int line = 0;
};

std::string demangle(const char* name) {
    if (!name) return "??";
#if defined(ARCANEPAWS_HAVE_DEMANGLE)
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter. A name it rejects,
    // such as a plain C function's, is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    if (status == 0 && out) return out.get();
#endif
    return name;
}

#if defined(ARCANEPAWS_HAVE_LIBBACKTRACE)
backtrace_state* sharedState() {
    // Created once and kept, since libbacktrace has no call to free a state.
    static backtrace_state* state = backtrace_create_state(
        nullptr, 0, [](void*, const char*, int) {}, nullptr);
    return state;
}

int onFrame(void* data, std::uintptr_t, const char* file, int line, const char* function) {
    static_cast<std::vector<Frame>*>(data)->push_back({demangle(function), file ? file : "??", line});
    // Zero tells libbacktrace to go on to the next frame.
    return 0;
}

// Frame 0 of the result is the caller of this function.
[[gnu::noinline]] std::vector<Frame> captureFrames() {
    std::vector<Frame> frames;
    // The skip count of 1 drops captureFrames itself.
    if (backtrace_state* state = sharedState())
        backtrace_full(
            state, 1, onFrame, [](void*, const char*, int) {}, &frames);
    return frames;
}
#elif defined(ARCANEPAWS_HAVE_EXECINFO)
// Must not be inlined: the loop starts at 1 to skip this function's own frame. Stacks deeper than
// 256 are cut off.
[[gnu::noinline]] std::vector<Frame> captureFrames() {
    void* pcs[256];
    int n = backtrace(pcs, 256);
    std::vector<Frame> frames;
    for (int i = 1; i < n; ++i) {
        Dl_info info{};
        const char* name = dladdr(pcs[i], &info) ? info.dli_sname : nullptr;
        frames.push_back({demangle(name), "??", 0});
    }
    return frames;
}
#else
std::vector<Frame> captureFrames() {
    return {};
}
#endif

} // namespace

[[gnu::noinline]] std::string Dbg::GetCallStackInfo(int frame, int count) {
    std::vector<Frame> frames = captureFrames();
    std::size_t end = frames.size();
    // The sum is raised to 0 before the cast, as a negative one would become a huge index. Frame 1
    // with count 4 gives end 5, so frames 2, 3 and 4 are written.
    if (count != 0) end = std::min(end, static_cast<std::size_t>(std::max(frame + count, 0)));
    std::string text;
    text.reserve(512);
    for (std::size_t i = static_cast<std::size_t>(std::max(frame + 1, 0)); i < end; ++i)
        text += engine::formatText("{0} (at {1}:{2})\n", frames[i].method, frames[i].file, frames[i].line);
    return text;
}
