#pragma once
// Things a canvas draws: the Graphic base and the modifiers that act on a subtree
// (CanvasGroup, RectMask) or on one graphic (UIEffect).
#include "engine/core/Component.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UIScreen.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::white();
    // false: pointers pass through this graphic.
    bool raycastTarget = true;

    // The colour a button's transition multiplies in, kept apart from `color` so code that
    // sets the colour and the button's feedback do not overwrite each other.
    Color tint() const { return _tint; }
    void setTint(Color c) { _tint = c; }

    RectTransform* rectTransform() const;
    // The colour it is drawn with: colour × tint × the alpha of enclosing canvas groups.
    Color drawColor() const;
    // The clip of the enclosing masks in canvas units, or false when unclipped.
    bool clipRect(UIRect& out) const;
    bool grayscale() const;

    // Whether a pointer at this canvas point hits the graphic (the rectangle and masks).
    virtual bool raycast(Vec2 canvasPoint) const;
    // Appends its triangles.
    virtual void populate(UIMesh& mesh) const = 0;

  protected:
    UIBatch& openBatch(UIMesh& mesh, Texture* texture) const;
    // A point of the rectangle's own space in canvas units.
    Vec2 toCanvas(Vec2 local) const;
    void localQuad(UIBatch& b, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color c) const;

  private:
    Color _tint = Color::white();
};

// Alpha, interactivity and pointer blocking for an object and everything below it.
class CanvasGroup : public ComponentT<CanvasGroup> {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Walks up from an object: product of alphas, and whether every group lets through.
    static float alphaFor(const GameObject* go);
    static bool interactableFor(const GameObject* go);
    static bool blocksRaycastsFor(const GameObject* go);
};

// Clips the graphics below it to its rectangle (scroll view viewports); pointers outside the
// rectangle do not reach them either.
class RectMask : public ComponentT<RectMask> {};

// Grey-scale look for the graphic on the same object (locked buttons, unaffordable costs).
class UIEffect : public ComponentT<UIEffect> {
  public:
    enum class EffectMode { None, Grayscale };
    EffectMode effectMode = EffectMode::None;
    void setGrayscale(bool on) { effectMode = on ? EffectMode::Grayscale : EffectMode::None; }
};

} // namespace engine
