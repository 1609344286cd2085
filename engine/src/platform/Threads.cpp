/*
 * Keeps one process-wide flag, initially true, that threads can read and set atomically.
 */
#include "engine/platform/Threads.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> g_available{true};

} // namespace

bool Threads::available() {
    return g_available;
}
void Threads::setAvailable(bool available) {
    g_available = available;
}

} // namespace engine
