#pragma once
// Rect layout of a UI object inside its parent's rectangle, the way a component engine's
// RectTransform does it:
//
//   anchorMin/anchorMax  where the rectangle's corners hang in the parent (0..1 of its size);
//                        equal anchors pin a point, different ones stretch
//   sizeDelta            the size beyond the distance between the anchors
//   pivot                the point of the rectangle (0..1) that anchoredPosition places and
//                        that scale and rotation turn around
//   anchoredPosition     the pivot's offset from the anchor point
//
// The object's Transform holds the result: its local position is the pivot relative to the
// parent's pivot, so scale and rotation tweens on the Transform work as on any object. A move
// of the Transform made by other code (a tween of the local position) is taken over into
// anchoredPosition at the next layout. Canvas units: y upwards.
#include "engine/core/Component.h"
#include "engine/ui/UIScreen.h"

namespace engine {

class RectTransform : public ComponentT<RectTransform> {
  public:
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 pivot() const { return _pivot; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return _sizeDelta; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // The same for this object alone: what lies below hangs on this rectangle's size, which
    // a move leaves as it is. For things that follow a point every frame (damage numbers).
    void moveTo(Vec2 anchoredPosition);
    // The same given the parent's rect (its rect()), for many siblings moved at once: the
    // parent is asked once instead of once for each. The object must have a parent rect.
    void moveTo(Vec2 anchoredPosition, const UIRect& parentRect);
    void setSizeDelta(Vec2 v);

    // Anchors at the whole parent with no margin.
    void stretch();
    // Both anchors at one point of the parent, pivot there too, at this size.
    void pin(Vec2 anchor, Vec2 size, Vec2 position = {});
    // The size stays as given whatever the anchors' spread.
    void setSize(Vec2 size);

    // The rectangle in its own space: x, y from the pivot to the bottom-left corner.
    UIRect rect() const;
    Vec2 size() const { return rect().size(); }
    // The rectangle in canvas units, ignoring rotation (scale is applied).
    UIRect canvasRect() const;
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void getWorldCorners(Vec2 out[4]) const;
    // Whether a canvas point lies inside the rectangle (rotation and scale included).
    bool containsCanvasPoint(Vec2 point) const;
    Vec2 canvasToLocal(Vec2 point) const;

    // Places the Transform at what the layout says, for this object and everything below,
    // but for the children of a holder whose children place themselves.
    void layout();

    // Set on a holder whose children each place themselves with moveTo every frame (damage
    // numbers following their points): a layout of the holder, or of anything above it, leaves
    // them where they put themselves, so a crowd of them costs the layout nothing.
    bool childrenPlaceThemselves = false;

    void Awake() override;

  private:
    RectTransform* parentRect() const;
    UIRect parentRectLocal() const; // the parent's rect in its own space
    // The same given the parent and its rect, so that a layout of a tree works its way down
    // once instead of asking every ancestor again at every node.
    UIRect rectIn(const RectTransform* parent, const UIRect& parentLocal) const;
    void applyOwn();
    void applyOwnIn(const RectTransform* parent, const UIRect& parentLocal);
    void placeIn(const UIRect& parentLocal); // applyOwnIn below a parent rect
    void writeLocal(Vec2 local);
    void layoutIn(const RectTransform* parent, const UIRect& parentLocal);
    void adoptExternalMove();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition;
    Vec2 _sizeDelta{100, 100};
    // What the layout last wrote into the Transform, to notice moves made by others.
    Vec2 _written;
    bool _hasWritten = false;
};

// A new active UI object with a RectTransform under `parent` (an object with a RectTransform).
GameObject* createUIObject(std::string name, Transform* parent);

} // namespace engine
