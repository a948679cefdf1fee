#pragma once
// TListValues: a property's list entries, kept in caption order (by character
// codes) while Sorted is on.
#include <cstdint>
#include <memory>
#include <string>

#include "model/caption_order.h"
#include "platform/base/keyed_collection.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class TListValue;
class TProperty;

class TListValues : public propsheet::Object {
 public:
  using Entries = KeyedCollection<std::shared_ptr<TListValue>>;

  TListValues();
  ~TListValues() override;
  std::string TypeName() const override { return "TListValues"; }

  // The parent property, or null.
  std::shared_ptr<TProperty> Parent() const;

  bool Sorted() const { return sorted_; }
  // Switching on reorders the entries stably into caption order; switching off
  // keeps the order.
  void SetSorted(bool sorted);

  // A new entry captioned `caption` (or the text of `value` when empty), filed
  // in caption order or at the end, under `key` when it is not empty (457 when
  // in use), attached to the list's parent. An omitted value is stored as
  // Empty; without a caption it has no text and is refused (13).
  std::shared_ptr<TListValue> Add(const Variant& value = Variant::Missing(),
                                  const std::string& caption = "", const std::string& key = "");
  // By 1-based position (9) or by key (5).
  const std::shared_ptr<TListValue>& Item(const Variant& index) const { return entries_.Item(index); }
  int32_t Count() const { return entries_.Count(); }
  // Takes the entry out; an entry that reported for this list's property is
  // detached.
  void Remove(const Variant& index);
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::Sentinel end() const { return entries_.end(); }
  void Clear();
  // Files `item` at the end under its caption (the text of its value when the
  // caption is empty), whatever Sorted says; its parent is not changed.
  void Append(const std::shared_ptr<TListValue>& item);
  // An unattached copy keyed by captions (457 when two captions are equal
  // without regard to case).
  std::shared_ptr<TListValues> Clone() const;
  // Whether Item(index) finds an entry; never fails.
  bool Exists(const Variant& index) const;

 private:
  friend class TProperty;
  friend class TListValue;
  void InitParent(uint32_t property);
  void DetachIfOurs(TListValue& entry) const;
  // Filing and unfiling: an entry tells the lists that hold it of its caption changes.
  void File(TListValue& entry);
  void Unfile(TListValue& entry);
  void CaptionChanged() { ++captionChanges_; }

  uint32_t parent_ = 0;
  bool sorted_ = true;
  Entries entries_;
  uint64_t captionChanges_ = 0;  // of entries held here; before order_, which reads it
  CaptionOrder<std::string> order_;
};

}  // namespace propsheet
