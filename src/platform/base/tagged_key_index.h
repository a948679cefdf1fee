#pragma once
// An index of folded keys for an owner that numbers its entries, keeps their
// keys and never takes one key out alone (Clear empties it). Beside each
// slot's hash and entry number, a byte in a table of its own holds seven bits
// of the hash, or marks the slot empty; eight such bytes make a word. A probe
// for a key reads the words from the key's home on and looks at a slot only
// where its byte matches, so that a key not filed, what every add asks
// about, costs one read of the byte table: a ninth of the index, which stays
// in cache long after the slots would have left it.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/ascii_words.h"
#include "platform/base/case_blind_index.h"

namespace propsheet {

class TaggedKeyIndex {
 public:
  static constexpr size_t kNoSlot = SIZE_MAX;
  // Where a probe ended: the slot holding the key, or the empty slot where
  // it would go (kNoSlot while there is no table).
  struct Place {
    size_t slot = kNoSlot;
    bool found = false;
  };

  size_t Count() const noexcept { return used_; }

  // keyOf(entry) gives an entry's folded key.
  template <class KeyOf>
  Place Probe(const FoldedKey& key, const KeyOf& keyOf) const {
    if (tags_.empty()) return {};
    using namespace ascii_words;
    const size_t mask = tags_.size() - 1;
    const uint64_t pattern = kOnes * TagOf(key.hash);
    for (size_t word = key.hash & mask;; word = (word + 1) & mask) {
      const uint64_t tags = tags_[word];
      // Bytes equal to the tag have their high bit set here; a byte above
      // such a byte may too, which the hash comparison sorts out.
      const uint64_t differing = tags ^ pattern;
      for (uint64_t same = (differing - kOnes) & ~differing & kHigh; same != 0; same &= same - 1) {
        const size_t slot = word * 8 + static_cast<size_t>(std::countr_zero(same)) / 8;
        const Slot& filed = slots_[slot];
        if (filed.hash == key.hash && keyOf(filed.entry) == key.text) return {slot, true};
      }
      // Empty bytes are the only ones with the high bit set.
      if (const uint64_t empty = tags & kHigh; empty != 0)
        return {word * 8 + static_cast<size_t>(std::countr_zero(empty)) / 8, false};
    }
  }
  // The entry filed at a place Probe found.
  uint32_t EntryAt(const Place& place) const { return slots_[place.slot].entry; }

  // Room for one more key: true when the table was made anew, which leaves
  // every place found before stale. The larger table is made beside the old
  // one: a failed allocation leaves the index as it was.
  bool MakeRoom() {
    const size_t slots = tags_.size() * 8;
    if ((used_ + 1) * 8 <= slots * 7) return false;
    TaggedKeyIndex grown;
    grown.tags_.assign(tags_.empty() ? kFirstWords : tags_.size() * 2, kAllEmpty);
    grown.slots_.resize(grown.tags_.size() * 8);
    for (size_t slot = 0; slot < slots; ++slot) {
      if (!IsEmpty(slot)) grown.Fill(grown.EmptyPlaceFor(slots_[slot].hash), slots_[slot].hash, slots_[slot].entry);
    }
    swap(grown);
    return true;
  }
  // Files an entry at the empty place Probe found for its key, or refiles
  // the key of a place that holds it under another entry.
  void Fill(const Place& place, uint32_t hash, uint32_t entry) noexcept {
    if (!place.found) {
      auto* bytes = reinterpret_cast<unsigned char*>(tags_.data());
      bytes[place.slot] = static_cast<unsigned char>(TagOf(hash));
      ++used_;
    }
    slots_[place.slot] = Slot{hash, entry};
  }
  void Clear() noexcept {
    tags_.clear();
    slots_.clear();
    used_ = 0;
  }
  void swap(TaggedKeyIndex& other) noexcept {
    tags_.swap(other.tags_);
    slots_.swap(other.slots_);
    std::swap(used_, other.used_);
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;
  };
  static constexpr size_t kFirstWords = 8;  // 64 slots
  static constexpr uint64_t kAllEmpty = ascii_words::kHigh;
  // The top seven bits: the low ones pick the home word.
  static constexpr uint64_t TagOf(uint32_t hash) { return hash >> 25; }

  bool IsEmpty(size_t slot) const {
    return (tags_[slot / 8] >> (slot % 8 * 8) & 0x80) != 0;
  }
  // The first empty slot from a hash's home word on.
  Place EmptyPlaceFor(uint32_t hash) const {
    const size_t mask = tags_.size() - 1;
    for (size_t word = hash & mask;; word = (word + 1) & mask) {
      if (const uint64_t empty = tags_[word] & ascii_words::kHigh; empty != 0)
        return {word * 8 + static_cast<size_t>(std::countr_zero(empty)) / 8, false};
    }
  }

  std::vector<uint64_t> tags_;  // a byte a slot, eight to a word; a power of two words
  std::vector<Slot> slots_;
  size_t used_ = 0;
};

}  // namespace propsheet
