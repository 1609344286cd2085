#pragma once
// The rows of a table keyed for lookup but kept in document order, because several lookups
// scan rows in the order the document lists them.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tables {

template <class K, class V> class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void reserve(std::size_t n) {
        _items.reserve(n);
        _index.reserve(n);
    }
    // A key that is already there keeps its place and takes the new value.
    V& insert_or_assign(const K& key, V value) {
        auto found = _index.find(key);
        if (found != _index.end()) return _items[found->second].second = std::move(value);
        _index.emplace(key, _items.size());
        _items.emplace_back(key, std::move(value));
        return _items.back().second;
    }
    const V* find(const K& key) const {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_items[found->second].second;
    }
    V* find(const K& key) {
        auto found = _index.find(key);
        return found == _index.end() ? nullptr : &_items[found->second].second;
    }
    bool contains(const K& key) const { return _index.count(key) != 0; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    void clear() {
        _items.clear();
        _index.clear();
    }
    const value_type& at_position(std::size_t i) const { return _items[i]; }
    value_type& at_position(std::size_t i) { return _items[i]; }
    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }

  private:
    std::vector<value_type> _items;
    std::unordered_map<K, std::size_t> _index;
};

} // namespace Tables
