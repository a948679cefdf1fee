// The calendar pop-up of psDate properties: a day clicked or Enter stores
// the day, Escape closes it, and a focus loss parks it to be reopened.
#include <cmath>
#include <optional>

#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/values/date_serial.h"
#include "platform/values/locale.h"
#include "platform/values/value_text.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// The day a value names, if it is a date or a text that reads as one.
std::optional<double> DayOf(const Variant& value) {
  if (value.Type() == VarType::Date) return value.AsDate();
  if (value.IsString()) return ParseDateText(value.AsString(), Locale::Current());
  return std::nullopt;
}

}  // namespace

void TPropertySheet::EditDate() {
  RaisingAs("TPropertySheet.EditDate", [&] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const double today = std::floor(Now());
    monthView()->Move(metrics_.DropLeft, -10000, monthView()->Width(), monthView()->Height());
    const int32_t top = PlaceDropDown(static_cast<int32_t>(monthView()->Height()));
    try {
      monthView()->SetValue(DayOf(prop->ValueRef()).value_or(today));
    } catch (const Error&) {
      monthView()->SetValue(today);  // a date the calendar cannot show
    }
    monthView()->ZOrder(0);
    OpenPopup(*monthView(), top);
    monthView()->SetFocus();
  });
}

void TPropertySheet::monthView_DateClick(double day) {
  if (PopupServes(*monthView())) UpdateProperty(Variant::Date(std::floor(day)), true);
}

void TPropertySheet::monthView_KeyDown(int16_t& keyCode) {
  if (keyCode == kKeyReturn) {
    keyCode = 0;
    if (PopupServes(*monthView())) UpdateProperty(Variant::Date(std::floor(monthView()->Value())), true);
  } else if (keyCode == kKeyEscape) {
    keyCode = 0;
    EscapePopup(*monthView());
  }
}

void TPropertySheet::monthView_LostFocus() {
  PopupLostFocus(*monthView());
  reopenCalendar_ = true;
}

}  // namespace propsheet
