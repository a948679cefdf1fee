#pragma once
// An ordered list with 1-based positions and optional keys that compare
// without regard to case: every list of the object model. Lookup by key is
// O(1), by position O(log n). An entry is a record that never moves (its
// item and its key's place in one block of folded keys); the key index names
// records, and positions are a PositionList of record numbers, so inserting
// or removing in the middle costs O(log n) and leaves the index alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/case_blind_index.h"
#include "platform/base/position_list.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"

namespace propsheet {

template <class T>
class KeyedCollection {
  struct Record {
    T item;
    uint32_t keyAt;            // where its folded key starts in keys_; a freed record's next free one
    uint32_t keySize : 30;     // 0 when unkeyed
    uint32_t keyFromAscii : 1;  // see FoldedKey::fromAscii
    uint32_t keyOfLettersDigitsSpaces : 1;  // see FoldedKey::lettersDigitsSpaces
  };

 public:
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
        freeRecord_(std::exchange(other.freeRecord_, kEmpty)), index_(std::move(other.index_)),
        keys_(std::move(other.keys_)), unusedKeyBytes_(std::exchange(other.unusedKeyBytes_, 0)) {}
  KeyedCollection& operator=(KeyedCollection&& other) noexcept {
    KeyedCollection taken(std::move(other));
    swap(taken);
    return *this;
  }

  void swap(KeyedCollection& other) noexcept {
    order_.swap(other.order_);
    records_.swap(other.records_);
    std::swap(freeRecord_, other.freeRecord_);
    index_.swap(other.index_);
    keys_.swap(other.keys_);
    std::swap(unusedKeyBytes_, other.unusedKeyBytes_);
  }

  int32_t Count() const noexcept { return static_cast<int32_t>(order_.Size()); }
  bool IsEmpty() const noexcept { return order_.Empty(); }

  // Files `item` before position `before` (Count() + 1 appends). An empty key
  // files it without a key. Fails with 9 for a bad position, 457 for a key
  // already in use and 6 for a key of a GiB or more; on failure nothing
  // changes.
  void Insert(int32_t before, T item, std::string_view key = {}) {
    if (key.empty()) {
      InsertUnkeyed(before, std::move(item));
      return;
    }
    std::string folded;
    const uint32_t hash = FoldKey(key, folded);
    InsertFolded(before, std::move(item), FoldedKey(folded, hash));
  }
  // Insert with the key already folded, for callers that fold it once for
  // several uses. An empty key files the item without a key.
  void InsertFolded(int32_t before, T item, const FoldedKey& key) {
    InsertPosition(before);  // a bad position is told before a key in use
    const KeyPlace place = PlaceOfFolded(key);
    if (Found(place)) throw Error(kErrKeyInUse);
    InsertAt(before, std::move(item), place);
  }

  // Where a folded key is filed, or would be filed: one probe of the key
  // index serves a lookup and the insert that follows it. Good until the
  // list next changes. An empty key has no place: nothing is found there and
  // an entry inserted there is unkeyed.
  class KeyPlace {
    friend class KeyedCollection;
    KeyPlace(CaseBlindIndex::Place place, const FoldedKey& key) : place_(place), key_(key) {}
    CaseBlindIndex::Place place_;
    FoldedKey key_;
  };
  // Makes room for one more key first, so that the place can take it.
  KeyPlace PlaceOfFolded(const FoldedKey& key) {
    if (key.text.empty()) return KeyPlace({}, key);
    index_.MakeRoom();
    return KeyPlace(index_.Probe(key, KeyOfRecord()), key);
  }
  // The entry filed there, or null.
  const T* Found(const KeyPlace& place) const {
    return place.place_.found ? &records_[index_.EntryAt(place.place_)].item : nullptr;
  }
  // Files `item` under the key of a place found since the list last
  // changed, where no entry is filed (see Insert).
  void InsertAt(int32_t before, T item, const KeyPlace& place) {
    if (place.key_.text.empty()) {
      InsertUnkeyed(before, std::move(item));
      return;
    }
    const uint32_t position = InsertPosition(before);
    const FoldedKey& key = place.key_;
    if (key.text.size() >= kMaxKeySize) throw Error(kErrOverflow);
    const auto keyAt = static_cast<uint32_t>(keys_.size());
    keys_.append(key.text);
    uint32_t record;
    try {
      record = PlaceEntry(position, Record{std::move(item), keyAt, static_cast<uint32_t>(key.text.size()),
                                           key.fromAscii, key.lettersDigitsSpaces});
    } catch (...) {
      keys_.resize(keyAt);
      throw;
    }
    index_.Fill(place.place_, key.hash, record);
  }
  void Add(T item, std::string_view key = {}) { Insert(Count() + 1, std::move(item), key); }

