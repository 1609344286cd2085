#pragma once
// A canvas: the root of one screen-space layer of UI, laid out in the 1080x1920 reference
// layout (see UIScreen). Canvases draw after the world, ordered by sortingOrder (ties: the one
// enabled later on top); inside a canvas, objects draw in hierarchy order, children over
// their parent and later siblings over earlier ones. The same order decides which widget a
// pointer hits (see EventSystem).
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class UIMesh;
class RectTransform;

class Canvas : public ComponentT<Canvas> {
  public:
    // A new root canvas object with its RectTransform.
    static Canvas* create(std::string name, int sortingOrder = 0);

    int sortingOrder() const { return _sortingOrder; }
    void setSortingOrder(int order);
    // false: the canvas is drawn but pointers pass through it.
    bool raycastEnabled = true;
    // Covers the whole layout with opaque art while it is enabled (the title): the canvases
    // under it and the world are left out of the frame, and their pages are not decoded.
    bool opaque = false;

    // Enabled canvases, bottom first (the order they draw in).
    static std::vector<Canvas*> all();

    // Every graphic that draws, in drawing order (hidden objects and disabled graphics left out).
    void collectGraphics(std::vector<Graphic*>& out) const;
    // Lays out the whole canvas and builds its triangles.
    void buildMesh(UIMesh& mesh);
    RectTransform* rectTransform() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    int _sortingOrder = 0;
    unsigned _enableSerial = 0;
};

} // namespace engine
