#pragma once
// Weak handles to scene objects, transforms and components. Every such object owns one slot
// in a global table; destroying it bumps the slot's generation, so every handle to it answers
// "gone" from then on. Resolving a handle is an index and a compare, nothing more.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

namespace detail {

// Base of everything a Ref can name. The slot points at this subobject.
class Tracked {
  public:
    ObjectId objectId() const { return _objectId; }

  protected:
    Tracked() = default;
    Tracked(const Tracked&) {} // a copy is a new object with its own slot
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() = default;
    ObjectId _objectId;
    friend class World;
};

struct Slot {
    Tracked* object = nullptr;
    std::uint32_t generation = 1;
};

extern std::vector<Slot> g_slots;
ObjectId allocateSlot(Tracked* object);
void releaseSlot(ObjectId id);

inline Tracked* resolve(ObjectId id) {
    if (id.index == 0) return nullptr;
    const Slot& slot = g_slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

// While a hierarchy is being copied, every Ref constructed inside a component's copy is
// noted here, so that the copy's handles into the original hierarchy can be pointed at the
// copy afterwards.
struct RefRecorder {
    std::vector<ObjectId*> refs;
};
extern RefRecorder* g_refRecorder;
inline void noteRef(ObjectId* ref) {
    if (g_refRecorder) g_refRecorder->refs.push_back(ref);
}
void forgetRef(ObjectId* ref);

} // namespace detail

// Weak handle. Test it (`if (ref)`) or call get() before every use; it never dangles.
template <class T> class Ref {
  public:
    Ref() { detail::noteRef(&_id); }
    Ref(std::nullptr_t) { detail::noteRef(&_id); }
    Ref(T* object) : _id(object ? static_cast<const detail::Tracked*>(object)->objectId() : ObjectId{}) {
        detail::noteRef(&_id);
    }
    Ref(const Ref& other) : _id(other._id) { detail::noteRef(&_id); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) {
        _id = other._id;
        return *this;
    }
    Ref& operator=(T* object) { return *this = Ref(object); }
    ~Ref() {
        if (detail::g_refRecorder) detail::forgetRef(&_id);
    }

    T* get() const { return static_cast<T*>(detail::resolve(_id)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return detail::resolve(_id) != nullptr; }
    bool gone() const { return detail::resolve(_id) == nullptr; }
    void reset() { _id = {}; }
    ObjectId id() const { return _id; }
    bool operator==(const Ref& other) const { return _id == other._id; }
    bool operator==(const T* object) const { return get() == object; }
    bool operator<(const Ref& other) const {
        return _id.index != other._id.index ? _id.index < other._id.index : _id.generation < other._id.generation;
    }

  private:
    ObjectId _id;
};

// The correspondence between an original hierarchy and its copy, handed to OnCloned.
class CloneMap {
  public:
    // The copy of an object, transform or component of the original hierarchy; the argument
    // itself when it lies outside it.
    template <class T> T* copyOf(T* original) const {
        if (!original) return nullptr;
        ObjectId id = copyOf(static_cast<const detail::Tracked*>(original)->objectId());
        return static_cast<T*>(detail::resolve(id));
    }
    ObjectId copyOf(ObjectId original) const;
    void add(ObjectId original, ObjectId copy);
    void seal();
    void clear() { _pairs.clear(); }

  private:
    std::vector<std::pair<ObjectId, ObjectId>> _pairs;
};

} // namespace engine

namespace std {
template <class T> struct hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const noexcept {
        return hash<uint64_t>()(static_cast<uint64_t>(ref.id().index) << 32 | ref.id().generation);
    }
};
} // namespace std
