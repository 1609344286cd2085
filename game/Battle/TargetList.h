#pragma once
// The monsters inside a range trigger, in the order they entered (an object that entered
// twice is listed twice). Leaving takes out its earliest listing without a search: the slot
// is found through an index and left as a hole, and the holes are squeezed out, order kept,
// when the list is next read in order. A dense crowd streams in and out of a spirit's range
// every frame, so removal must not cost the length of the list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TargetList {
  public:
    using Entry = engine::Ref<engine::GameObject>;

    TargetList() = default;
    TargetList& operator=(std::initializer_list<engine::GameObject*> objects);
    void emplace_back(engine::GameObject* object);
    // Takes out the earliest listing of `object`; false when it is not listed.
    bool remove(const engine::GameObject* object);
    void clear();
    std::size_t size() const { return _live; }
    bool empty() const { return _live == 0; }

    // In entry order, holes squeezed out first.
    Entry& operator[](std::size_t i);
    Entry& front() { return (*this)[0]; }
    std::vector<Entry>::iterator begin();
    std::vector<Entry>::iterator end();
    // Drops, order kept, every listing for which `gone` holds.
    template <class Pred> void removeIf(Pred gone);
    // std::sort of the listings by `less`: the same order a sort of the bare handles gives.
    template <class Less> void sort(Less less);
    // The order sort() gives for `keyOf(a) < keyOf(b)`, with each key worked out once
    // instead of twice per comparison.
    template <class KeyOf> void sortByKey(KeyOf keyOf);

  private:
    struct Key {
        std::uint64_t packed;
        bool operator==(const Key& o) const { return packed == o.packed; }
    };
    // Key -> chain, open addressing with linear probes in one flat array (a lookup is a
    // probe or two in memory already near, not a walk of scattered nodes). Key 0 marks a
    // free cell; removal shifts the cells behind back, so no tombstones pile up.
    class Index {
      public:
        // The chain of `key`, or null.
        std::uint32_t* find(Key key);
        // The chain of `key`, added with `chain` when missing; true when added.
        std::pair<std::uint32_t*, bool> tryEmplace(Key key, std::uint32_t chain);
        void erase(Key key);
        void clear();

      private:
        struct Cell {
            std::uint64_t key;
            std::uint32_t chain;
        };
        std::size_t home(std::uint64_t key) const;
        void grow();
        std::vector<Cell> _cells;
        std::size_t _count = 0;
    };
    // The slots listing one object, earliest first, chained through _next.
    struct Chain {
        std::uint32_t head;
        std::uint32_t tail;
    };
    static constexpr std::uint32_t kEnd = 0xFFFFFFFFu;
    static Key keyOf(const engine::GameObject* object);
    void link(Key key, std::uint32_t slot);
    void compact();
    void reindex();

    std::vector<Entry> _slots;
    std::vector<Key> _keys; // parallel to _slots; 0 marks a hole
    // Parallel to _slots: the next slot listing the same object. Removal always takes the
    // head of a chain, so a chain holds live slots only and a squeeze can renumber it in
    // place instead of building the index again.
    std::vector<std::uint32_t> _next;
    std::vector<std::uint32_t> _moved; // scratch of the squeeze: old slot -> new slot
    // Each listed object's chain, found through _index; the squeeze renumbers this array and
    // never touches the index. A freed chain has head kEnd and waits in _freeChains.
    std::vector<Chain> _chains;
    std::vector<std::uint32_t> _freeChains;
    Index _index;
    std::size_t _live = 0;
};

template <class Less> void TargetList::sort(Less less) {
    compact();
    struct Listing {
        Entry ref;
        Key key;
    };
    std::vector<Listing> listings;
    listings.reserve(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i)
        listings.push_back({_slots[i], _keys[i]});
    std::sort(listings.begin(), listings.end(),
              [&less](const Listing& a, const Listing& b) { return less(a.ref, b.ref); });
    for (std::size_t i = 0; i < listings.size(); ++i) {
        _slots[i] = listings[i].ref;
        _keys[i] = listings[i].key;
    }
    reindex();
}

template <class KeyOf> void TargetList::sortByKey(KeyOf keyOf) {
    compact();
    using Order = decltype(keyOf(_slots[0]));
    struct Listing {
        Order order;
        Entry ref;
        Key key;
    };
    std::vector<Listing> listings;
    listings.reserve(_slots.size());
    for (std::size_t i = 0; i < _slots.size(); ++i)
        listings.push_back({keyOf(_slots[i]), _slots[i], _keys[i]});
    std::sort(listings.begin(), listings.end(),
              [](const Listing& a, const Listing& b) { return a.order < b.order; });
    for (std::size_t i = 0; i < listings.size(); ++i) {
        _slots[i] = listings[i].ref;
        _keys[i] = listings[i].key;
    }
    reindex();
}

template <class Pred> void TargetList::removeIf(Pred gone) {
    compact();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (gone(_slots[i])) continue;
        if (kept != i) {
            _slots[kept] = _slots[i];
            _keys[kept] = _keys[i];
        }
        ++kept;
    }
    if (kept == _slots.size()) return;
    _slots.resize(kept);
    _keys.resize(kept);
    _next.resize(kept);
    _live = kept;
    reindex();
}
