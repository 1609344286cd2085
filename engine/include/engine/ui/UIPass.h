#pragma once
// How the canvases reach the screen and the platform's input reaches the canvases. While any
// canvas is enabled two systems run: at the start of each frame the platform's drawable size
// and safe area become UIScreen's, its pointer becomes pointer 0 of the event system, its
// keys and controller stick the joystick's device axis, and each press of Escape or the
// phone's back key one EventSystem::back();
// in the renderer's overlay (after the world) every canvas draws, lowest sorting order first,
// through the sprite batcher's UI layer with the "UI-Default" and "UI-Grey" materials.
#include "engine/ui/UIMesh.h"

namespace engine {

class SpriteBatch;

class UIPass {
  public:
    // Every enabled canvas's triangles in drawing order.
    static void buildMesh(UIMesh& mesh);
    // The mesh as UI-layer quads, clipped to their masks; orders rise from `firstOrder`.
    static void submit(const UIMesh& mesh, SpriteBatch& batch, int firstOrder = -32768);
    // The frame-start input step (public for tests that feed the null platform).
    static void readInput();

  private:
    friend class Canvas;
    static void canvasEnabled();
    static void canvasDisabled();
};

} // namespace engine
