/*
 * Stores key-value pairs in one vector and finds a key by scanning it from the front, so a lookup
 * takes time in proportion to the size. Insertion goes through operator[], which looks first and
 * so adds no key twice.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace threefold {

// A small map that keeps its entries in the order of their insertion. Adding one invalidates references to others.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // A repeated key keeps its first place and takes the last value: {a:1, b:2, a:3} becomes
        // a:3, b:2.
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    Value& operator[](const Key& key) {
        if (Value* found = Find(key)) return *found;
        return mEntries.emplace_back(key, Value()).second;
    }
    // Null for a missing key.
    const Value* Find(const Key& key) const {
        for (const auto& entry : mEntries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* found = Find(key);
        return found ? *found : fallback;
    }

    bool contains(const Key& key) const { return Find(key) != nullptr; }
    bool erase(const Key& key) {
        // Captures a copy of the key, since the caller's may lie in an entry that erasing moves or
        // destroys.
        return std::erase_if(mEntries, [key](const value_type& entry) { return entry.first == key; }) > 0;
    }
    void clear() { mEntries.clear(); }
    bool empty() const { return mEntries.empty(); }
    std::size_t size() const { return mEntries.size(); }
    auto begin() { return mEntries.begin(); }
    auto end() { return mEntries.end(); }
    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }
    // Order counts: the same pairs inserted in another order compare unequal.
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> mEntries;
};

}  // namespace threefold
