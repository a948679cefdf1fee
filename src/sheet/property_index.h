#pragma once
// PropertyHandles: every property added to the sheet since the last clear, in
// order of addition, keyed by its caption at the time (without regard to
// case). Entries hold their property weakly: a lookup resolves without the
// handle registry and never keeps a property alive.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "platform/values/variant.h"
#include "sheet/caption_key.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  void Clear() {
    entries_.clear();
    keyChars_.clear();
    keyEnds_.clear();
    slots_.clear();
    keyed_ = 0;
    ++tableVersion_;
  }

  // The property at a 1-based position (any number) or under a caption (a
  // string), while it exists; null otherwise.
  std::shared_ptr<TProperty> Lookup(const Variant& index) const {
    if (index.IsString()) return LookupCaption(index.AsString());
    switch (index.Type()) {
      case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
      case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
      case VarType::Date: {
        const int32_t position = index.ToLong();
        if (position < 1 || position > Count()) return nullptr;
        return entries_[static_cast<size_t>(position - 1)].lock();
      }
      default:
        return nullptr;
    }
  }

  std::shared_ptr<TProperty> LookupCaption(std::string_view caption) const {
    FoldedKey(caption);
    const Slot* slot = FindFolded();
    return slot && slot->position != kEmpty ? entries_[slot->position].lock() : nullptr;
  }

  // Files a property under its caption; a caption already filed raises 457.
  // A caption held by an entry that no longer shows a live property is taken
  // over: the old entry keeps its position, so numbers still count additions.
  // isLive(const std::shared_ptr<TProperty>&): whether a filed entry still shows a live property.
  template <class IsLive>
  void File(const std::shared_ptr<TProperty>& prop, const std::string& caption, const IsLive& isLive) {
    const auto position = static_cast<uint32_t>(entries_.size());
    // Room first: once a slot names this position, nothing below may fail.
    ReserveOneMore(entries_);
    ReserveOneMore(keyEnds_);
    if (!caption.empty()) {
      const FoldedCaption& folded = FoldedKey(caption);
      const std::string& key = folded.key;
      const uint32_t hash = folded.hash;
      if (keyChars_.capacity() - keyChars_.size() < key.size())
        keyChars_.reserve(std::max(keyChars_.capacity() * 2, keyChars_.size() + key.size()));
      Slot* slot = const_cast<Slot*>(FindFolded());
      if (slot && slot->position != kEmpty) {
        if (isLive(entries_[slot->position].lock())) throw Error(kErrKeyInUse);
      } else {
        // The probe found the empty slot the key goes to, unless the table grows.
        if ((keyed_ + 1) * 2 > slots_.size()) {
          Grow();
          slot = FindSlot(key, hash);
        }
        ++keyed_;
      }
      *slot = {hash, position};
      ++tableVersion_;
      keyChars_ += key;
    }
    keyEnds_.push_back(static_cast<uint32_t>(keyChars_.size()));
    entries_.push_back(prop);
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Open addressing over folded captions: a slot keeps the key's hash and
  // the position whose folded caption it is. The folded captions lie end to
  // end in keyChars_; position p's ends at keyEnds_[p].
  struct Slot {
    uint32_t hash = 0;
    uint32_t position = kEmpty;
  };
  // The last caption looked up or filed, folded and hashed, and where the
  // table held it when last probed: an add asks whether its caption is in
  // use and then files it.
  struct FoldedCaption {
    bool valid = false;
    std::string caption, key;
    uint32_t hash = 0;
    uint64_t probedVersion = UINT64_MAX;  // tableVersion_ of the probe
    const Slot* probed = nullptr;
  };
  const FoldedCaption& FoldedKey(std::string_view caption) const {
    if (!lastFolded_.valid || lastFolded_.caption != caption) {
      lastFolded_.valid = false;  // until both are made: either may run out of memory
      lastFolded_.caption = caption;
      lastFolded_.hash = FoldCaptionKey(caption, lastFolded_.key);
      lastFolded_.valid = true;
      lastFolded_.probedVersion = UINT64_MAX;
    }
    return lastFolded_;
  }

  std::string_view KeyAt(uint32_t position) const {
    const uint32_t begin = position == 0 ? 0 : keyEnds_[position - 1];
    return std::string_view(keyChars_).substr(begin, keyEnds_[position] - begin);
  }

  // The slot holding `key`, else the empty slot where it would go; null
  // while there are no slots.
  const Slot* FindSlot(std::string_view key, uint32_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.position == kEmpty) return &slot;
      if (slot.hash == hash && KeyAt(slot.position) == key) return &slot;
    }
  }
  // FindSlot for the caption folded last, probing again only when the
  // table changed since its last probe.
  const Slot* FindFolded() const {
    if (lastFolded_.probedVersion != tableVersion_) {
      lastFolded_.probed = FindSlot(lastFolded_.key, lastFolded_.hash);
      lastFolded_.probedVersion = tableVersion_;
    }
    return lastFolded_.probed;
  }
  Slot* FindSlot(std::string_view key, uint32_t hash) {
    return const_cast<Slot*>(static_cast<const PropertyIndex*>(this)->FindSlot(key, hash));
  }
  // The bigger table is made beside the old one, which stays whole when
  // memory runs out.
  void Grow() {
    std::vector<Slot> grown(slots_.empty() ? 64 : slots_.size() * 2);
    const size_t mask = grown.size() - 1;
    for (const Slot& slot : slots_) {
      if (slot.position == kEmpty) continue;
      size_t i = slot.hash & mask;
      while (grown[i].position != kEmpty) i = (i + 1) & mask;
      grown[i] = slot;
    }
    slots_.swap(grown);
    ++tableVersion_;
  }
  template <class Vector>
  static void ReserveOneMore(Vector& v) {
    if (v.size() == v.capacity()) v.reserve(std::max<size_t>(16, v.size() * 2));
  }

  std::vector<std::weak_ptr<TProperty>> entries_;  // position -> property
  std::string keyChars_;
  std::vector<uint32_t> keyEnds_;
  std::vector<Slot> slots_;
  size_t keyed_ = 0;
  // Moves with every change of slots_.
  uint64_t tableVersion_ = 0;
  mutable FoldedCaption lastFolded_;
};

}  // namespace propsheet
