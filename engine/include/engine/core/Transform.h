#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
//
// Rotation is one angle in degrees about the screen axis (z), counter-clockwise. A sprite's
// forward is its +x axis: forward() == right(), and lookAlong(dir) turns +x along dir.
// World values are cached and recomputed only after the object or one of its parents moved.
// Moving an object marks its descendants stale only when one of them has been read since
// the last move, so a crowd of objects moved several times a frame, whose children are read
// once (to draw) or never (headless), pays for its own transform alone.
//
// A transform whose object has a physics body is synced with it by the physics glue
// (Physics2D), which keeps one slot a body (detail::SyncSlot). A move by code notes itself in
// the slot (a root leaves its new place there), so the sync before a step reads the slots, not
// the transforms. A root whose children are all stale is not written after the step: it takes
// its place from the slot when it is next read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
namespace detail {
class World;
struct RootList;

// What the physics glue and a synced transform share, one entry a body, in the glue's order.
struct SyncSlot {
    // Where the body and its transform were at the last sync; the root's own place while it
    // is stale (a step moved the body and the transform has not been read since).
    Vec2 at;
    // A root's place as code last set it, when noted == Moved.
    Vec2 moved;
    enum : std::uint8_t { None, Moved, Read, Always };
    // What the sync before the step looks at: nothing, `moved`, the transform, or the transform
    // at every step (a body whose transform tracks another slot).
    std::uint8_t noted = None;
    // The step's result goes into the transform at once: it is no root, its slot is not the one
    // it tracks, or one of its children is fresh (a child's world values hang on it).
    bool eager = true;
};
struct SyncSlots {
    static inline SyncSlot* slots = nullptr;
    // Bumped by each sync after a step: a synced root with an older stamp reads its place
    // from its slot before anything else.
    static inline std::uint32_t epoch = 1;
};
} // namespace detail

class Transform : public detail::Tracked {
  public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    Vec3 localPosition() const {
        if (stale()) pull();
        return _localPosition;
    }
    void setLocalPosition(Vec3 position);
    Vec3 position() const;
    void setPosition(Vec3 position);
    float localRotation() const { return _localRotation; }
    void setLocalRotation(float degrees);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 localScale() const { return _localScale; }
    void setLocalScale(Vec3 scale);
    // Product of the scales up the hierarchy (what a component engine calls the lossy scale).
    Vec3 lossyScale() const;

    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(float degrees) { setLocalRotation(_localRotation + degrees); }
    Vec2 right() const;
    Vec2 up() const;
    Vec2 forward() const { return right(); }
    // Turns forward (+x) along `direction` in world space; a zero direction changes nothing.
    void lookAlong(Vec2 direction);
    void lookAt(Vec3 worldTarget) { lookAlong((worldTarget - position()).xy()); }

    Vec3 transformPoint(Vec3 localPoint) const;
    Vec3 inverseTransformPoint(Vec3 worldPoint) const;
    Vec2 transformDirection(Vec2 localDirection) const;

    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world position, rotation and (as far as it can) scale;
    // otherwise the local values stay. A parent that lies below this object is refused.
    void setParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    bool isChildOf(const Transform* ancestor) const;
    // The children in order. Reads like a vector of Transform*; a pool's root, whose copies
    // leave from the front while others join at the back, gives them up without shifting the
    // rest.
    class ChildList {
      public:
        class const_iterator {
          public:
            using value_type = Transform*;
            using difference_type = std::ptrdiff_t;
            using pointer = Transform* const*;
            using reference = Transform* const&;
            using iterator_category = std::forward_iterator_tag;
            const_iterator() = default;
            const_iterator(const ChildList* list, std::size_t at) : _list(list), _at(at) {}
            // By place, as a vector's iterator over a list that shifts under it.
            reference operator*() const { return (*_list)[_at]; }
            const_iterator& operator++() {
                ++_at;
                return *this;
            }
            const_iterator operator++(int) {
                const_iterator before = *this;
                ++_at;
                return before;
            }
            bool operator==(const const_iterator& other) const { return _at == other._at; }

          private:
            const ChildList* _list = nullptr;
            std::size_t _at = 0;
        };
        using iterator = const_iterator;
        using value_type = Transform*;
        using size_type = std::size_t;

