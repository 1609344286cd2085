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

void TargetList::emplace_back(engine::GameObject* object) {
    if (!object) return;
    Key key = keyOf(object);
    _index[key].push_back(std::uint32_t(_slots.size()));
    _slots.emplace_back(object);
    _keys.push_back(key);
    ++_live;
}

bool TargetList::remove(const engine::GameObject* object) {
    if (!object) return false;
    auto found = _index.find(keyOf(object));
    if (found == _index.end()) return false;
    std::vector<std::uint32_t>& at = found->second;
    std::uint32_t slot = at.front();
    at.erase(at.begin());
    if (at.empty()) _index.erase(found);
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

void TargetList::compact() {
    if (_live == _slots.size()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (_keys[i].packed == 0) continue;
        if (kept != i) {
            _slots[kept] = _slots[i];
            _keys[kept] = _keys[i];
        }
        ++kept;
    }
    _slots.resize(kept);
    _keys.resize(kept);
    reindex();
}

void TargetList::reindex() {
    _index.clear();
    for (std::size_t i = 0; i < _keys.size(); ++i)
        _index[_keys[i]].push_back(std::uint32_t(i));
}
