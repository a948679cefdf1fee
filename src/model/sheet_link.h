#pragma once
// What the object model needs from the sheet that shows it. The sheet
// (TPropertySheet, itself a propsheet::Object) implements this; a category
// list's parent link is the sheet's handle, and the model reaches the sheet
// only through that link, never by owning it.
#include <memory>
#include <string>

#include "platform/base/case_blind_index.h"
#include "platform/values/variant.h"

namespace propsheet {

class TCategory;
class TProperty;

class SheetLink {
 public:
  virtual ~SheetLink() = default;

  // The model's change messages, sent synchronously after the sender has
  // stored its new state. Names: "CaptionChanged", "ValueChanged",
  // "SelectedChanged", "ForeColorChanged", "BackColorChanged" (arguments: the
  // property, its Row as a Long, then the new caption, value or
  // colour where there is one), "AddNewCategory" (the category),
  // "AddNewProperty" (the property, its category) and "Clear" (no arguments).
  // An error thrown here reaches the caller of the model's setter or Add.
  virtual void Notify(const std::string& message, VariantArray& arguments) = 0;

  // "AddNewProperty" for a property TProperties::Add has filed, which holds
  // both for the call. This default sends the message; a sheet may take the
  // two as they are, without an argument array of references to them.
  virtual void PropertyAdded(const std::shared_ptr<TProperty>& property, const std::shared_ptr<TCategory>& category);

  // The full rebuild that every successful TProperties::Add ends with.
  virtual void Refresh() = 0;

  // True when the sheet already has a property filed under `caption`
  // (compared without regard to case) in its sheet-wide caption index. Asked
  // by TProperties::Add before anything is filed, so that a caption used in
  // another category is refused while the model is still unchanged; `folded`
  // is the caption folded and hashed (FoldKey), which Add has at hand. Must
  // not throw.
  virtual bool PropertyCaptionInUse(const std::string& caption, const FoldedKey& folded) const = 0;
};

}  // namespace propsheet
