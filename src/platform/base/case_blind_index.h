#pragma once
// The index behind every list keyed without regard to case: the model's
// keyed collections and the sheet's caption index. A key is filed folded
// (Locale::FoldCaseFast); the index keeps each key's hash and the number its
// owner gives the entry, and asks the owner for the entry's folded text when
// two hashes meet, so the keys' text is stored once, by the owner.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/ascii_words.h"
#include "platform/values/locale.h"

namespace propsheet {

namespace case_blind_hash {

constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;

inline uint64_t Step(uint64_t hash, uint64_t word) { return std::rotl((hash ^ word) * kMix, 29); }

// Spreads every bit over the low ones that pick a slot (keys in a series
// differ in their last bytes only).
inline uint32_t Finish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ULL;
  hash ^= hash >> 33;
  return static_cast<uint32_t>(hash);
}

}  // namespace case_blind_hash

// The hash of a folded key, word by word.
inline uint32_t HashFoldedKey(std::string_view key) {
  using namespace case_blind_hash;
  uint64_t hash = key.size() * kMix;
  for (size_t i = 0; i < key.size(); i += 8) hash = Step(hash, ascii_words::WordAt(key, i));
  return Finish(hash);
}

// Folds `text` into `key` and returns HashFoldedKey(key). ASCII texts, the
// usual keys, are folded and hashed here in one pass, eight bytes at a time;
// folding ASCII lowers A-Z and nothing else, so the key is the one
// Locale::FoldCaseFast makes. Any other text is folded by
// Locale::FoldCaseFast itself.
inline uint32_t FoldKey(std::string_view text, std::string& key) {
  using namespace case_blind_hash;
  // Whole words are stored; the padding past the text is cut off at the end.
  key.resize((text.size() + 7) / 8 * 8);
  uint64_t hash = text.size() * kMix;
  for (size_t i = 0; i < text.size(); i += 8) {
    uint64_t word = ascii_words::WordAt(text, i);
    if (word & ascii_words::kHigh) {
      key = Locale::FoldCaseFast(text);
      return HashFoldedKey(key);
    }
    word = ascii_words::LowerWord(word);
    std::memcpy(key.data() + i, &word, 8);
    hash = Step(hash, word);
  }
  key.resize(text.size());
  return Finish(hash);
}

// A folded key with its hash, for callers that look a key up and then file
// it: hashed once for both.
struct FoldedKey {
  FoldedKey() = default;
  explicit FoldedKey(std::string_view folded) : text(folded), hash(HashFoldedKey(folded)) {}
  FoldedKey(std::string_view folded, uint32_t hashOfFolded) : text(folded), hash(hashOfFolded) {}
  std::string_view text;
  uint32_t hash = 0;
  // Set by a caller that knows the key was folded from plain ASCII text, so
  // that it is that text with A-Z lowered: a list that keeps the key can
  // give it out instead of the text lowered again.
  bool fromAscii = false;
  // Set with fromAscii by a caller that knows the text is only ASCII letters,
  // digits and spaces; false when it is not or is not known.
  bool lettersDigitsSpaces = false;
};

// Open addressing over the hashes with linear probing, at most three
// quarters full. Beside each slot's hash and entry number, a byte in a table
// of its own marks the slot empty (0) or holds seven bits of the hash; a
// probe reads those bytes eight at a time from the key's home on and looks
// at a slot only where its byte matches, so that a key not filed, what every
// add asks about, reads the small byte table alone. Removal moves later
// slots of a probe run back, so that no marker of removed keys is needed.
class CaseBlindIndex {
 public:
  static constexpr size_t kNoSlot = SIZE_MAX;
  // Where a probe ended: the slot holding the key, or the empty slot where
  // it would go (kNoSlot while there is no table).
  struct Place {
    size_t slot = kNoSlot;
    bool found = false;
  };

  CaseBlindIndex() = default;
  CaseBlindIndex(const CaseBlindIndex&) = default;
  CaseBlindIndex& operator=(const CaseBlindIndex&) = default;
  // An index moved from is left empty.
  CaseBlindIndex(CaseBlindIndex&& other) noexcept { swap(other); }
  CaseBlindIndex& operator=(CaseBlindIndex&& other) noexcept {
    CaseBlindIndex taken(std::move(other));
    swap(taken);
    return *this;
  }
  void swap(CaseBlindIndex& other) noexcept {
    tags_.swap(other.tags_);
    slots_.swap(other.slots_);
    std::swap(used_, other.used_);
  }

  size_t Count() const noexcept { return used_; }

