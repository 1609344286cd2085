#pragma once
// A small map that remembers the order its keys were first added in. The save record's maps
// are written in that order, and each holds a few dozen entries at most, so a flat list
// searched from the front beats any tree or hash here.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class K, class V> class OrderedDictionary {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& e : entries)
            insert_or_assign(e.first, e.second);
    }

    // A key that is already there keeps its place and takes the new value.
    V& insert_or_assign(const K& key, V value) {
        if (V* found = find(key)) return *found = std::move(value);
        _items.emplace_back(key, std::move(value));
        return _items.back().second;
    }
    // The entry, added at the end with a default value when missing.
    V& operator[](const K& key) {
        if (V* found = find(key)) return *found;
        _items.emplace_back(key, V{});
        return _items.back().second;
    }
    V* find(const K& key) {
        auto it = position(key);
        return it == _items.end() ? nullptr : &it->second;
    }
    const V* find(const K& key) const {
        auto it =
            std::find_if(_items.begin(), _items.end(), [&](const value_type& e) { return e.first == key; });
        return it == _items.end() ? nullptr : &it->second;
    }
    bool contains(const K& key) const { return find(key) != nullptr; }
    // The others keep their order.
    bool erase(const K& key) {
        auto it = position(key);
        if (it == _items.end()) return false;
        _items.erase(it);
        return true;
    }
    void clear() { _items.clear(); }
    void reserve(std::size_t n) { _items.reserve(n); }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }

    iterator begin() { return _items.begin(); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

    bool operator==(const OrderedDictionary&) const = default;

  private:
    iterator position(const K& key) {
        return std::find_if(_items.begin(), _items.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    std::vector<value_type> _items;
};
