#pragma once
// An ordered list with 1-based positions and optional keys that compare
// without regard to case: every list of the object model. Lookup by position
// and by key is O(1); inserting or removing in the middle moves the entries
// behind it (one vector of entries) and renumbers the key index. The folded
// keys live one after another in one block of text, so that an entry is its
// item and a place in that block, cheap to move as the vector grows.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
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
    uint32_t keyAt;    // where its folded key starts in keys_
    uint32_t keySize;  // 0 when unkeyed
  };

 public:
  // A folded key (Locale::FoldCaseFast) with its hash, for callers that look
  // a key up and then file it: hashed once for both.
  class FoldedKey {
   public:
    explicit FoldedKey(std::string_view folded) : text_(folded), hash_(Hash(folded)) {}
    std::string_view Text() const { return text_; }

   private:
    friend class KeyedCollection;
    std::string_view text_;
    uint32_t hash_;
  };

  KeyedCollection() = default;
  KeyedCollection(const KeyedCollection&) = default;
  KeyedCollection& operator=(const KeyedCollection&) = default;
  // A list moved from is left empty.
  KeyedCollection(KeyedCollection&& other) noexcept
      : entries_(std::move(other.entries_)), slots_(std::move(other.slots_)),
        keys_(std::move(other.keys_)), keyed_(std::exchange(other.keyed_, 0)),
        unusedKeyBytes_(std::exchange(other.unusedKeyBytes_, 0)) {}
  KeyedCollection& operator=(KeyedCollection&& other) noexcept {
    KeyedCollection taken(std::move(other));
    swap(taken);
    return *this;
  }

  void swap(KeyedCollection& other) noexcept {
    entries_.swap(other.entries_);
    slots_.swap(other.slots_);
    keys_.swap(other.keys_);
    std::swap(keyed_, other.keyed_);
    std::swap(unusedKeyBytes_, other.unusedKeyBytes_);
  }

  int32_t Count() const noexcept { return static_cast<int32_t>(entries_.size()); }
  bool IsEmpty() const noexcept { return entries_.empty(); }

  // Files `item` before position `before` (Count() + 1 appends). An empty key
  // files it without a key. Fails with 9 for a bad position and 457 for a key
  // already in use; on failure nothing changes.
  void Insert(int32_t before, T item, std::string_view key = {}) {
    if (key.empty()) {
      InsertUnkeyed(before, std::move(item));
      return;
    }
    const std::string folded = Fold(key);
    InsertFolded(before, std::move(item), FoldedKey(folded));
  }
  // Insert with the key already folded, for callers that fold it once for
  // several uses. An empty key files the item without a key.
  void InsertFolded(int32_t before, T item, const FoldedKey& key) {
    if (key.text_.empty()) {
      InsertUnkeyed(before, std::move(item));
      return;
    }
    const uint32_t position = InsertPosition(before);
    if ((keyed_ + 1) * 2 > slots_.size()) Grow();  // room only: nothing to see
    const size_t slot = SlotFor(key.text_, key.hash_);
    if (slots_[slot].position != kEmpty) throw Error(kErrKeyInUse);
    const auto keyAt = static_cast<uint32_t>(keys_.size());
    keys_.append(key.text_);
    try {
      PlaceEntry(position, std::move(item), keyAt, static_cast<uint32_t>(key.text_.size()));
    } catch (...) {
      keys_.resize(keyAt);
      throw;
    }
    slots_[slot] = Slot{key.hash_, position};
    ++keyed_;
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
    if (key.empty() || keyed_ == 0) return nullptr;
    return FindFolded(Fold(key));
  }
  const T* FindFolded(std::string_view foldedKey) const {
    if (foldedKey.empty() || keyed_ == 0) return nullptr;
    return FindFolded(FoldedKey(foldedKey));
  }
  const T* FindFolded(const FoldedKey& key) const {
    if (key.text_.empty() || keyed_ == 0) return nullptr;
    const Slot* slot = FindSlot(key.text_, key.hash_);
    return slot ? &entries_[slot->position].item : nullptr;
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
    const auto index = static_cast<uint32_t>(position - 1);
    auto it = entries_.begin() + index;
    const std::string_view key = KeyOf(*it);
    if (!key.empty()) EraseSlot(*FindSlot(key, Hash(key)));
    unusedKeyBytes_ += it->keySize;
    T item = std::move(it->item);
    entries_.erase(it);
    if (index < entries_.size()) ShiftPositions(index, -1);
    if (unusedKeyBytes_ > keys_.size() / 2) CompactKeys();
    return item;
  }
  T RemoveKey(std::string_view key) {
    if (key.empty() || keyed_ == 0) throw Error(kErrInvalidCall);
    const std::string folded = Fold(key);
    const Slot* slot = FindSlot(folded, Hash(folded));
    if (!slot) throw Error(kErrInvalidCall);
    return RemoveAt(static_cast<int32_t>(slot->position) + 1);
  }
  T Remove(const Variant& index) {
    if (index.IsString()) return RemoveKey(index.AsString());
    return RemoveAt(PositionOf(index));
  }

  void Clear() noexcept {
    entries_.clear();
    slots_.clear();
    keys_.clear();
    keyed_ = 0;
    unusedKeyBytes_ = 0;
  }

  // Reorders the entries stably by `less(a, b)`; every entry keeps its key.
  template <class Less>
  void StableSort(Less less) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [&](const Entry& a, const Entry& b) { return less(a.item, b.item); });
    Reindex();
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
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Open addressing over the folded keys, at most half full: a slot keeps a
  // key's hash and the 0-based position of its entry. Positions rather than
  // pointers, because entries move as others are inserted or removed before
  // them; such a change renumbers the slots in one pass over the table.
  struct Slot {
    uint32_t hash = 0;
    uint32_t position = kEmpty;
  };

  static std::string Fold(std::string_view key) { return Locale::FoldCaseFast(key); }

  std::string_view KeyOf(const Entry& entry) const { return {keys_.data() + entry.keyAt, entry.keySize}; }

  uint32_t InsertPosition(int32_t before) const {
    if (before < 1 || before > Count() + 1) throw Error(kErrSubscriptOutOfRange);
    return static_cast<uint32_t>(before - 1);
  }
  void InsertUnkeyed(int32_t before, T item) {
    PlaceEntry(InsertPosition(before), std::move(item), 0, 0);
  }
  // Puts the entry at a 0-based position; the slots of the entries behind
  // it follow.
  void PlaceEntry(uint32_t position, T item, uint32_t keyAt, uint32_t keySize) {
    if (position == entries_.size()) {
      entries_.push_back(Entry{std::move(item), keyAt, keySize});
      return;
    }
    entries_.emplace(entries_.begin() + position, Entry{std::move(item), keyAt, keySize});
    ShiftPositions(position, +1);
  }
  // Removed entries leave their keys' text behind; once that is most of the
  // block, the live keys are copied together again.
  void CompactKeys() {
    std::string kept;
    kept.reserve(keys_.size() - unusedKeyBytes_);
    for (Entry& entry : entries_) {
      const std::string_view key = KeyOf(entry);
      entry.keyAt = static_cast<uint32_t>(kept.size());
      kept.append(key);
    }
    keys_ = std::move(kept);
    unusedKeyBytes_ = 0;
  }

  // Eight bytes a round; the multiply and shifts spread every byte over the
  // low bits the table is indexed by.
  static uint32_t Hash(std::string_view key) {
    const auto mix = [](uint64_t h) {
      h ^= h >> 32;
      h *= 0xD6E8FEB86659FD93ULL;
      return h ^ (h >> 32);
    };
    uint64_t h = key.size();
    const char* p = key.data();
    size_t left = key.size();
    for (; left >= 8; left -= 8, p += 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      h = mix(h ^ word);
    }
    if (left > 0) {
      uint64_t word = 0;
      if (key.size() >= 8) {
        std::memcpy(&word, key.data() + key.size() - 8, 8);  // the last eight, overlapping
      } else {
        for (size_t i = 0; i < left; ++i) word |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
      }
      h = mix(h ^ word);
    }
    return static_cast<uint32_t>(h);
  }

  // The slot holding `key`, or null.
  const Slot* FindSlot(std::string_view key, uint32_t hash) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotFor(key, hash)];
    return slot.position == kEmpty ? nullptr : &slot;
  }
  // The index of the slot holding `key`, else of the empty slot where it
  // would go; the table must have a slot.
  size_t SlotFor(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.position == kEmpty) return i;
      if (slot.hash == hash && KeyOf(entries_[slot.position]) == key) return i;
    }
  }
  // The empty slot where a key with this hash goes.
  size_t FreeSlot(uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    size_t i = hash & mask;
    while (slots_[i].position != kEmpty) i = (i + 1) & mask;
    return i;
  }
  // Empties a slot and moves later slots of its probe run back, so that no
  // run is broken and no marker of removed keys is needed.
  void EraseSlot(const Slot& erased) {
    const size_t mask = slots_.size() - 1;
    size_t hole = static_cast<size_t>(&erased - slots_.data());
    for (size_t i = (hole + 1) & mask; slots_[i].position != kEmpty; i = (i + 1) & mask) {
      const size_t home = slots_[i].hash & mask;
      // The slot may fill the hole unless its home lies cyclically in (hole, i].
      const bool homeAfterHole = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (homeAfterHole) continue;
      slots_[hole] = slots_[i];
      hole = i;
    }
    slots_[hole] = Slot{};
    --keyed_;
  }
  // The entries that were at `from` and behind it moved by `by` places.
  void ShiftPositions(uint32_t from, int by) {
    if (keyed_ == 0) return;
    for (Slot& slot : slots_) {
      if (slot.position != kEmpty && slot.position >= from) slot.position += static_cast<uint32_t>(by);
    }
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 8 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.position != kEmpty) slots_[FreeSlot(slot.hash)] = slot;
    }
  }
  void Reindex() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    for (size_t i = 0; i < entries_.size(); ++i) {
      const std::string_view key = KeyOf(entries_[i]);
      if (key.empty()) continue;
      const uint32_t hash = Hash(key);
      slots_[FreeSlot(hash)] = Slot{hash, static_cast<uint32_t>(i)};
    }
  }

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

  std::vector<Entry> entries_;
  std::vector<Slot> slots_;
  std::string keys_;  // the entries' folded keys, and those of removed ones
  size_t keyed_ = 0;  // slots in use
  size_t unusedKeyBytes_ = 0;  // of removed entries, in keys_
};

}  // namespace propsheet
