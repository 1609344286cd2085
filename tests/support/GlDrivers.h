#pragma once
// Mesa, LLVM and D-Bus keep some allocations until the process ends and unload their
// libraries when the GL context goes, so LeakSanitizer's reports would name no library at
// all. Pinning every loaded library after a context is made keeps their names in the
// reports, where the suppressions in GlDrivers.cpp (those libraries only) match them.
void pinLoadedLibraries();
