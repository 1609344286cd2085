#include "Battle/TargetList.h"

TargetList::Key TargetList::keyOf(const engine::GameObject* object) {
    engine::ObjectId id = object->objectId();
    // Slot index 0 is no object, so no live object packs to zero, the mark of a hole.
    return Key{std::uint64_t(id.index) << 32 | id.generation};
}

TargetList& TargetList::operator=(std::initializer_list<engine::GameObject*> objects) {
    clear();
    for (engine::GameObject* object : objects)
        emplace_back(object);
    return *this;
}

// Appends `slot` to the chain of `key`; the slot's own _next entry must exist already.
void TargetList::link(Key key, std::uint32_t slot) {
    _next[slot] = kEnd;
    auto placed = _index.try_emplace(key, kEnd);
    if (!placed.second) {
        Chain& chain = _chains[placed.first->second];
        _next[chain.tail] = slot;
        chain.tail = slot;
        return;
    }
    if (_freeChains.empty()) {
        placed.first->second = std::uint32_t(_chains.size());
        _chains.push_back(Chain{slot, slot});
        return;
    }
    placed.first->second = _freeChains.back();
    _freeChains.pop_back();
    _chains[placed.first->second] = Chain{slot, slot};
}

void TargetList::emplace_back(engine::GameObject* object) {
    if (!object) return;
    Key key = keyOf(object);
    const std::uint32_t slot = std::uint32_t(_slots.size());
    _slots.emplace_back(object);
    _keys.push_back(key);
    _next.push_back(kEnd);
    link(key, slot);
    ++_live;
}

bool TargetList::remove(const engine::GameObject* object) {
    if (!object) return false;
    auto found = _index.find(keyOf(object));
    if (found == _index.end()) return false;
    Chain& chain = _chains[found->second];
    const std::uint32_t slot = chain.head;
    if (_next[slot] == kEnd) {
        chain.head = chain.tail = kEnd;
        _freeChains.push_back(found->second);
        _index.erase(found);
    } else {
        chain.head = _next[slot];
    }
    _slots[slot] = nullptr;
    _keys[slot] = Key{0};
    --_live;
    // Holes are squeezed out in bulk, so a long run of exits costs each its share.
    if (_slots.size() > 64 && _live < _slots.size() / 2) compact();
    return true;
}

void TargetList::clear() {
    _slots.clear();
    _keys.clear();
    _next.clear();
    _chains.clear();
    _freeChains.clear();
    _index.clear();
    _live = 0;
}

TargetList::Entry& TargetList::operator[](std::size_t i) {
    compact();
    return _slots[i];
}

std::vector<TargetList::Entry>::iterator TargetList::begin() {
    compact();
    return _slots.begin();
}

std::vector<TargetList::Entry>::iterator TargetList::end() {
    compact();
    return _slots.end();
}

// Squeezes out the holes, order kept, and renumbers the chains: no listing is looked up.
void TargetList::compact() {
    if (_live == _slots.size()) return;
    _moved.resize(_slots.size());
    std::uint32_t kept = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_keys[i].packed == 0) continue;
        _moved[i] = kept;
        if (kept != i) {
            _slots[kept] = _slots[i];
            _keys[kept] = _keys[i];
            _next[kept] = _next[i];
        }
        ++kept;
    }
    _slots.resize(kept);
    _keys.resize(kept);
    _next.resize(kept);
    for (std::uint32_t i = 0; i < kept; ++i)
        if (_next[i] != kEnd) _next[i] = _moved[_next[i]];
    for (Chain& chain : _chains) {
        if (chain.head == kEnd) continue;
        chain.head = _moved[chain.head];
        chain.tail = _moved[chain.tail];
    }
}

void TargetList::reindex() {
    _index.clear();
    _chains.clear();
    _freeChains.clear();
    for (std::size_t i = 0; i < _keys.size(); ++i)
        link(_keys[i], std::uint32_t(i));
}
