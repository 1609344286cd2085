/*
 * Holds the table of GL entry points and the facts about the current context that the renderer
 * asks for.
 */
#include "render/Gl.h"

namespace engine::gl {

Functions f;
namespace {
bool g_loaded = false;
bool g_es = false;
bool g_etc2 = false;
unsigned g_generation = 0;
} // namespace

// Fills a local table first, so a failed load leaves `f`, the loaded flag and the generation
// unchanged. The name put in `missing` is a literal and needs no freeing.
bool load(ProcLoader loader, const char** missing) {
    Functions loadedFunctions;
#define ARCANEPAWS_GL_LOAD(type, name)                                                                       \
    loadedFunctions.name = reinterpret_cast<type>(loader("gl" #name));                                       \
    if (!loadedFunctions.name) {                                                                             \
        if (missing) *missing = "gl" #name;                                                                  \
        return false;                                                                                        \
    }
    // Expands to one lookup per listed function, such as "glClear", returning at the first null.
    ARCANEPAWS_GL_FUNCTIONS(ARCANEPAWS_GL_LOAD)
#undef ARCANEPAWS_GL_LOAD
    f = loadedFunctions;
    g_loaded = true;
    ++g_generation;
    return true;
}

// The generation stays, so the next load still gets a new number. ETC2 support must be set again.
void unload() {
    f = Functions{};
    g_loaded = false;
    g_etc2 = false;
}

bool loaded() {
    return g_loaded;
}
unsigned generation() {
    return g_generation;
}
bool isEs() {
    return g_es;
}
void setEs(bool es) {
    g_es = es;
}
bool etc2() {
    return g_etc2;
}
void setEtc2(bool on) {
    g_etc2 = on;
}

} // namespace engine::gl