        std::size_t size() const { return _items.size() - _head; }
        bool empty() const { return _items.size() == _head; }
        Transform* const& operator[](std::size_t i) const { return _items[_head + i]; }
        const_iterator begin() const { return {this, 0}; }
        const_iterator end() const { return {this, size()}; }
        bool operator==(const std::vector<Transform*>& other) const {
            return size() == other.size() && std::equal(other.begin(), other.end(), _items.begin() + std::ptrdiff_t(_head));
        }

      private:
        friend class Transform;
        friend class detail::World;
        // Where the child at `i` sits for good: it stays put while others leave from the front.
        std::size_t mark(std::size_t i) const { return _shed + _head + i; }
        void insert(std::size_t i, Transform* t);
        void erase(std::size_t i);
        void clear();

        std::vector<Transform*> _items; // the children from _head on
        std::size_t _head = 0;
        std::size_t _shed = 0; // places taken off the front of _items for good
    };

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* getChild(int index) const;
    const ChildList& children() const { return _children; }
    // Among the parent's children, or among the scene's root objects.
    int getSiblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    // A child by name, or a path of names separated by '/', below this transform.
    Transform* find(std::string_view path) const;

    // Asks the memory for what position() reads, for passes over thousands of scattered
    // transforms that fetch a few entries ahead.
    void prefetch() const {
        __builtin_prefetch(&_parent);
        __builtin_prefetch(&_localScale);
        __builtin_prefetch(&_worldPosition);
    }
    // The same for a root's passes (a crowd's walk, the physics sync): only the local values,
    // from the parent pointer to the linear part, at most two lines.
    void prefetchLocal() const {
        __builtin_prefetch(&_parent);
        __builtin_prefetch(&_l11);
    }

    // For the physics glue: the slot this transform notes its moves in (-1: none), its stale
    // place taken in, whether the step's result must go into it at once.
    void trackSlot(int slot);
    int trackedSlot() const { return _syncSlot; }
    void takeSlot() const {
        if (stale()) pull();
    }
    bool needsEagerSync() const { return _parent || !_childrenDirty; }

  private:
    friend class GameObject;
    friend class detail::World;
    friend struct detail::RootList;
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    ~Transform() = default;
    bool stale() const { return _syncSlot >= 0 && _syncEpoch != detail::SyncSlots::epoch && !_parent; }
    void pull() const;
    void noteDirtied() const;
    void markDirty(bool note = true);
    void refresh() const;
    void updateLocalLinear();
    void copyLocal(const Transform& source);
    void attach(Transform* parent, int index);
    void detach();
    std::size_t placeIn(const std::vector<Transform*>& roots) const;
    std::size_t placeIn(const ChildList& siblings) const;

    // What a crowd's passes read of every transform comes first, together: the parent, the
    // local position and the flags (a root's position is its local one).
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    mutable Vec3 _localPosition;
    // World cache state: a dirty transform's world values are stale.
    mutable bool _dirty = true;
    // Every child is dirty already: a move need not walk them again.
    mutable bool _childrenDirty = false;
    // The physics glue's slot for this transform's body, and the sync it was last current at.
    std::int32_t _syncSlot = -1;
    mutable std::uint32_t _syncEpoch = 0;
    float _localRotation = 0;
    Vec3 _localScale{1, 1, 1};
    // Rotation times scale of the local values, kept with them so a refresh needs no sine.
    float _l00 = 1, _l01 = 0, _l10 = 0, _l11 = 1;

    // World cache: a 2x2 linear part, translation, depth scale, rotation and lossy scale.
    mutable float _m00 = 1, _m01 = 0, _m10 = 0, _m11 = 1;
    mutable Vec3 _worldPosition;
    mutable float _worldRotation = 0;
    mutable Vec3 _lossyScale{1, 1, 1};

    ChildList _children;
    // Where this transform was last seen among its siblings (among children, a ChildList mark).
    // Siblings leaving before it from the middle only move it towards the front, so the search
    // starts here and walks back; the first place is tried too. Among the roots the place stays
    // exact (a root leaving leaves a hole), and among children too while the others leave from
    // the front (a pool's waiting copies, oldest first), so a pooled object leaving a crowd of
    // siblings finds itself at once.
    mutable std::size_t _siblingHint = 0;
};

} // namespace engine
