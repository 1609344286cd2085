/*
 * Stores game objects in parallel slot arrays and ties every listing of one object into a chain
 * that a hash index finds by key. Adding goes through link, which starts or extends a chain;
 * remove unlinks the chain's head and leaves a hole. Ordered access calls compact first, which
 * renumbers slots inside the chains while the index keeps its chain numbers. Reordering the slots
 * instead needs reindex, which rebuilds chains and index from the keys.
 */
#include "Battle/TargetList.h"

std::size_t TargetList::Index::home(std::uint64_t key) const {
    // The handle's index sits in the high half: mix it down before masking.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    // The mask works as a modulo because the table starts at 64 cells and only doubles; callers
    // make sure it isn't empty.
    return std::size_t(key) & (_cells.size() - 1);
}

std::uint32_t* TargetList::Index::find(Key key) {
    if (_cells.empty()) return nullptr;
    const std::size_t mask = _cells.size() - 1;
    // The probe ends because the table is at most half full, so a free cell is always met.
    for (std::size_t i = home(key.packed);; i = (i + 1) & mask) {
        Cell& cell = _cells[i];
        if (cell.key == key.packed) return &cell.chain;
        if (cell.key == 0) return nullptr;
    }
}

std::pair<std::uint32_t*, bool> TargetList::Index::tryEmplace(Key key, std::uint32_t chain) {
    // Growing comes before probing, since it moves every cell. With 64 cells the 33rd key gives 66
    // > 64 and doubles the table.
    if ((_count + 1) * 2 > _cells.size()) grow();
    const std::size_t mask = _cells.size() - 1;
    for (std::size_t i = home(key.packed);; i = (i + 1) & mask) {
        Cell& cell = _cells[i];
        if (cell.key == key.packed) return {&cell.chain, false};
        if (cell.key == 0) {
            cell = {key.packed, chain};
            ++_count;
            return {&cell.chain, true};
        }
    }
}

void TargetList::Index::erase(Key key) {
    if (_cells.empty()) return;
    const std::size_t mask = _cells.size() - 1;
    std::size_t i = home(key.packed);
    while (_cells[i].key != key.packed) {
        if (_cells[i].key == 0) return;
        i = (i + 1) & mask;
    }
    // Pull back every later cell of the run that may sit at the freed place.
    for (std::size_t j = (i + 1) & mask; _cells[j].key != 0; j = (j + 1) & mask) {
        // With the hole at 63 of 64 cells and j at 0, a key whose home is 63 has distance 1 >= 1
        // and moves back; one whose home is 0 has 0 and stays.
        const std::size_t want = home(_cells[j].key);
        // Movable when its home is not in the cyclic range (i, j].
        if (((j - want) & mask) >= ((j - i) & mask)) {
            _cells[i] = _cells[j];
            i = j;
        }
    }
    _cells[i] = {0, 0};
    --_count;
}

void TargetList::Index::clear() {
    if (_count == 0) return;
    std::fill(_cells.begin(), _cells.end(), Cell{0, 0});
    _count = 0;
}

void TargetList::Index::grow() {
    std::vector<Cell> old;
    old.swap(_cells);
    _cells.assign(old.empty() ? 64 : old.size() * 2, Cell{0, 0});
    _count = 0;
    for (const Cell& cell : old)
        if (cell.key != 0) tryEmplace(Key{cell.key}, cell.chain);
}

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
    // Reset here because reindex relinks slots whose entries still hold old links.
    _next[slot] = kEnd;
    // kEnd is a placeholder, overwritten below through the returned pointer once a chain number is
    // chosen. Listing A, B, A gives A the chain head 0, tail 2, with _next[0] = 2.
    auto placed = _index.tryEmplace(key, kEnd);
    if (!placed.second) {
        Chain& chain = _chains[*placed.first];
        _next[chain.tail] = slot;
        chain.tail = slot;
        return;
    }
    if (_freeChains.empty()) {
        *placed.first = std::uint32_t(_chains.size());
        _chains.push_back(Chain{slot, slot});
        return;
    }
    *placed.first = _freeChains.back();
    _freeChains.pop_back();
    _chains[*placed.first] = Chain{slot, slot};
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
    const Key key = keyOf(object);
    std::uint32_t* found = _index.find(key);
    if (!found) return false;
    Chain& chain = _chains[*found];
    const std::uint32_t slot = chain.head;
    if (_next[slot] == kEnd) {
        chain.head = chain.tail = kEnd;
        // The chain number is read before the erase, which may shift another key's cell into this
        // place.
        _freeChains.push_back(*found);
        _index.erase(key);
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

// Iterators last until the list next changes: a remove in mid-loop may squeeze the slots at once,
// or leave a hole for the next ordered access to squeeze.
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
    // Links point to later slots, so they're translated only once _moved is complete. For A, hole,
    // B, A the last slot goes from 3 to 2, and so does _next[0].
    for (std::uint32_t i = 0; i < kept; ++i)
        if (_next[i] != kEnd) _next[i] = _moved[_next[i]];
    for (Chain& chain : _chains) {
        // A freed chain has no slots, and kEnd would index far outside _moved.
        if (chain.head == kEnd) continue;
        chain.head = _moved[chain.head];
        chain.tail = _moved[chain.tail];
    }
}

// Needs a list without holes, since a zero key would pass for a free cell. Linking in slot order
// makes each head the earliest listing in the new order.
void TargetList::reindex() {
    _index.clear();
    _chains.clear();
    _freeChains.clear();
    for (std::size_t i = 0; i < _keys.size(); ++i)
        link(_keys[i], std::uint32_t(i));
}