  // The entry at a 1-based position; 9 when there is none.
  const T& At(int32_t position) const {
    if (position < 1 || position > Count()) throw Error(kErrSubscriptOutOfRange);
    return records_[order_.At(static_cast<uint32_t>(position - 1))].item;
  }
  // The folded key the entry at a 1-based position is filed under (empty
  // when unkeyed); 9 when there is none.
  struct FiledKey {
    std::string_view folded;
    bool fromAscii;            // see FoldedKey::fromAscii
    bool lettersDigitsSpaces;  // see FoldedKey::lettersDigitsSpaces
  };
  FiledKey KeyAt(int32_t position) const {
    if (position < 1 || position > Count()) throw Error(kErrSubscriptOutOfRange);
    const Record& record = records_[order_.At(static_cast<uint32_t>(position - 1))];
    return {KeyOf(record), record.keyFromAscii != 0, record.keyOfLettersDigitsSpaces != 0};
  }
  // The entry filed under a key; 5 when there is none.
  const T& ByKey(std::string_view key) const {
    const T* found = Find(key);
    if (!found) throw Error(kErrInvalidCall);
    return *found;
  }
  // The entry filed under a key, or null.
  const T* Find(std::string_view key) const {
    if (key.empty() || index_.Count() == 0) return nullptr;
    std::string folded;
    const uint32_t hash = FoldKey(key, folded);
    return FindFolded(FoldedKey(folded, hash));
  }
  const T* FindFolded(std::string_view foldedKey) const {
    if (foldedKey.empty() || index_.Count() == 0) return nullptr;
    return FindFolded(FoldedKey(foldedKey));
  }
  const T* FindFolded(const FoldedKey& key) const {
    if (key.text.empty() || index_.Count() == 0) return nullptr;
    const CaseBlindIndex::Place place = index_.Probe(key, KeyOfRecord());
    return place.found ? &records_[index_.EntryAt(place)].item : nullptr;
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
    const uint32_t record = order_.At(static_cast<uint32_t>(position - 1));
    Record& removed = records_[record];
    const std::string_view key = KeyOf(removed);
    if (!key.empty()) index_.Erase(index_.Probe(FoldedKey(key), KeyOfRecord()));
    unusedKeyBytes_ += removed.keySize;
    T item = std::move(removed.item);
    FreeRecord(record);
    order_.Erase(static_cast<uint32_t>(position - 1));
    if (unusedKeyBytes_ > keys_.size() / 2) CompactKeys();
    return item;
  }
  T RemoveKey(std::string_view key) {
    if (key.empty() || index_.Count() == 0) throw Error(kErrInvalidCall);
    std::string folded;
    const uint32_t hash = FoldKey(key, folded);
    const CaseBlindIndex::Place place = index_.Probe(FoldedKey(folded, hash), KeyOfRecord());
    if (!place.found) throw Error(kErrInvalidCall);
    return RemoveAt(static_cast<int32_t>(order_.PositionOf(index_.EntryAt(place))) + 1);
  }
  T Remove(const Variant& index) {
    if (index.IsString()) return RemoveKey(index.AsString());
    return RemoveAt(PositionOf(index));
  }

  void Clear() noexcept {
    order_.Clear();
    records_.clear();
    freeRecord_ = kEmpty;
    index_.Clear();
    keys_.clear();
    unusedKeyBytes_ = 0;
  }

  // Reorders the entries stably by `less(a, b)`; every entry keeps its key.
  template <class Less>
  void StableSort(Less less) {
    std::vector<uint32_t> order = order_.Values();
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return less(records_[a].item, records_[b].item); });
    order_.Assign(order);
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
    const_iterator(const KeyedCollection* owner, uint32_t index) : owner_(owner), at_(owner->order_, index) {}
    reference operator*() const { return owner_->records_[at_.Value()].item; }
    pointer operator->() const { return &**this; }
    const_iterator& operator++() {
      at_.Next();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      at_.Next();
      return old;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.owner_ == b.owner_ && a.at_.Position() == b.at_.Position();
    }
    friend bool operator==(const const_iterator& it, Sentinel) { return it.AtEnd(); }

   private:
    bool AtEnd() const { return !owner_ || at_.AtEnd(); }

    const KeyedCollection* owner_ = nullptr;
    PositionList::Cursor at_;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  // From a 1-based position on.
  const_iterator From(int32_t position) const {
    return const_iterator(this, static_cast<uint32_t>(std::max(position, 1) - 1));
  }
  Sentinel end() const { return Sentinel{}; }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  static constexpr size_t kMaxKeySize = size_t{1} << 30;  // what Record::keySize holds

  std::string_view KeyOf(const Record& record) const { return {keys_.data() + record.keyAt, record.keySize}; }
  auto KeyOfRecord() const {
    return [this](uint32_t record) { return KeyOf(records_[record]); };
  }

  uint32_t InsertPosition(int32_t before) const {
    if (before < 1 || before > Count() + 1) throw Error(kErrSubscriptOutOfRange);
    return static_cast<uint32_t>(before - 1);
  }
  void InsertUnkeyed(int32_t before, T item) {
    PlaceEntry(InsertPosition(before), Record{std::move(item), 0, 0, 0, 0});
  }
  // Puts a new record at a 0-based position and returns its number; on
  // failure nothing changes.
  uint32_t PlaceEntry(uint32_t position, Record entry) {
    if (freeRecord_ == kEmpty && records_.size() == records_.capacity())
      records_.reserve(std::max<size_t>(8, records_.size() * 2));
    const uint32_t record = freeRecord_ == kEmpty ? static_cast<uint32_t>(records_.size()) : freeRecord_;
    order_.Insert(position, record);
    NewRecord(std::move(entry));  // the room is there: cannot fail
    return record;
  }
  // Freed records are used again first; they link through keyAt.
  uint32_t NewRecord(Record record) noexcept {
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
    records_[number] = Record{T{}, freeRecord_, 0, 0, 0};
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
    order_.ForEach([&](uint32_t number) {
      Record& record = records_[number];
      const std::string_view key = KeyOf(record);
      record.keyAt = static_cast<uint32_t>(kept.size());
      kept.append(key);  // the room is reserved
    });
    keys_ = std::move(kept);
    unusedKeyBytes_ = 0;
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

  PositionList order_;  // position -> record number
  std::vector<Record> records_;
  uint32_t freeRecord_ = kEmpty;  // the first freed record, if any
  CaseBlindIndex index_;  // folded key -> record number
  std::string keys_;  // the entries' folded keys, and those of removed ones
  size_t unusedKeyBytes_ = 0;  // of removed entries, in keys_
};

}  // namespace propsheet
