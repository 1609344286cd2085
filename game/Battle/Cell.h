#pragma once
// One square of the gem grid: the objects lying in it.
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.h"

// Hashing by the object's handle instead of its address keeps the walk order of a cell the
// same from run to run, so seeded battles replay exactly.
struct GameObjectIdHash {
    std::size_t operator()(const engine::GameObject* object) const noexcept {
        engine::ObjectId id = object->objectId();
        return (std::size_t(id.index) << 1) ^ std::size_t(id.generation);
    }
};

namespace cell_detail {
// Nodes of one size, handed out from blocks and taken back on a free list. The pool lives as
// long as the program (cells may go after static destruction has begun).
template <std::size_t Size, std::size_t Align> class NodePool {
  public:
    static NodePool& get() {
        static NodePool* pool = new NodePool;
        return *pool;
    }
    void* take() {
        if (!_free) grow();
        Free* node = _free;
        _free = node->next;
        return node;
    }
    void give(void* p) noexcept {
        Free* node = static_cast<Free*>(p);
        node->next = _free;
        _free = node;
    }

  private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kAlign = Align < alignof(Free) ? alignof(Free) : Align;
    static constexpr std::size_t kSize = Size < sizeof(Free) ? sizeof(Free) : Size;
    static constexpr std::size_t kStride = (kSize + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kPerBlock = 512;
    void grow() {
        _blocks.push_back(std::make_unique<Block>());
        unsigned char* bytes = _blocks.back()->bytes;
        for (std::size_t i = kPerBlock; i-- > 0;) give(bytes + i * kStride);
    }
    struct Block {
        alignas(kAlign) unsigned char bytes[kStride * kPerBlock];
    };
    Free* _free = nullptr;
    std::vector<std::unique_ptr<Block>> _blocks;
};
} // namespace cell_detail

// The hero's pickup walks every node of the cells around it each step: taken from one pool,
// those nodes lie close together instead of all over the heap. Placement only; the walk order
// is the set's own.
template <class T> struct CellNodeAllocator {
    using value_type = T;
    CellNodeAllocator() = default;
    template <class U> CellNodeAllocator(const CellNodeAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n != 1) return std::allocator<T>().allocate(n);
        return static_cast<T*>(cell_detail::NodePool<sizeof(T), alignof(T)>::get().take());
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n != 1) return std::allocator<T>().deallocate(p, n);
        cell_detail::NodePool<sizeof(T), alignof(T)>::get().give(p);
    }
    template <class U> bool operator==(const CellNodeAllocator<U>&) const noexcept { return true; }
};

class Cell {
  public:
    std::unordered_set<engine::GameObject*, GameObjectIdHash, std::equal_to<engine::GameObject*>,
                       CellNodeAllocator<engine::GameObject*>>
        objects;
};
