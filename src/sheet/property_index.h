#pragma once
// PropertyHandles: every property added to the sheet since the last clear, in
// order of addition, keyed by its caption at the time (without regard to
// case). Entries hold their property weakly: a lookup resolves without the
// handle registry and never keeps a property alive.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/property.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/variant.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  void Clear() {
    entries_.clear();
    keys_.clear();
    slots_.clear();
    keyed_ = 0;
  }

  // The property at a 1-based position (any number) or under a caption (a
  // string), while it exists; null otherwise.
  std::shared_ptr<TProperty> Lookup(const Variant& index) const {
    if (index.IsString()) {
      const std::string key = Fold(index.AsString());
      const Slot* slot = FindSlot(key, std::hash<std::string>{}(key));
      return slot && slot->position != kEmpty ? entries_[slot->position].lock() : nullptr;
    }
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

  // Files a property under its caption; a caption already filed raises 457.
  // A caption held by an entry that no longer shows a live property is taken
  // over: the old entry keeps its position, so numbers still count additions.
  void File(const std::shared_ptr<TProperty>& prop, const std::string& caption,
            const std::function<bool(const std::shared_ptr<TProperty>&)>& isLive) {
    const auto position = static_cast<uint32_t>(entries_.size());
    if (!caption.empty()) {
      std::string key = Fold(caption);
      const size_t hash = std::hash<std::string>{}(key);
      if (Slot* held = FindSlot(key, hash); held && held->position != kEmpty) {
        if (isLive(entries_[held->position].lock())) throw Error(kErrKeyInUse);
        keys_[held->position].clear();
        keys_.push_back(std::move(key));
        held->position = position;
        entries_.push_back(prop);
        return;
      }
      if ((keyed_ + 1) * 2 > slots_.size()) Grow();
      Slot* free = FindSlot(key, hash);
      *free = {hash, position};
      ++keyed_;
      keys_.push_back(std::move(key));
    } else {
      keys_.emplace_back();
    }
    entries_.push_back(prop);
  }

  // Case folding; plain ASCII, the usual caption, folds without ICU.
  static std::string Fold(std::string_view text) {
    for (unsigned char c : text) {
      if (c >= 0x80) return Locale::Current().FoldCase(text);
    }
    std::string folded(text);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }

 private:
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Open addressing over folded captions: a slot keeps the key's hash and
  // the position whose folded caption is in keys_.
  struct Slot {
    size_t hash = 0;
    uint32_t position = kEmpty;
  };

  // The slot holding `key`, else the empty slot where it would go; null
  // while there are no slots.
  const Slot* FindSlot(const std::string& key, size_t hash) const {
    if (slots_.empty()) return nullptr;
    const size_t mask = slots_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.position == kEmpty) return &slot;
      if (slot.hash == hash && keys_[slot.position] == key) return &slot;
    }
  }
  Slot* FindSlot(const std::string& key, size_t hash) {
    return const_cast<Slot*>(static_cast<const PropertyIndex*>(this)->FindSlot(key, hash));
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.position == kEmpty) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].position != kEmpty) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::vector<std::weak_ptr<TProperty>> entries_;  // position -> property
  std::vector<std::string> keys_;                  // position -> folded caption ("" for none)
  std::vector<Slot> slots_;
  size_t keyed_ = 0;
};

}  // namespace propsheet
