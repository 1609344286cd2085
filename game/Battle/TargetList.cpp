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
    auto placed = _index.try_emplace(key, Chain{slot, slot});
    if (placed.second) return;
    Chain& chain = placed.first->second;
    _next[chain.tail] = slot;
    chain.tail = slot;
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
    const std::uint32_t slot = found->second.head;
    if (_next[slot] == kEnd)
        _index.erase(found);
    else
        found->second.head = _next[slot];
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
    for (auto& listing : _index) {
        listing.second.head = _moved[listing.second.head];
        listing.second.tail = _moved[listing.second.tail];
    }
}

void TargetList::reindex() {
    _index.clear();
    for (std::size_t i = 0; i < _keys.size(); ++i)
        link(_keys[i], std::uint32_t(i));
}
