#include "engine/platform/Threads.h"

namespace engine {

// The page is built without shared memory, which browsers grant only to cross-origin
// isolated pages; everything runs on the page's one thread.
bool Threads::available() {
    return false;
}
void Threads::setAvailable(bool) {}

} // namespace engine
