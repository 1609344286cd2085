#include "support/GlDrivers.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>

void pinLoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // The handles are kept on purpose: a pinned library stays until exit.
    for (const std::string& name : names)
        (void)dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// Leaks inside the system's GL stack and its helpers, never in our code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libdrm\n"
           "leak:libdbus-1.so\n";
}
