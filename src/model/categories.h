#pragma once
// TCategories: the sheet's categories in the order they were added, each
// filed under its caption unless that is empty.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/keyed_collection.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class SheetLink;
class TCategory;

class TCategories : public propsheet::Object {
 public:
  using Entries = KeyedCollection<std::shared_ptr<TCategory>>;

  std::string TypeName() const override { return "TCategories"; }

  // Makes `sheet` the parent; an object that is no sheet is a type mismatch
  // (13), a null object is 91, and either leaves the link unchanged.
  void Init(const ObjectRef& sheet);
  // The sheet as an object, or null.
  ObjectRef Parent() const;
  std::shared_ptr<SheetLink> Sheet() const;

  // Creates a category, files it at the end, tells the sheet
  // ("AddNewCategory") and attaches it. A non-empty caption already in use
  // (457) or a list without a sheet (91) is refused before anything changes;
  // an error of the sheet while it adds the row takes the category out again.
  std::shared_ptr<TCategory> Add(const std::string& caption,
                                 const Variant& image = Variant::Missing(),
                                 const std::string& tooltipText = "", bool expanded = true);

  // By 1-based position (9) or by caption key (5).
  const std::shared_ptr<TCategory>& Item(const Variant& index) const { return entries_.Item(index); }
  // The category filed under a caption (without regard to case), or null.
  std::shared_ptr<TCategory> Find(const std::string& caption) const {
    const auto* found = entries_.Find(caption);
    return found ? *found : nullptr;
  }
  int32_t Count() const { return entries_.Count(); }
  // Takes the entry out of the list and detaches it from the sheet; no
  // renumbering, the sheet is not told.
  void Remove(const Variant& index);
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::Sentinel end() const { return entries_.end(); }
  // Empties the list, detaching every category, then sends "Clear".
  void Clear();

 private:
  uint32_t parent_ = 0;
  Entries entries_;
};

}  // namespace propsheet
