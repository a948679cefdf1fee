// The one commit path: every change of a value (typed, stepped, picked,
// browsed or sent by the host) goes through UpdateProperty for the selected
// property, which the host approves or replaces before anything is stored.
#include <optional>

#include "editing/shown_number.h"
#include "model/property.h"
#include "model/value_conversion.h"
#include "platform/base/errors.h"
#include "platform/controls/text_box.h"
#include "platform/grid/grid.h"
#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "platform/values/value_compare.h"
#include "platform/values/value_format.h"
#include "platform/values/value_text.h"
#include "sheet/property_sheet.h"
#include "sheet/scoped_updates.h"

namespace propsheet {

namespace {

bool Below(const Variant& a, const Variant& b, const Locale& locale) {
  return CompareValues(a, b, locale) == ValueOrder::Less;
}

bool Above(const Variant& a, const Variant& b, const Locale& locale) {
  return CompareValues(a, b, locale) == ValueOrder::Greater;
}

// The value kept inside MinValue and MaxValue. A decimal is stored as its
// text: it is clamped as the number and formatted again, so that its text is
// never compared with a number.
Variant Clamped(Variant value, const TProperty& prop, const Locale& locale) {
  Variant minValue, maxValue;
  prop.GetRange(minValue, maxValue);
  const bool decimal = prop.ValueType() == psDecimal && value.IsString();
  if (decimal) {
    const std::optional<Decimal> number = ParseDecimalText(value.AsString(), locale);
    if (!number) return value;
    value = Variant(*number);
  }
  if (!minValue.IsEmpty() && Below(value, minValue, locale)) value = minValue;
  if (!maxValue.IsEmpty() && Above(value, maxValue, locale)) value = maxValue;
  return decimal ? Variant(FormatValue(value, "##,##0.00", locale)) : value;
}

// Marks the wait for the host during a commit; see inCommitEvent_.
class CommitEventScope {
 public:
  explicit CommitEventScope(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~CommitEventScope() { flag_ = was_; }
  CommitEventScope(const CommitEventScope&) = delete;
  CommitEventScope& operator=(const CommitEventScope&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

void TPropertySheet::RaiseEditError(std::string message) {
  CommitEventScope waiting(inCommitEvent_);
  ++editErrorsRaised_;
  Events().EditError(message);
  container_->EventRaised(17);
}

void TPropertySheet::UpdateProperty(const Variant& newValue, bool bForceUpdate) {
  Variant value = newValue;
  if ((!bForceUpdate && !editDirty_) || !selectedItem_) return;
  RaisingAs("TPropertySheet.UpdateProperty", [&] {
    if (!IsProperty(selectedItem_.get())) throw Error(kErrTypeMismatch);
    const auto prop = SelectedProperty();
    if (!prop) return;  // the host removed it: nothing to store into
    const Locale& locale = Locale::Current();
    if (!settings_.allowEmptyValues && IsEmptyValue(value, locale)) {
      RaiseEditError("Value for '" + prop->Caption() + "' cannot be empty");
      return;
    }
    bool cancel = false;
    {
      CommitEventScope waiting(inCommitEvent_);
      Events().PropertyChanged(prop, value, cancel);
      container_->EventRaised(7);
      // The editor's focus loss that this causes offers the refused text no second time.
      if (cancel) fGrid()->SetFocus();
    }
    if (cancel) return;
    if (!StillEditing(prop)) {
      // The host removed or moved the property while it decided: no editor
      // stays over a row that shows something else, nothing is stored.
      HideEditors();
      return;
    }
    const GridRedrawOff redrawOff(*fGrid());
    editDirty_ = false;
    if (value.IsObject()) {
      prop->SetValue(value);
    } else {
      Variant converted = ConvertValue(ShownNumber(value, prop->ValueType(), prop->Format(), locale),
                                       prop->ValueType(), locale);
      if (converted.IsNull()) {
        RaiseEditError("Can't update. " + prop->Caption() + " property has invalid data for its type");
      } else {
        if (HasSpinButtons(*prop)) converted = Clamped(std::move(converted), *prop, locale);
        prop->SetValue(std::move(converted));
      }
    }
    if (prop->ValueType() != psDropDownCheckList) UpdateTextBox(prop);
  });
}

void TPropertySheet::UpdateTextBox(const std::shared_ptr<TProperty>& prop) {
  RaisingAs("TPropertySheet.UpdateTextBox", [&] {
    // Host code in the value's repaint or in EditError may have removed or
    // re-sorted the property: the editor then opens on no other row.
    if (!StillEditing(prop)) {
      HideEditors();
      return;
    }
    txtBox()->SetText(GetPropertyDisplayString(prop));
    editDirty_ = false;
    if (!StillEditing(prop)) {
      HideEditors();
      return;
    }
    ValueChanged(prop, prop->Row());
    Grid_Edit(kKeySpace, false);
  });
}

}  // namespace propsheet
