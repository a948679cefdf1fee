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

// Open addressing over the hashes, at most half full, with linear probing;
// removal moves later slots of a probe run back, so that no marker of
// removed keys is needed.
class CaseBlindIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;
  struct Slot {
    uint32_t hash = 0;
    uint32_t entry = kNone;  // the owner's number of the entry filed here
    bool Empty() const noexcept { return entry == kNone; }
  };

  // firstSize: the slots of the first table, a power of two.
  explicit CaseBlindIndex(size_t firstSize = 8) : firstSize_(firstSize) {}
  CaseBlindIndex(const CaseBlindIndex&) = default;
  CaseBlindIndex& operator=(const CaseBlindIndex&) = default;
  // An index moved from is left empty.
  CaseBlindIndex(CaseBlindIndex&& other) noexcept
      : slots_(std::move(other.slots_)), used_(std::exchange(other.used_, 0)), firstSize_(other.firstSize_) {}
  CaseBlindIndex& operator=(CaseBlindIndex&& other) noexcept {
    CaseBlindIndex taken(std::move(other));
    swap(taken);
    return *this;
  }
  void swap(CaseBlindIndex& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(used_, other.used_);
    std::swap(firstSize_, other.firstSize_);
  }

  size_t Count() const noexcept { return used_; }

  // The slot holding `key`, else the empty slot where it would go; null
  // while there is no table. keyOf(entry) gives an entry's folded key.
  template <class KeyOf>
  const Slot* Probe(const FoldedKey& key, const KeyOf& keyOf) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.Empty()) return &slot;
      if (slot.hash == key.hash && keyOf(slot.entry) == key.text) return &slot;
    }
  }
  template <class KeyOf>
  Slot* Probe(const FoldedKey& key, const KeyOf& keyOf) {
    return const_cast<Slot*>(std::as_const(*this).Probe(key, keyOf));
  }
  // The slot holding `key`, or null.
  template <class KeyOf>
  const Slot* Find(const FoldedKey& key, const KeyOf& keyOf) const {
    const Slot* slot = Probe(key, keyOf);
    return slot && !slot->Empty() ? slot : nullptr;
  }

  // Room for one more key: true when the table was made anew, which leaves
  // every slot found before stale. The larger table is made beside the old
  // one: a failed allocation leaves the index as it was.
  bool MakeRoom() {
    if ((used_ + 1) * 2 <= slots_.size()) return false;
    std::vector<Slot> grown(slots_.empty() ? firstSize_ : slots_.size() * 2);
    const size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
      if (slot.Empty()) continue;
      size_t i = slot.hash & mask;
      while (!grown[i].Empty()) i = (i + 1) & mask;
      grown[i] = slot;
    }
    slots_.swap(grown);
    return true;
  }
  // Files an entry in the empty slot Probe found for its key, or refiles the
  // key of a slot that holds it under another entry.
  void Fill(Slot& slot, uint32_t hash, uint32_t entry) noexcept {
    if (slot.Empty()) ++used_;
    slot = Slot{hash, entry};
  }
  // Empties a slot, moving later slots of its probe run back so that no run
  // is broken.
  void Erase(const Slot& erased) noexcept {
    const size_t mask = slots_.size() - 1;
    size_t hole = static_cast<size_t>(&erased - slots_.data());
    for (size_t i = (hole + 1) & mask; !slots_[i].Empty(); i = (i + 1) & mask) {
      const size_t home = slots_[i].hash & mask;
      // The slot may fill the hole unless its home lies cyclically in (hole, i].
      const bool homeAfterHole = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (homeAfterHole) continue;
      slots_[hole] = slots_[i];
      hole = i;
    }
    slots_[hole] = Slot{};
    --used_;
  }
  void Clear() noexcept {
    slots_.clear();
    used_ = 0;
  }

 private:
  std::vector<Slot> slots_;
  size_t used_ = 0;
  size_t firstSize_;
};

}  // namespace propsheet
