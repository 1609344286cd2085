/*
 * Places a rectangle relative to its parent's rectangle from anchors, pivot, size delta and
 * anchored position, and writes the result to the Transform's local position. Sizes are not
 * stored: rect() derives them from the parent chain on demand. Setters such as setPivot() change a
 * field and run layout(), which places this object and then walks down its children, handing the
 * rectangle on. The last position written is remembered, so a move made directly on the Transform
 * is folded into the anchored position before the next placement instead of being lost.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

// Adds whatever the Transform moved since the last write: with a stored value of 3, a write at 10
// and the Transform now at 15, the result is 8.
Vec2 RectTransform::anchoredPosition() const {
    if (!_hasWritten) return _anchoredPosition;
    Vec3 local = gameObject()->transform().localPosition();
    return _anchoredPosition + (local.xy() - _written);
}

void RectTransform::setAnchorMin(Vec2 v) {
    adoptExternalMove();
    _anchorMin = v;
    layout();
}
void RectTransform::setAnchorMax(Vec2 v) {
    adoptExternalMove();
    _anchorMax = v;
    layout();
}
void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    adoptExternalMove();
    _anchorMin = min;
    _anchorMax = max;
    layout();
}
void RectTransform::setPivot(Vec2 v) {
    adoptExternalMove();
    _pivot = v;
    layout();
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    _anchoredPosition = v;
    _hasWritten = false; // the new value wins over any move of the Transform
    layout();
}
// Leaves the children alone: rectIn() does not use the anchored position, so the size they are
// laid out in is unchanged.
void RectTransform::moveTo(Vec2 v) {
    _anchoredPosition = v;
    _hasWritten = false;
    applyOwn();
}
void RectTransform::moveTo(Vec2 v, const UIRect& parentRect) {
    _anchoredPosition = v;
    _hasWritten = false;
    placeIn(parentRect);
}
void RectTransform::setSizeDelta(Vec2 v) {
    adoptExternalMove();
    _sizeDelta = v;
    layout();
}

void RectTransform::stretch() {
    adoptExternalMove();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
    _hasWritten = false;
    layout();
}

// The anchor also becomes the pivot: anchor (1, 1), size 100 by 40 and position (-10, -10) put the
// maximum corner 10 units inside the parent's. No outside move is adopted, since the position is
// replaced.
void RectTransform::pin(Vec2 anchor, Vec2 size, Vec2 position) {
    _anchorMin = _anchorMax = _pivot = anchor;
    _sizeDelta = size;
    _anchoredPosition = position;
    _hasWritten = false;
    layout();
}

void RectTransform::setSize(Vec2 size) {
    UIRect p = parentRectLocal();
    // With a parent 800 wide and anchors at 0.25 and 0.75, the anchors already span 400, so a
    // width of 500 stores a delta of 100.
    Vec2 spread{(_anchorMax.x - _anchorMin.x) * p.width, (_anchorMax.y - _anchorMin.y) * p.height};
    setSizeDelta(size - spread);
}

RectTransform* RectTransform::parentRect() const {
    // Looks at the direct parent only; if that has no RectTransform, layout uses a zero rectangle.
    Transform* parent = gameObject()->transform().parent();
    return parent ? parent->gameObject()->getComponent<RectTransform>() : nullptr;
}

UIRect RectTransform::parentRectLocal() const {
    if (RectTransform* p = parentRect()) return p->rect();
    return {0, 0, 0, 0};
}

UIRect RectTransform::rect() const {
    RectTransform* parent = parentRect();
    return rectIn(parent, parent ? parent->rect() : UIRect{0, 0, 0, 0});
}

UIRect RectTransform::rectIn(const RectTransform* parent, const UIRect& p) const {
    Vec2 size;
    if (!parent && getComponent<Canvas>()) {
        size = UIScreen::referenceSize(); // a root canvas is the whole reference layout
    } else {
        size = {(_anchorMax.x - _anchorMin.x) * p.width + _sizeDelta.x,
                (_anchorMax.y - _anchorMin.y) * p.height + _sizeDelta.y};
    }
    // The local origin is the pivot: size 200 by 100 with pivot (0.5, 0) gives x -100 and y 0.
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

void RectTransform::adoptExternalMove() {
    if (!_hasWritten) return;
    _anchoredPosition = anchoredPosition();
    _written = gameObject()->transform().localPosition().xy();
}

void RectTransform::applyOwn() {
    RectTransform* parent = parentRect();
    applyOwnIn(parent, parent ? parent->rect() : UIRect{0, 0, 0, 0});
}

void RectTransform::applyOwnIn(const RectTransform* parent, const UIRect& p) {
    if (!parent && getComponent<Canvas>()) {
        adoptExternalMove();
        writeLocal(Vec2{_pivot.x * UIScreen::ReferenceWidth, _pivot.y * UIScreen::ReferenceHeight});
        return;
    }
    placeIn(p);
}

void RectTransform::placeIn(const UIRect& p) {
    // Must come before writeLocal(), which replaces both the Transform's position and the record
    // used to detect outside moves.
    adoptExternalMove();
    Vec2 anchor{_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x,
                _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y};
    writeLocal(Vec2{p.x + p.width * anchor.x, p.y + p.height * anchor.y} + _anchoredPosition);
}

void RectTransform::writeLocal(Vec2 local) {
    Transform& t = gameObject()->transform();
    Vec3 current = t.localPosition();
    if (current.x != local.x || current.y != local.y) t.setLocalPosition({local.x, local.y, current.z});
    _written = local;
    _hasWritten = true;
}

void RectTransform::layout() {
    RectTransform* parent = parentRect();
    layoutIn(parent, parent ? parent->rect() : UIRect{0, 0, 0, 0});
}

void RectTransform::layoutIn(const RectTransform* parent, const UIRect& parentLocal) {
    applyOwnIn(parent, parentLocal);
    if (childrenPlaceThemselves) return;
    const Transform::ChildList& children = gameObject()->transform().children();
    if (children.empty()) return;
    // The children's parent rect is this one (unless the object carries another first).
    const RectTransform* self = gameObject()->getComponent<RectTransform>();
    const UIRect mine = self == this ? rectIn(parent, parentLocal) : UIRect{0, 0, 0, 0};
    for (std::size_t i = 0; i < children.size(); ++i) {
        auto* rt = children[i]->gameObject()->getComponent<RectTransform>();
        if (!rt) continue;
        // Children find their parent rectangle through getComponent, so this one may be handed
        // down only if it is the component that call returns; otherwise the child looks its parent
        // up itself.
        if (self == this)
            rt->layoutIn(this, mine);
        else
            rt->layout();
    }
}

void RectTransform::Awake() {
    layout();
}

void RectTransform::getWorldCorners(Vec2 out[4]) const {
    UIRect r = rect();
    const Transform& t = gameObject()->transform();
    Vec2 local[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i)
        out[i] = t.transformPoint(Vec3(local[i])).xy();
}

// The axis-aligned box around the four corners, so rotation enlarges it: an unscaled 100 unit
// square turned 45 degrees gives about 141 each way.
UIRect RectTransform::canvasRect() const {
    Vec2 c[4];
    getWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), y0 = std::min(y0, c[i].y);
        x1 = std::max(x1, c[i].x), y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::canvasToLocal(Vec2 point) const {
    return gameObject()->transform().inverseTransformPoint(Vec3(point)).xy();
}

bool RectTransform::containsCanvasPoint(Vec2 point) const {
    const Vec3 s = gameObject()->transform().lossyScale();
    if (s.x == 0 || s.y == 0) return false; // popped to nothing: cannot be hit
    return rect().contains(canvasToLocal(point));
}

GameObject* createUIObject(std::string name, Transform* parent) {
    GameObject* go = GameObject::create(std::move(name), parent);
    go->addComponent<RectTransform>();
    return go;
}

} // namespace engine
