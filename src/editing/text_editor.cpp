// The text editor over the value cell and the spin buttons beside it: their
// placement and contents, and the stepping of a value.
#include <cmath>

#include "model/property.h"
#include "model/value_conversion.h"
#include "platform/base/errors.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "platform/grid/grid.h"
#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "platform/values/value_arith.h"
#include "platform/values/value_compare.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// The editor's maximum length. Only a text's MaxValue limits its length: a
// number's range bounds the value, not how many characters it is typed with.
int32_t MaxLengthFor(const TProperty& prop) {
  if (prop.ValueType() != psString) return 0;
  Variant minValue, maxValue;
  prop.GetRange(minValue, maxValue);
  if (!IsNumeric(maxValue)) return 255;
  return maxValue.ToLong(&Locale::Current());
}

int32_t TextLength(const std::string& text) {
  int32_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The unit of a psTime step under the caret of "hh:mm:ss", and where it starts.
struct TimeStep {
  TimeUnit unit;
  int32_t start;
};

TimeStep TimeStepAt(int32_t caret) {
  if (caret >= 0 && caret <= 2) return {TimeUnit::Hour, 0};
  if (caret >= 3 && caret <= 5) return {TimeUnit::Minute, 3};
  return {TimeUnit::Second, 6};
}

}  // namespace

Variant TPropertySheet::EffectiveIncrement(const TProperty& prop) {
  const Variant& step = prop.UpDownIncrement();
  try {
    if (step.IsNumber() && step.ToDouble() != 0) return step;
  } catch (const Error&) {
  }
  return Variant(int16_t{1});
}

void TPropertySheet::ShowTextBox() {
  try {
    txtBox()->SetVisible(false);
    ApplyEditorFont(*txtBox());
    const auto prop = SelectedProperty();
    if (!prop) return;
    const double px = container_->TwipsPerPixelX();
    const double py = container_->TwipsPerPixelY();
    const EditorMetrics& m = metrics_;
    if (HasValuePicture(*prop)) {
      // The text starts after the swatch or check box.
      txtBox()->Move(m.TextLeft + px, m.EditTop + py, m.EditWidth + m.EditLeft - m.TextLeft - 4 * px,
                   m.EditHeight - 3 * py);
    } else {
      txtBox()->Move(m.EditLeft + px, m.EditTop + py, m.EditWidth - 5 * px, m.EditHeight - 3 * py);
    }
    txtBox()->SetMaxLength(MaxLengthFor(*prop));
    if (SameWord(prop->Format(), "Password")) {
      txtBox()->SetPasswordChar("*");
      txtBox()->SetText(prop->ValueRef().ToString(&Locale::Current()));
    } else {
      txtBox()->SetPasswordChar("");
      txtBox()->SetText(GetPropertyDisplayString(prop));
    }
    txtBox()->SetLocked(IsTextLocked(*prop));
    txtBox()->SetEnabled(true);
    txtBox()->SetVisible(true);
  } catch (const Error&) {
    // A value cell the editor cannot be placed over or filled gets none.
    txtBox()->SetVisible(false);
  }
}

void TPropertySheet::ShowUpDown() {
  try {
    const auto prop = SelectedProperty();
    if (!prop) return;
    Variant minValue, maxValue;
    prop->GetRange(minValue, maxValue);
    const Locale& locale = Locale::Current();
    UpDown()->SetMin(minValue.IsEmpty() ? -999999 : minValue.ToLong(&locale));
    UpDown()->SetMax(maxValue.IsEmpty() ? 999999 : maxValue.ToLong(&locale));
    // The sheet steps by the signed increment itself; the arrows only report clicks.
    UpDown()->SetIncrement(std::abs(EffectiveIncrement(*prop).ToLong(&locale)));
    const double px = container_->TwipsPerPixelX();
    const EditorMetrics& m = metrics_;
    UpDown()->Move(m.ButtonLeft - px, m.EditTopAbove, m.ScrollBarWidth, m.ButtonHeight);
    UpDown()->SetVisible(true);
    txtBox()->SetWidth(txtBox()->Width() - UpDown()->Width() + px);
  } catch (const Error&) {
    txtBox()->SetVisible(false);
  }
}

void TPropertySheet::StepValue(const Variant& step) {
  const auto prop = SelectedProperty();
  if (!prop) return;
  const Locale& locale = Locale::Current();
  Variant value = prop->Value();
  const bool isTime = prop->ValueType() == psTime;
  const TimeStep unit = TimeStepAt(txtBox()->SelStart());
  try {
    if (isTime) {
      value = Variant::Date(AddToDate(value.ToDate(&locale), unit.unit, step.ToDouble(&locale)));
    } else {
      value = AddValues(value, step, locale);
      Variant minValue, maxValue;
      prop->GetRange(minValue, maxValue);
      if (!minValue.IsEmpty() && CompareValues(value, minValue, locale) == ValueOrder::Less) value = minValue;
    }
  } catch (const Error&) {
    // A value that takes no step (a text, no date, the end of the calendar)
    // is refused like a typed one, and kept.
    RaiseEditError("Can't update. " + prop->Caption() + " property has invalid data for its type");
    return;
  }
  UpdateProperty(value, true);
  if (!isTime) {
    SelectAllText();
    return;
  }
  if (!settings_.autoSelect) return;
  try {
    // The stepped unit stays selected, so the next step moves it again.
    txtBox()->SetFocus();
    txtBox()->SetSelStart(unit.start);
    txtBox()->SetSelLength(2);
  } catch (const Error&) {
  }
}

void TPropertySheet::ForgetSecret() {
  if (txtBox()->PasswordChar().empty() || editDirty_) return;
  txtBox()->SetText("");
  editDirty_ = false;
  editStartValue_ = Variant();
}

void TPropertySheet::SelectAllText() {
  if (!settings_.autoSelect) return;
  try {
    txtBox()->SetFocus();
    txtBox()->SetSelStart(0);
    txtBox()->SetSelLength(TextLength(txtBox()->Text()));
  } catch (const Error&) {
  }
}

void TPropertySheet::UpDown_UpClick() {
  RaisingAs("TPropertySheet.UpDown_UpClick", [&] {
    if (const auto prop = SelectedProperty()) StepValue(EffectiveIncrement(*prop));
  });
}

void TPropertySheet::UpDown_DownClick() {
  RaisingAs("TPropertySheet.UpDown_DownClick", [&] {
    if (const auto prop = SelectedProperty()) StepValue(Variant(-EffectiveIncrement(*prop).ToDouble()));
  });
}

}  // namespace propsheet
