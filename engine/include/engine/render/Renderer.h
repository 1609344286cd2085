#pragma once
// The renderer: a Render-phase system of the frame loop. Each frame it gathers every enabled
// renderer component into the world batch (seen through Camera::main()), then lets overlay
// passes (the UI) add quads in layout units, and draws both with one vertex upload each.
// With a platform that has no graphics (the null platform) a frame draws nothing.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"

namespace engine {

class Camera;

// Base of the components that draw: sprite, line and particle renderers.
class Renderable : public Component {
  public:
    Renderable() = default;
    Renderable(const Renderable& other);
    ~Renderable() override;
    void OnEnable() override;
    void OnDisable() override;
    // Adds this component's quads to the world batch.
    virtual void draw(SpriteBatch& batch) = 0;

    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    // The shared material (null draws with "Sprites-Default").
    const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own instance: made from the shared material on first use, so setting
    // its properties changes this renderer alone.
    Material& material();

  protected:
    Material* drawMaterial() const;
    std::shared_ptr<Material> _material;
    bool _ownsInstance = false;

  private:
    friend class Renderer;
    std::int32_t _slot = -1;
};

struct FrameStats {
    int drawCalls = 0;
    int quads = 0;
    int waitingRuns = 0; // runs left out because their texture was still decoding
};

class Renderer {
  public:
    using OverlayId = int;
    // Adds the Render system to the frame loop (again after Engine::reset()); installing
    // again replaces it.
    static void install();
    // Every live renderer into `batch` (submission order: the order they were enabled).
    static void collect(SpriteBatch& batch);
    // Draws a frame into the bound framebuffer of this size in pixels: cleared, world pass in
    // the letterboxed layout, overlays on top. Needs a current GL context.
    static void renderFrame(Vec2 framebufferPixels);
    // Overlay passes add quads in layout units (1080x1920, y up) after the world is drawn,
    // in `order`. The UI toolkit draws here.
    static OverlayId addOverlay(std::function<void(SpriteBatch&)> pass, int order = 0);
    static void removeOverlay(OverlayId id);
    // Called by an overlay pass that covers the whole layout with opaque art this frame: the
    // world and the quads of earlier passes are left out (and their textures not decoded).
    static void coverBelow();
    static const FrameStats& lastFrame();
    // Outside the layout (letterbox bars) and where no camera draws.
    static void setClearColor(Color color);
    // Frees GL objects and forgets overlays; for tests and shutdown.
    static void reset();
};

} // namespace engine
