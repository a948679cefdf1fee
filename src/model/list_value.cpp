#include "model/list_value.h"

#include "model/list_values.h"
#include "model/property.h"
#include "model/sheet_link.h"
#include "platform/base/errors.h"

namespace propsheet {

void TListValue::Init(const ObjectRef& property) {
  if (!property) throw Error(kErrObjectNotSet);
  if (!dynamic_cast<const TProperty*>(property.get())) throw Error(kErrTypeMismatch);
  parent_ = HandleOf(*property);
}

std::shared_ptr<TProperty> TListValue::Parent() const {
  return ObjectFromHandleAs<TProperty>(parent_);
}

void TListValue::SetValue(const Variant& value) {
  value_ = value;
  Send(value_);
}

void TListValue::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  for (TListValues* list : filedIn_) list->CaptionChanged();
  Send(Variant(caption_));
}

// The parent property's value cell shows this entry, so the sheet redraws
// that property's row. A property that never reached its category (the
// sheet failed its Add) leads to no sheet, and the setter says so; one that
// was attached and has since left its list or sheet is detached and quietly
// sends nothing.
void TListValue::Send(const Variant& third) {
  std::shared_ptr<TProperty> property = Parent();
  if (!property) return;
  if (property->fresh_) throw Error(kErrObjectNotSet);
  std::shared_ptr<SheetLink> sheet = property->AttachedSheet();
  if (!sheet) return;
  VariantArray arguments{Variant(property), Variant(property->Row()), third};
  sheet->Notify("ValueChanged", arguments);
}

}  // namespace propsheet
