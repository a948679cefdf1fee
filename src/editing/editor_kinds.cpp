// Which editor a property gets: the classification of its type, format,
// read-only flag and value that the edit controller and the editors share.
#include "model/property.h"
#include "platform/base/errors.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

bool IsCheckBox(const TProperty& prop) {
  return prop.ValueType() == psBoolean && SameWord(prop.Format(), "checkbox");
}

// One bound is enough, and a MinValue of 0 counts, because the test is for Empty and not for zero.
bool HasBound(const TProperty& prop) {
  Variant minValue, maxValue;
  prop.GetRange(minValue, maxValue);
  return !minValue.IsEmpty() || !maxValue.IsEmpty();
}

bool IsPositiveNumber(const Variant& value) {
  try {
    return value.IsNumber() && value.ToDouble() > 0;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

// True sends Grid_Edit to the spin buttons or to no button, false to ShowBrowseButton. A psBoolean
// is true only with the checkbox format; a type not listed here, such as psDecimal, falls to true.
bool TPropertySheet::IsWindowLess(const TProperty& prop) {
  switch (prop.ValueType()) {
    case psBoolean: return IsCheckBox(prop);
    case psCustom:
    case psDate:
    case psObject:
    case psFont:
    case psPicture:
    case psFile:
    case psColor:
    case psDropDownList:
    case psCombo:
    case psLongText:
    case psFolder:
    case psDropDownCheckList:
      return false;
    default:
      return true;
  }
}

// UpdateProperty clamps to the range only when this is true, so a change here also changes which
// values are limited. A psDecimal with increment 0 and a MaxValue of 10 still qualifies through
// its bound.
bool TPropertySheet::HasSpinButtons(const TProperty& prop) {
  if (prop.ValueType() == psString || !IsWindowLess(prop)) return false;
  return IsPositiveNumber(prop.UpDownIncrement()) || HasBound(prop);
}

// An array value locks the text whatever the property's type. CommitEditorText drops text typed
// into a locked editor unless it names a list entry.
bool TPropertySheet::IsTextLocked(const TProperty& prop) {
  if (prop.ReadOnly() || prop.ValueRef().IsArray()) return true;
  switch (prop.ValueType()) {
    case psBoolean:
    case psFont:
    case psPicture:
    case psDropDownList:
    case psLongText:
    case psDropDownCheckList:
      return true;
    default:
      return false;
  }
}

bool TPropertySheet::UsesDotsButton(const TProperty& prop) {
  switch (prop.ValueType()) {
    case psCustom:
    case psFont:
    case psPicture:
    case psFile:
    case psColor:
    case psFolder:
      return true;
    default:
      return false;
  }
}

bool TPropertySheet::IsBrowseType(const TProperty& prop) {
  return UsesDotsButton(prop) || prop.ValueType() == psDate;
}

}  // namespace propsheet
