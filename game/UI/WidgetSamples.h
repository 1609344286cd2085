#pragma once
// Samples of every UI widget, in Korean and English, for the gallery scene's widget strip:
// buttons in their states, the grey-scale effect, a slider, fill bars, a cool-down dial,
// the joystick, a clipped scroll list and labels with outlines and colour tags.
#include "engine/platform/Platform.h"

class WidgetSamples {
  public:
    // Gives the gallery its widget builder.
    static void install();
    // Builds the samples on a canvas inside `area` (layout units).
    static void build(engine::Rect area);
};
