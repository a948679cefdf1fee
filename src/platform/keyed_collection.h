#pragma once
// An ordered list with 1-based positions and optional keys that compare
// without regard to case: every list of the object model. Lookup by position
// and by key is O(1); inserting or removing in the middle moves the entries
// behind it (one vector of small entries).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/variant.h"

namespace propsheet {

template <class T>
class KeyedCollection {
  struct Entry {
    T item;
    const std::string* key;  // the folded key, owned by keys_; null when unkeyed
  };

 public:
  KeyedCollection() = default;
  KeyedCollection(const KeyedCollection& other) {
    entries_.reserve(other.entries_.size());
    for (const Entry& e : other.entries_) {
      const std::string* key = nullptr;
      if (e.key) key = &Keys().emplace(*e.key, e.item).first->first;
      entries_.push_back(Entry{e.item, key});
    }
  }
  KeyedCollection& operator=(const KeyedCollection& other) {
    if (this != &other) {
      KeyedCollection copy(other);
      swap(copy);
    }
    return *this;
  }
  // Moving keeps the map and its nodes, so the entries' key pointers stay valid.
  KeyedCollection(KeyedCollection&&) noexcept = default;
  KeyedCollection& operator=(KeyedCollection&&) noexcept = default;

  void swap(KeyedCollection& other) noexcept {
    entries_.swap(other.entries_);
    keys_.swap(other.keys_);
  }

  int32_t Count() const noexcept { return static_cast<int32_t>(entries_.size()); }
  bool IsEmpty() const noexcept { return entries_.empty(); }

  // Files `item` before position `before` (Count() + 1 appends). An empty key
  // files it without a key. Fails with 9 for a bad position and 457 for a key
  // already in use; on failure nothing changes.
  void Insert(int32_t before, T item, std::string_view key = {}) {
    InsertFolded(before, std::move(item), key.empty() ? std::string() : Fold(key));
  }
  // Insert with the key already folded (Locale::FoldCaseFast), for callers
  // that fold it once for several uses.
  void InsertFolded(int32_t before, T item, std::string foldedKey) {
    if (before < 1 || before > Count() + 1) throw Error(kErrSubscriptOutOfRange);
    const std::string* stored = nullptr;
    if (!foldedKey.empty()) {
      auto [it, inserted] = Keys().emplace(std::move(foldedKey), item);
      if (!inserted) throw Error(kErrKeyInUse);
      stored = &it->first;
    }
    try {
      entries_.insert(entries_.begin() + (before - 1), Entry{std::move(item), stored});
    } catch (...) {
      if (stored) keys_->erase(*stored);
      throw;
    }
  }
  void Add(T item, std::string_view key = {}) { Insert(Count() + 1, std::move(item), key); }

  // The entry at a 1-based position; 9 when there is none.
  const T& At(int32_t position) const {
    if (position < 1 || position > Count()) throw Error(kErrSubscriptOutOfRange);
    return entries_[static_cast<size_t>(position - 1)].item;
  }
  // The entry filed under a key; 5 when there is none.
  const T& ByKey(std::string_view key) const {
    const T* found = Find(key);
    if (!found) throw Error(kErrInvalidCall);
    return *found;
  }
  // The entry filed under a key, or null.
  const T* Find(std::string_view key) const {
    if (key.empty() || !keys_ || keys_->empty()) return nullptr;
    return FindFolded(Fold(key));
  }
  const T* FindFolded(const std::string& foldedKey) const {
    if (foldedKey.empty() || !keys_) return nullptr;
    auto it = keys_->find(foldedKey);
    return it == keys_->end() ? nullptr : &it->second;
  }
  bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }

  // A string index is a key; any number (Boolean and Date included) is a
  // position; anything else is an invalid argument (5).
  const T& Item(const Variant& index) const {
    if (index.IsString()) return ByKey(index.AsString());
    return At(PositionOf(index));
  }

  // Removes and returns the entry at a position (9), under a key (5), or as
  // `Item` finds it.
  T RemoveAt(int32_t position) {
    if (position < 1 || position > Count()) throw Error(kErrSubscriptOutOfRange);
    auto it = entries_.begin() + (position - 1);
    T item = std::move(it->item);
    if (it->key) keys_->erase(keys_->find(*it->key));
    entries_.erase(it);
    return item;
  }
  T RemoveKey(std::string_view key) {
    if (key.empty() || !keys_) throw Error(kErrInvalidCall);
    auto found = keys_->find(Fold(key));
    if (found == keys_->end()) throw Error(kErrInvalidCall);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.key == &found->first; });
    return RemoveAt(static_cast<int32_t>(it - entries_.begin()) + 1);
  }
  T Remove(const Variant& index) {
    if (index.IsString()) return RemoveKey(index.AsString());
    return RemoveAt(PositionOf(index));
  }

  void Clear() noexcept {
    entries_.clear();
    keys_.reset();
  }

  // Reorders the entries stably by `less(a, b)`; every entry keeps its key.
  template <class Less>
  void StableSort(Less less) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return less(a.item, b.item); });
  }

  // Iteration by position: an iterator stays safe when the collection changes
  // under it (it then ends at the new Count()).
  struct Sentinel {};
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = const T*;
    using reference = const T&;

    const_iterator() = default;
    const_iterator(const KeyedCollection* owner, size_t index) : owner_(owner), index_(index) {}
    reference operator*() const { return owner_->entries_[index_].item; }
    pointer operator->() const { return &owner_->entries_[index_].item; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++index_;
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.owner_ == b.owner_ && a.index_ == b.index_;
    }
    friend bool operator==(const const_iterator& it, Sentinel) { return it.AtEnd(); }

   private:
    bool AtEnd() const { return !owner_ || index_ >= owner_->entries_.size(); }

    const KeyedCollection* owner_ = nullptr;
    size_t index_ = 0;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  Sentinel end() const { return Sentinel{}; }

 private:
  static std::string Fold(std::string_view key) { return Locale::FoldCaseFast(key); }

  static int32_t PositionOf(const Variant& index) {
    switch (index.Type()) {
      case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
      case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
      case VarType::Date:
        return index.ToLong();
      default:
        throw Error(kErrInvalidCall);
    }
  }

  std::unordered_map<std::string, T>& Keys() {
    if (!keys_) keys_ = std::make_unique<std::unordered_map<std::string, T>>();
    return *keys_;
  }

  std::vector<Entry> entries_;
  // Made at the first key: most lists of a sheet (a property's list values)
  // stay empty, and an empty map still takes the room of several pointers.
  std::unique_ptr<std::unordered_map<std::string, T>> keys_;
};

}  // namespace propsheet
