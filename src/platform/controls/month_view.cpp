/*
 * Keeps one selected day as a whole day serial and changes it by parts, clicks or keys. The part
 * setters split the current value, replace one part and pass through SetParts to SetValue, which
 * checks the date, drops the time and notifies only on a real change. Key moves that would leave
 * the valid range are ignored instead of raising an error.
 */
#include "platform/controls/month_view.h"

#include <cmath>

#include "platform/system/container.h"
#include "platform/values/date_serial.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

namespace {

Error InvalidValue(const char* what) {
  return Error(kErrInvalidPropertyValue, "Invalid property value", std::string("MonthView.") + what);
}

int DaysInMonth(int year, int month) {
  // Tries the longest month first: for February 2023 the days 31, 30 and 29 give no date, which
  // leaves 28.
  for (int day = 31; day > 28; --day) {
    if (DateFromYmd(year, month, day)) return day;
  }
  return 28;
}

}  // namespace

MonthView::MonthView(std::string name, Window& parent) : Control(std::move(name), parent), value_(std::floor(Now())) {
  // Done here because a virtual call from the base constructor would not reach this class's
  // AdjustSize.
  ReapplySize();
}

void MonthView::AdjustSize(double& width, double& height) {
  width = kFixedWidth;
  height = kFixedHeight;
}

void MonthView::SetValue(double date) {
  if (!std::isfinite(date) || !IsValidDate(date)) throw InvalidValue("Value");
  // A day serial before day 0 counts its time forward, so the day is its whole part toward zero.
  double day = std::trunc(date);
  if (day == value_) return;
  value_ = day;
  NotifyChanged(ControlChange::Value);
}

int MonthView::Day() const { return SplitDate(value_).day; }
int MonthView::Month() const { return SplitDate(value_).month; }
int MonthView::Year() const { return SplitDate(value_).year; }

void MonthView::SetParts(int year, int month, int day) {
  // Cuts the day to the target month: January 31 moved to February 2023 becomes February 28.
  day = std::min(day, DaysInMonth(year, month));
  std::optional<double> date = DateFromYmd(year, month, day);
  if (!date) throw InvalidValue("Value");
  SetValue(*date);
}

void MonthView::SetDay(int day) {
  DateParts parts = SplitDate(value_);
  // Checked before SetParts, which would otherwise silently cut a day that is too large.
  if (day < 1 || day > DaysInMonth(parts.year, parts.month)) throw InvalidValue("Day");
  SetParts(parts.year, parts.month, day);
}

void MonthView::SetMonth(int month) {
  if (month < 1 || month > 12) throw InvalidValue("Month");
  DateParts parts = SplitDate(value_);
  SetParts(parts.year, month, parts.day);
}

void MonthView::SetYear(int year) {
  if (year < 100 || year > 9999) throw InvalidValue("Year");
  DateParts parts = SplitDate(value_);
  SetParts(year, parts.month, parts.day);
}

void MonthView::UserClickDate(double date) {
  if (!AcceptsInput()) return;
  UserMouseDown(kLeftButton, 0, 0, 0);
  SetValue(date);
  // Raised even when the clicked day was already selected; it passes value_, which has no time of
  // day.
  DateClick(value_);
  UserMouseUp(kLeftButton, 0, 0, 0);
}

void MonthView::HandleKeyDown(KeyCode& key, int16_t /*shift*/) {
  double days = 0;
  switch (key) {
    case kKeyLeft: days = -1; break;
    case kKeyRight: days = 1; break;
    case kKeyUp: days = -7; break;
    case kKeyDown: days = 7; break;
    case kKeyPageUp:
    case kKeyPageDown: {
      DateParts parts = SplitDate(value_);
      // Counts months from year 0 so that the year carries by itself: January 2024 is 24288, Page
      // Up gives 24287, and that splits into year 2023 and month 12.
      int months = parts.year * 12 + parts.month - 1 + (key == kKeyPageUp ? -1 : 1);
      if (months / 12 >= 100 && months / 12 <= 9999) SetParts(months / 12, months % 12 + 1, parts.day);
      return;
    }
    default: return;
  }
  double target = LinearToDate(DateToLinear(value_) + days);
  if (IsValidDate(target)) SetValue(target);
}

}  // namespace propsheet