  // keyOf(entry) gives an entry's folded key.
  template <class KeyOf>
  Place Probe(const FoldedKey& key, const KeyOf& keyOf) const {
    if (slots_.empty()) return {};
    using namespace ascii_words;
    const size_t mask = slots_.size() - 1;
    const size_t home = key.hash & mask;
    if (tags_[home] == kEmpty) return {home, false};  // mostly so for a key not filed
    const uint64_t pattern = kOnes * TagOf(key.hash);
    for (size_t at = home;; at = (at + 8) & mask) {
      uint64_t tags;
      std::memcpy(&tags, tags_.data() + at, 8);  // past the last slot, the copy of the first eight
      // The lowest byte marked is the first empty one: occupied bytes have
      // their high bit set. Only the slots before it are in the probe run.
      const uint64_t empty = (tags - kOnes) & ~tags & kHigh;
      const uint64_t run = empty ? (empty & (~empty + 1)) - 1 : ~uint64_t{0};
      // Bytes equal to the tag are marked, and maybe a byte above one of
      // them, which the hash comparison sorts out.
      const uint64_t differing = tags ^ pattern;
      for (uint64_t same = (differing - kOnes) & ~differing & kHigh & run; same != 0; same &= same - 1) {
        const size_t slot = (at + static_cast<size_t>(std::countr_zero(same)) / 8) & mask;
        const Slot& filed = slots_[slot];
        if (filed.hash == key.hash && keyOf(filed.entry) == key.text) return {slot, true};
      }
      if (empty) return {(at + static_cast<size_t>(std::countr_zero(empty)) / 8) & mask, false};
    }
  }
  // The entry filed at a place Probe found.
  uint32_t EntryAt(const Place& place) const noexcept { return slots_[place.slot].entry; }

  // Room for one more key: true when the table was made anew, which leaves
  // every place found before stale. The larger table is made beside the old
  // one: a failed allocation leaves the index as it was.
  bool MakeRoom() {
    if ((used_ + 1) * 4 <= slots_.size() * 3) return false;
    Grow();
    return true;
  }
  // Files an entry at the empty place Probe found for its key, or refiles
  // the key of a place that holds it under another entry.
  void Fill(const Place& place, uint32_t hash, uint32_t entry) noexcept {
    if (!place.found) {
      SetTag(place.slot, TagOf(hash));
      ++used_;
    }
    slots_[place.slot] = Slot{hash, entry};
  }
  // Empties the slot of a place Probe found, moving later slots of its probe
  // run back so that no run is broken.
  void Erase(const Place& erased) noexcept {
    const size_t mask = slots_.size() - 1;
    size_t hole = erased.slot;
    for (size_t i = (hole + 1) & mask; tags_[i] != kEmpty; i = (i + 1) & mask) {
      const size_t home = slots_[i].hash & mask;
      // The slot may fill the hole unless its home lies cyclically in (hole, i].
      const bool homeAfterHole = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (homeAfterHole) continue;
      slots_[hole] = slots_[i];
      SetTag(hole, tags_[i]);
      hole = i;
    }
    SetTag(hole, kEmpty);
    --used_;
  }
  void Clear() noexcept {
    tags_.clear();
    slots_.clear();
    used_ = 0;
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = 0;
  };
  static constexpr size_t kFirstSize = 8;  // slots: a probe's word covers the whole first table
  static constexpr uint8_t kEmpty = 0;
  // The top seven bits, with the high bit set: the low ones pick the home.
  static constexpr uint8_t TagOf(uint32_t hash) { return static_cast<uint8_t>(0x80 | hash >> 25); }

  // A table twice as large, or the first one, made beside the old one.
  void Grow() {
    CaseBlindIndex grown;
    const size_t size = slots_.empty() ? kFirstSize : slots_.size() * 2;
    grown.tags_.assign(size + 8, kEmpty);
    grown.slots_.resize(size);
    for (size_t slot = 0; slot < slots_.size(); ++slot) {
      if (tags_[slot] != kEmpty) grown.Fill(grown.EmptySlotFor(slots_[slot].hash), slots_[slot].hash, slots_[slot].entry);
    }
    swap(grown);
  }
  // The first eight bytes are kept again past the last slot, so that a word
  // read from any slot on holds the eight slots from there round the table.
  void SetTag(size_t slot, uint8_t tag) noexcept {
    tags_[slot] = tag;
    if (slot < 8) tags_[slots_.size() + slot] = tag;
  }
  // The first empty slot from a hash's home on.
  Place EmptySlotFor(uint32_t hash) const noexcept {
    const size_t mask = slots_.size() - 1;
    size_t slot = hash & mask;
    while (tags_[slot] != kEmpty) slot = (slot + 1) & mask;
    return {slot, false};
  }

  std::vector<uint8_t> tags_;  // a byte a slot, and a copy of the first eight
  std::vector<Slot> slots_;    // a power of two of them
  size_t used_ = 0;
};

}  // namespace propsheet
