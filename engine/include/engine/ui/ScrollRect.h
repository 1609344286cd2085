#pragma once
// A scroll view: drags move the content inside the viewport along the allowed axes; on
// release the content glides on with its velocity and slows down (inertia), and content
// pulled past its ends springs back (Elastic) or never goes there (Clamped). Runs on
// unscaled time, so lists scroll in menus shown while the game is frozen. The viewport
// usually carries a RectMask.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public ComponentT<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    Vec2 velocity;

    bool isDragging() const { return _dragging; }
    // 0 at the left (bottom) end, 1 at the right (top) end; meaningful when the content is
    // larger than the viewport.
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float v);
    void setVerticalNormalizedPosition(float v);
    void stopMovement() { velocity = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    RectTransform* view() const;
    // The content's bounds and the view's, in the view's own space (centre and size).
    void bounds(Vec2 contentShift, Vec2& contentMin, Vec2& contentMax, Vec2& viewMin, Vec2& viewMax) const;
    Vec2 calculateOffset(Vec2 delta) const;
    void setContentPosition(Vec2 position);
    void setNormalized(int axis, float v);
    float normalized(int axis) const;

    bool _dragging = false;
    Vec2 _pointerStart;
    Vec2 _contentStart;
    Vec2 _prevPosition;
};

} // namespace engine
