#pragma once
// The gallery: every sprite of every atlas with its name, the battlefield backgrounds, the
// materials on a sample sprite, and Korean and English text, laid out on the 1080x1920
// layout so one picture shows the whole look (`arcanepaws screenshot --scene gallery`).
#include <functional>

#include "engine/platform/Platform.h"

class GalleryScene {
  public:
    static constexpr const char* kName = "gallery";
    // Registers the scene "gallery" with the scene manager.
    static void registerScene();
    // Where widget samples go: the UI toolkit sets a builder that creates sample widgets
    // inside `area` (layout units, y up). Without one the area shows a placeholder.
    static void setWidgetSampleBuilder(std::function<void(engine::Rect area)> builder);
};
