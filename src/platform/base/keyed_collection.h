#pragma once
// An ordered list with 1-based positions and optional keys that compare
// without regard to case: every list of the object model. Lookup by position
// and by key is O(1). An entry is a record that never moves (its item and
// its key's place in one block of folded keys); the key index names records,
// and positions are a vector of record numbers, so inserting or removing in
// the middle moves four bytes per entry behind it and leaves the index alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

template <class T>
class KeyedCollection {
  struct Record {
    T item;
    uint32_t keyAt;    // where its folded key starts in keys_; a freed record's next free one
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
  // Copied aside first: a copy that fails leaves this list whole.
  KeyedCollection& operator=(const KeyedCollection& other) {
    if (this != &other) {
      KeyedCollection copy(other);
      swap(copy);
    }
    return *this;
  }
  // A list moved from is left empty.
  KeyedCollection(KeyedCollection&& other) noexcept
      : order_(std::move(other.order_)), records_(std::move(other.records_)),
        freeRecord_(std::exchange(other.freeRecord_, kEmpty)), slots_(std::move(other.slots_)),
        keys_(std::move(other.keys_)), keyed_(std::exchange(other.keyed_, 0)),
        unusedKeyBytes_(std::exchange(other.unusedKeyBytes_, 0)) {}
  KeyedCollection& operator=(KeyedCollection&& other) noexcept {
    KeyedCollection taken(std::move(other));
    swap(taken);
    return *this;
  }

  void swap(KeyedCollection& other) noexcept {
    order_.swap(other.order_);
    records_.swap(other.records_);
    std::swap(freeRecord_, other.freeRecord_);
    slots_.swap(other.slots_);
    keys_.swap(other.keys_);
    std::swap(keyed_, other.keyed_);
    std::swap(unusedKeyBytes_, other.unusedKeyBytes_);
  }

  int32_t Count() const noexcept { return static_cast<int32_t>(order_.size()); }
  bool IsEmpty() const noexcept { return order_.empty(); }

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
    if (slots_[slot].record != kEmpty) throw Error(kErrKeyInUse);
    const auto keyAt = static_cast<uint32_t>(keys_.size());
    keys_.append(key.text_);
    uint32_t record;
    try {
      record = PlaceEntry(position, std::move(item), keyAt, static_cast<uint32_t>(key.text_.size()));
    } catch (...) {
      keys_.resize(keyAt);
      throw;
    }
    slots_[slot] = Slot{key.hash_, record};
    ++keyed_;
  }
  void Add(T item, std::string_view key = {}) { Insert(Count() + 1, std::move(item), key); }

  // The entry at a 1-based position; 9 when there is none.
  const T& At(int32_t position) const {
    if (position < 1 || position > Count()) throw Error(kErrSubscriptOutOfRange);
    return records_[order_[static_cast<size_t>(position - 1)]].item;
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
    return slot ? &records_[slot->record].item : nullptr;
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
    const auto it = order_.begin() + (position - 1);
    const uint32_t record = *it;
    Record& removed = records_[record];
    const std::string_view key = KeyOf(removed);
    if (!key.empty()) EraseSlot(*FindSlot(key, Hash(key)));
    unusedKeyBytes_ += removed.keySize;
    T item = std::move(removed.item);
    FreeRecord(record);
    order_.erase(it);
    if (unusedKeyBytes_ > keys_.size() / 2) CompactKeys();
    return item;
  }
  T RemoveKey(std::string_view key) {
    if (key.empty() || keyed_ == 0) throw Error(kErrInvalidCall);
    const std::string folded = Fold(key);
    const Slot* slot = FindSlot(folded, Hash(folded));
    if (!slot) throw Error(kErrInvalidCall);
    const auto at = std::find(order_.begin(), order_.end(), slot->record);
    return RemoveAt(static_cast<int32_t>(at - order_.begin()) + 1);
  }
  T Remove(const Variant& index) {
    if (index.IsString()) return RemoveKey(index.AsString());
    return RemoveAt(PositionOf(index));
  }

  void Clear() noexcept {
    order_.clear();
    records_.clear();
    freeRecord_ = kEmpty;
    slots_.clear();
    keys_.clear();
    keyed_ = 0;
    unusedKeyBytes_ = 0;
  }

