#pragma once

#include <set>

// The game's plain sets: board colours, chosen start boosters, answered requests.
template <class Key>
using Set = std::set<Key>;

template <class Key>
void addToSet(Set<Key>& set, const Key& key) {
  set.insert(key);
}

template <class Key>
void removeFromSet(Set<Key>& set, const Key& key) {
  set.erase(key);
}

template <class Key>
bool setContains(const Set<Key>& set, const Key& key) {
  return set.count(key) != 0;
}

template <class Key>
int getSetSize(const Set<Key>& set) {
  return static_cast<int>(set.size());
}
