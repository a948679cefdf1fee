#pragma once
// PropertyHandles: every property added to the sheet since the last clear, in
// order of addition, keyed by its caption at the time (without regard to
// case). Entries hold their property's handle: a lookup finds it only while
// it lives and never keeps it alive.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/property.h"
#include "platform/base/case_blind_index.h"
#include "platform/base/errors.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  // The key at a position, for the index's probes; a named type, so that
  // members above its use may call KeyAtPosition (clang wants a deduced
  // return type defined before it is used).
  struct KeyReader {
    const PropertyIndex* index;
    std::string_view operator()(uint32_t position) const { return index->KeyAt(position); }
  };

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  void Clear() {
    entries_.clear();
    keyChars_.clear();
    keyEnds_.clear();
    index_.Clear();
    ++revision_;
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
        return ObjectFromHandleAs<TProperty>(entries_[static_cast<size_t>(position - 1)]);
      }
      default:
        return nullptr;
    }
  }

  std::shared_ptr<TProperty> LookupCaption(std::string_view caption) const {
    std::string key;
    const uint32_t hash = FoldKey(caption, key);
    const Place place = index_.Probe(FoldedKey(key, hash), KeyAtPosition());
    return place.found ? ObjectFromHandleAs<TProperty>(entries_[index_.EntryAt(place)]) : nullptr;
  }

  // Whether `caption` is filed for an entry that still shows a live property.
  // `folded`, when given, is the caption folded and hashed by the caller.
  // isLive(const std::shared_ptr<TProperty>&): whether a filed entry still shows a live property.
  template <class IsLive>
  bool CaptionInUse(const std::string& caption, const FoldedKey* folded, const IsLive& isLive) const {
    const Place place = ProbeCaption(caption, folded);
    return place.found && isLive(ObjectFromHandleAs<TProperty>(entries_[index_.EntryAt(place)]));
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
      Place place = ProbeCaption(caption, nullptr);
      const std::string& key = probed_.folded;
      const FoldedKey folded(key, probed_.hash);
      if (keyChars_.capacity() - keyChars_.size() < key.size())
        keyChars_.reserve(std::max(keyChars_.capacity() * 2, keyChars_.size() + key.size()));
      if (place.found) {
        if (isLive(ObjectFromHandleAs<TProperty>(entries_[index_.EntryAt(place)]))) throw Error(kErrKeyInUse);
      } else if (index_.MakeRoom()) {
        // The probe found the empty slot the key goes to, unless the table grew.
        place = index_.Probe(folded, KeyAtPosition());
      }
      index_.Fill(place, folded.hash, position);
      keyChars_ += key;
    }
    keyEnds_.push_back(static_cast<uint32_t>(keyChars_.size()));
    entries_.push_back(HandleOf(*prop));
    ++revision_;
  }

 private:
  using Place = CaseBlindIndex::Place;

  // The folded captions lie end to end in keyChars_; position p's ends at
  // keyEnds_[p].
  std::string_view KeyAt(uint32_t position) const {
    const uint32_t begin = position == 0 ? 0 : keyEnds_[position - 1];
    return std::string_view(keyChars_).substr(begin, keyEnds_[position] - begin);
  }
  KeyReader KeyAtPosition() const { return {this}; }

  // The place of `caption`'s folded key, or the empty slot where it would
  // go. An add asks twice whether its caption is in use and then files it:
  // the probe is kept for the same caption until the index changes, so the
  // three fold and probe once (350 instructions less per add in
  // BM_SheetAddBatched/10000, callgrind).
  Place ProbeCaption(const std::string& caption, const FoldedKey* folded) const {
    Probed& last = probed_;
    if (last.revision == revision_ && last.caption == caption) return last.place;
    last.revision = UINT64_MAX;  // kept by none until complete: a copy may fail
    if (folded) {
      last.folded.assign(folded->text);
      last.hash = folded->hash;
    } else {
      last.hash = FoldKey(caption, last.folded);
    }
    last.place = index_.Probe(FoldedKey(last.folded, last.hash), KeyAtPosition());
    last.caption = caption;
    last.revision = revision_;
    return last.place;
  }
  template <class Vector>
  static void ReserveOneMore(Vector& v) {
    if (v.size() == v.capacity()) v.reserve(std::max<size_t>(16, v.size() * 2));
  }

  // position -> the property's handle: a quarter of a weak reference's size,
  // and filing one touches nothing of the property.
  std::vector<uint32_t> entries_;
  std::string keyChars_;
  std::vector<uint32_t> keyEnds_;
  CaseBlindIndex index_;  // folded caption -> position
  // Moves whenever index_ changes, which leaves a kept probe stale.
  uint64_t revision_ = 0;
  struct Probed {
    uint64_t revision = UINT64_MAX;  // revision_ when probed; none at first
    std::string caption;
    std::string folded;
    uint32_t hash = 0;
    Place place;
  };
  mutable Probed probed_;
};

}  // namespace propsheet