  // Reorders the entries stably by `less(a, b)`; every entry keeps its key.
  template <class Less>
  void StableSort(Less less) {
    std::stable_sort(order_.begin(), order_.end(),
                     [&](uint32_t a, uint32_t b) { return less(records_[a].item, records_[b].item); });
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
    reference operator*() const { return owner_->records_[owner_->order_[index_]].item; }
    pointer operator->() const { return &**this; }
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
    bool AtEnd() const { return !owner_ || index_ >= owner_->order_.size(); }

    const KeyedCollection* owner_ = nullptr;
    size_t index_ = 0;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  Sentinel end() const { return Sentinel{}; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Open addressing over the folded keys, at most half full: a slot keeps a
  // key's hash and the number of its entry's record.
  struct Slot {
    uint32_t hash = 0;
    uint32_t record = kEmpty;
  };

  static std::string Fold(std::string_view key) { return Locale::FoldCaseFast(key); }

  std::string_view KeyOf(const Record& record) const { return {keys_.data() + record.keyAt, record.keySize}; }

  uint32_t InsertPosition(int32_t before) const {
    if (before < 1 || before > Count() + 1) throw Error(kErrSubscriptOutOfRange);
    return static_cast<uint32_t>(before - 1);
  }
  void InsertUnkeyed(int32_t before, T item) {
    PlaceEntry(InsertPosition(before), std::move(item), 0, 0);
  }
  // Puts a new record at a 0-based position and returns its number; on
  // failure nothing changes.
  uint32_t PlaceEntry(uint32_t position, T item, uint32_t keyAt, uint32_t keySize) {
    if (order_.size() == order_.capacity()) order_.reserve(std::max<size_t>(8, order_.size() * 2));
    const uint32_t record = NewRecord(Record{std::move(item), keyAt, keySize});
    order_.insert(order_.begin() + position, record);  // the room is there: cannot fail
    return record;
  }
  // Freed records are used again first; they link through keyAt.
  uint32_t NewRecord(Record record) {
    if (freeRecord_ == kEmpty) {
      records_.push_back(std::move(record));
      return static_cast<uint32_t>(records_.size() - 1);
    }
    const uint32_t number = freeRecord_;
    freeRecord_ = records_[number].keyAt;
    records_[number] = std::move(record);
    return number;
  }
  void FreeRecord(uint32_t number) noexcept {
    records_[number] = Record{T{}, freeRecord_, 0};
    freeRecord_ = number;
  }
  // Removed entries leave their keys' text behind; once that is most of the
  // block, the live keys are copied together again. Without the memory for
  // the copy the block stays as it is until a later removal: the entry is
  // removed either way.
  void CompactKeys() noexcept {
    std::string kept;
    try {
      kept.reserve(keys_.size() - unusedKeyBytes_);
    } catch (const std::bad_alloc&) {
      return;
    }
    for (uint32_t number : order_) {
      Record& record = records_[number];
      const std::string_view key = KeyOf(record);
      record.keyAt = static_cast<uint32_t>(kept.size());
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
    return slot.record == kEmpty ? nullptr : &slot;
  }
  // The index of the slot holding `key`, else of the empty slot where it
  // would go; the table must have a slot.
  size_t SlotFor(std::string_view key, uint32_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.record == kEmpty) return i;
      if (slot.hash == hash && KeyOf(records_[slot.record]) == key) return i;
    }
  }
  // The empty slot of `table` where a key with this hash goes.
  static size_t FreeSlot(const std::vector<Slot>& table, uint32_t hash) {
    const size_t mask = table.size() - 1;
    size_t i = hash & mask;
    while (table[i].record != kEmpty) i = (i + 1) & mask;
    return i;
  }
  // Empties a slot and moves later slots of its probe run back, so that no
  // run is broken and no marker of removed keys is needed.
  void EraseSlot(const Slot& erased) {
    const size_t mask = slots_.size() - 1;
    size_t hole = static_cast<size_t>(&erased - slots_.data());
    for (size_t i = (hole + 1) & mask; slots_[i].record != kEmpty; i = (i + 1) & mask) {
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
  // The larger table is made beside the old one: a failed allocation leaves
  // the index as it was.
  void Grow() {
    std::vector<Slot> grown(slots_.empty() ? 8 : slots_.size() * 2);
    for (const Slot& slot : slots_) {
      if (slot.record != kEmpty) grown[FreeSlot(grown, slot.hash)] = slot;
    }
    slots_.swap(grown);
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

  std::vector<uint32_t> order_;  // position -> record number
  std::vector<Record> records_;
  uint32_t freeRecord_ = kEmpty;  // the first freed record, if any
  std::vector<Slot> slots_;
  std::string keys_;  // the entries' folded keys, and those of removed ones
  size_t keyed_ = 0;  // slots in use
  size_t unusedKeyBytes_ = 0;  // of removed entries, in keys_
};

}  // namespace propsheet
