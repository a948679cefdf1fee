#pragma once
// A calendar showing one month with one selected day. It keeps its own size
// (2670 x 2310 twips); only its position can be set. Dates are day serials
// (days since 1899-12-30) without a time of day.
#include <string>

#include "platform/controls/control.h"

namespace propsheet {

class MonthView : public Control {
 public:
  static constexpr double kFixedWidth = 2670;
  static constexpr double kFixedHeight = 2310;

  MonthView(std::string name, Window& parent);

  std::string Kind() const override { return "MonthView"; }

  // The selected day; the month shown is its month. A date outside the
  // representable range raises 380; a time of day is dropped.
  double Value() const { return value_; }
  void SetValue(double date);

  // Parts of the selected day. A day beyond the end of the new month is cut
  // to its last day (so that setting day, month and year one by one always
  // lands on an existing day); values outside a part's range raise 380.
  int Day() const;
  void SetDay(int day);
  int Month() const;
  void SetMonth(int month);
  int Year() const;
  void SetYear(int year);

  // Raised when the user clicks a day, with that day.
  Event<double> DateClick;

  // A click on a day: focus, MouseDown, the day is selected, DateClick, MouseUp.
  void UserClickDate(double date);

 protected:
  // Arrows move the selection by a day (left, right) or a week (up, down),
  // Page Up and Page Down by a month.
  void HandleKeyDown(KeyCode& key, int16_t shift) override;
  void AdjustSize(double& width, double& height) override;

 private:
  void SetParts(int year, int month, int day);

  double value_;
};

}  // namespace propsheet
