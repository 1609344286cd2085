#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>

#include "core/World.h"
#include "engine/log/Log.h"

namespace engine {

using detail::World;

namespace {
float safeDivide(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; }
} // namespace

void Transform::markDirty(bool note) {
    // A dirty transform always has dirty descendants, so the walk can stop here.
    if (_dirty) return;
    _dirty = true;
    // A child turns clean only by a refresh, which clears the flag on its parent.
    if (!_childrenDirty) {
        for (Transform* child : _children) child->markDirty();
        _childrenDirty = true;
    }
    if (_syncSlot >= 0 && note) noteDirtied();
}

// A synced transform's world values changed: the sync before the step reads it, and, since
// every child is stale now, a root may take the step's result lazily.
void Transform::noteDirtied() const {
    detail::SyncSlot& slot = detail::SyncSlots::slots[_syncSlot];
    if (slot.noted != detail::SyncSlot::Always) slot.noted = detail::SyncSlot::Read;
    slot.eager = _parent != nullptr;
}

// The step moved this root's body and left the place in the slot: taken in as the sync would
// have written it (children are stale already, so only this transform's own cache goes).
void Transform::pull() const {
    _syncEpoch = detail::SyncSlots::epoch;
    const Vec2 at = detail::SyncSlots::slots[_syncSlot].at;
    // Compared bit for bit: a body that did not move leaves a clean transform clean.
    if (std::memcmp(&at.x, &_localPosition.x, sizeof(float)) == 0 &&
        std::memcmp(&at.y, &_localPosition.y, sizeof(float)) == 0)
        return;
    _localPosition.x = at.x;
    _localPosition.y = at.y;
    const_cast<Transform*>(this)->markDirty(false);
}

void Transform::trackSlot(int slot) {
    // Its place comes in before it leaves the sync; one moved to another slot keeps its stamp.
    if (slot < 0) takeSlot();
    else if (_syncSlot < 0) _syncEpoch = detail::SyncSlots::epoch;
    _syncSlot = slot;
}

void Transform::updateLocalLinear() {
    float radians = _localRotation * math::Deg2Rad;
    float c = std::cos(radians), s = std::sin(radians);
    _l00 = c * _localScale.x, _l01 = -s * _localScale.y;
    _l10 = s * _localScale.x, _l11 = c * _localScale.y;
}

void Transform::copyLocal(const Transform& source) {
    source.takeSlot();
    _syncEpoch = detail::SyncSlots::epoch;
    _localPosition = source._localPosition;
    _localRotation = source._localRotation;
    _localScale = source._localScale;
    _l00 = source._l00, _l01 = source._l01, _l10 = source._l10, _l11 = source._l11;
    markDirty();
    if (_syncSlot >= 0) noteDirtied();
}

void Transform::refresh() const {
    if (stale()) pull();
    if (!_dirty) return;
    const float l00 = _l00, l01 = _l01, l10 = _l10, l11 = _l11;
    if (_parent) {
        _parent->refresh();
        // A fresh child hangs on its parent's world values: a synced parent is written at once.
        if (_parent->_childrenDirty && _parent->_syncSlot >= 0) detail::SyncSlots::slots[_parent->_syncSlot].eager = true;
        _parent->_childrenDirty = false;
        const Transform& p = *_parent;
        _m00 = p._m00 * l00 + p._m01 * l10;
        _m01 = p._m00 * l01 + p._m01 * l11;
        _m10 = p._m10 * l00 + p._m11 * l10;
        _m11 = p._m10 * l01 + p._m11 * l11;
        const Vec3& lp = _localPosition;
        _worldPosition = {p._m00 * lp.x + p._m01 * lp.y + p._worldPosition.x,
                          p._m10 * lp.x + p._m11 * lp.y + p._worldPosition.y,
                          p._worldPosition.z + p._lossyScale.z * lp.z};
        _worldRotation = p._worldRotation + _localRotation;
        _lossyScale = Vec3::scale(p._lossyScale, _localScale);
    } else {
        _m00 = l00, _m01 = l01, _m10 = l10, _m11 = l11;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

void Transform::setLocalPosition(Vec3 position) {
    _localPosition = position;
    markDirty();
    if (_syncSlot >= 0) {
        _syncEpoch = detail::SyncSlots::epoch;
        if (_parent) return; // noted by markDirty, or since the last sync
        detail::SyncSlot& slot = detail::SyncSlots::slots[_syncSlot];
        if (slot.noted == detail::SyncSlot::Always) return;
        slot.noted = detail::SyncSlot::Moved;
        slot.moved = {position.x, position.y};
    }
}

Vec3 Transform::position() const {
    // A root's world position is its local one: no refresh, so a root moved many times a
    // frame and read between the moves stays dirty and each move costs a flag test.
    if (!_parent) {
        if (stale()) pull();
        return _localPosition;
    }
    refresh();
    return _worldPosition;
}

void Transform::setPosition(Vec3 position) {
    if (!_parent) {
        setLocalPosition(position);
        return;
    }
    setLocalPosition(_parent->inverseTransformPoint(position));
}

void Transform::setLocalRotation(float degrees) {
    _localRotation = degrees;
    updateLocalLinear();
    markDirty();
}

float Transform::rotation() const {
    refresh();
    return _worldRotation;
}

void Transform::setRotation(float degrees) { setLocalRotation(_parent ? degrees - _parent->rotation() : degrees); }

void Transform::setLocalScale(Vec3 scale) {
    _localScale = scale;
    updateLocalLinear();
    markDirty();
}

Vec3 Transform::lossyScale() const {
    refresh();
    return _lossyScale;
}

Vec2 Transform::right() const { return math::fromAngleDeg(rotation()); }
Vec2 Transform::up() const { return math::fromAngleDeg(rotation() + 90.0f); }

void Transform::lookAlong(Vec2 direction) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    setRotation(math::angleDeg(direction));
}

Vec3 Transform::transformPoint(Vec3 p) const {
    refresh();
    return {_m00 * p.x + _m01 * p.y + _worldPosition.x, _m10 * p.x + _m11 * p.y + _worldPosition.y,
            _worldPosition.z + _lossyScale.z * p.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 w) const {
    refresh();
    float dx = w.x - _worldPosition.x, dy = w.y - _worldPosition.y;
    float det = _m00 * _m11 - _m01 * _m10;
    float z = safeDivide(w.z - _worldPosition.z, _lossyScale.z);
    if (std::fabs(det) < 1e-12f) return {dx, dy, z};
    return {(_m11 * dx - _m01 * dy) / det, (-_m10 * dx + _m00 * dy) / det, z};
}

Vec2 Transform::transformDirection(Vec2 d) const {
    Vec2 r = right(), u = up();
    return r * d.x + u * d.y;
}

std::size_t Transform::placeIn(const std::vector<Transform*>& list) const {
    const std::size_t n = list.size();
    if (n == 0) return n;
    const std::size_t hint = _siblingHint < n ? _siblingHint : n - 1;
    if (list[hint] == this) return hint;
    if (list[0] == this) return _siblingHint = 0;
    for (std::size_t i = hint + 1; i-- > 0;)
        if (list[i] == this) return _siblingHint = i;
    for (std::size_t i = hint + 1; i < n; ++i)
        if (list[i] == this) return _siblingHint = i;
    return n;
}

std::size_t Transform::placeIn(const ChildList& list) const {
    const std::size_t n = list.size();
    if (n == 0) return n;
    const std::size_t first = list.mark(0);
    if (_siblingHint >= first && _siblingHint - first < n && list[_siblingHint - first] == this)
        return _siblingHint - first;
    if (list[0] == this) {
        _siblingHint = first;
        return 0;
    }
    // Leavers from the middle shift the siblings on their shorter side by one each, towards
    // the front or the back: look on both sides of the hint, nearest first.
    const std::size_t hint = _siblingHint < first ? 0 : std::min(_siblingHint - first, n - 1);
    for (std::size_t d = 0; d <= hint || hint + d < n; ++d) {
        if (d <= hint && list[hint - d] == this) return _siblingHint = list.mark(hint - d), hint - d;
        if (d > 0 && hint + d < n && list[hint + d] == this) return _siblingHint = list.mark(hint + d), hint + d;
    }
    return n;
}

void Transform::ChildList::insert(std::size_t i, Transform* t) {
    if (i >= size()) {
        _items.push_back(t);
    } else if (i == 0 && _head > 0) {
        _items[--_head] = t;
    } else {
        _items.insert(_items.begin() + std::ptrdiff_t(_head + i), t);
    }
}

void Transform::ChildList::erase(std::size_t i) {
    if (i >= size() / 2) {
        _items.erase(_items.begin() + std::ptrdiff_t(_head + i));
        return;
    }
    // One in the front half leaves by moving those before it up a place and the front on; the
    // room is given back once it outgrows the children still there (the marks count it, so
    // nobody's place is lost).
    std::move_backward(_items.begin() + std::ptrdiff_t(_head), _items.begin() + std::ptrdiff_t(_head + i),
                       _items.begin() + std::ptrdiff_t(_head + i + 1));
    _items[_head++] = nullptr;
    if (_head == _items.size()) {
        _shed += _head;
        _items.clear();
        _head = 0;
    } else if (_head >= 16 && _head * 2 >= _items.size()) {
        _items.erase(_items.begin(), _items.begin() + std::ptrdiff_t(_head));
        _shed += _head;
        _head = 0;
    }
}

void Transform::ChildList::clear() {
    _shed += _items.size();
    _items.clear();
    _head = 0;
}

void Transform::attach(Transform* parent, int index) {
    if (parent) {
        ChildList& list = parent->_children;
        std::size_t at = index < 0 || std::size_t(index) > list.size() ? list.size() : std::size_t(index);
        list.insert(at, this);
        _siblingHint = list.mark(at);
    } else {
        detail::RootList& roots = World::rootListOf(this);
        // A place by number counts the roots that are there, not the holes.
        if (index >= 0) roots.squeeze();
        std::vector<Transform*>& list = roots.items;
        if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
        list.insert(list.begin() + index, this);
        _siblingHint = static_cast<std::size_t>(index);
    }
    _parent = parent;
    _dirty = false; // force the walk below
    markDirty();
}

void Transform::detach() {
    if (_parent) {
        ChildList& list = _parent->_children;
        std::size_t at = placeIn(list);
        if (at < list.size()) list.erase(at);
        _parent = nullptr;
        return;
    }
    detail::RootList& roots = World::rootListOf(this);
    std::size_t at = placeIn(roots.items);
    if (at >= roots.items.size()) return;
    if (at + 1 == roots.items.size()) {
        roots.items.pop_back();
    } else {
        roots.items[at] = nullptr;
        ++roots.holes;
        if (roots.holes > 64 && roots.holes * 2 > roots.items.size()) roots.squeeze();
    }
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->isChildOf(this)) {
        Log::error("Cannot parent '" + _gameObject->name() + "' below itself", _gameObject->name());
        return;
    }
    Vec3 worldPosition = position();
    float worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    detach();
    attach(parent, -1);
    if (worldPositionStays) {
        if (parent) {
            Vec3 ps = parent->lossyScale();
            _localScale = {safeDivide(worldScale.x, ps.x), safeDivide(worldScale.y, ps.y),
                           safeDivide(worldScale.z, ps.z)};
        } else {
            _localScale = worldScale;
        }
        // setRotation works the linear part out from the new scale.
        setRotation(worldRotation);
        setPosition(worldPosition);
    }
    World::refreshActivation(_gameObject);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)];
}

int Transform::getSiblingIndex() const {
    if (_parent) {
        std::size_t at = placeIn(_parent->_children);
        return at < _parent->_children.size() ? static_cast<int>(at) : 0;
    }
    detail::RootList& roots = World::rootListOf(this);
    roots.squeeze();
    std::size_t at = placeIn(roots.items);
    return at < roots.items.size() ? static_cast<int>(at) : 0;
}

void Transform::setSiblingIndex(int index) {
    Transform* parent = _parent;
    detach();
    attach(parent, index < 0 ? 0 : index);
}

void Transform::setAsLastSibling() {
    Transform* parent = _parent;
    detach();
    attach(parent, -1);
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* child : at->_children)
            if (child->_gameObject->name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

} // namespace engine
