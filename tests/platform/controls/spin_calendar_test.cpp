/*
 * Checks the two controls that step a value: the up-down pair over a range of whole numbers and
 * the calendar over dates. Both treat input by its source. A value that code sets out of range is
 * refused with an error, while a user's step is held at the limit, and a change to the range,
 * month or year adjusts the present value to fit. The calendar tests also follow the events, since
 * the selected date must be in place before DateClick, and a KeyDown handler can cancel a move.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/container.h"
#include "platform/values/date_serial.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "error_number.h"

namespace propsheet {
namespace {

// The result is dereferenced without a check, so pass only days that exist. Dates are numbers that
// count days, with the time as the fraction.
double Ymd(int y, int m, int d) { return *DateFromYmd(y, m, d); }

TEST(UpDownTest, ClicksStepWithinTheRangeAndAreReportedAlsoAtTheEnds) {
  WindowSystem system;
  Window form(system);
  UpDown spin("UpDown", form);
  spin.SetMin(0);
  spin.SetMax(10);
  spin.SetIncrement(5);
  spin.SetValue(9);
  int ups = 0;
  int downs = 0;
  spin.UpClick.Connect([&] { ++ups; });
  spin.DownClick.Connect([&] { ++downs; });

  // The first press would reach 9 + 5 = 14 and is held at 10; the second changes nothing but still
  // raises UpClick, so a handler cannot take the event as proof of a change.
  spin.UserClickUp();
  spin.UserClickUp();  // already at Max
  EXPECT_EQ(spin.Value(), 10);
  EXPECT_EQ(ups, 2);
  spin.SetValue(2);
  spin.UserClickDown();
  spin.UserClickDown();
  // 2 - 5 would be -3, so the value stops at Min.
  EXPECT_EQ(spin.Value(), 0);
  EXPECT_EQ(downs, 2);

  EXPECT_EQ(ErrorNumberOf([&] { spin.SetValue(11); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { spin.SetIncrement(-1); }), kErrInvalidPropertyValue);
  spin.SetValue(10);
  // Narrowing the range adjusts the value where SetValue would have refused it: 10 becomes 3.
  spin.SetMax(3);  // a narrowed range pulls the value in
  EXPECT_EQ(spin.Value(), 3);
}

// Pressing the arrows must not pull the focus away, or the editor would raise LostFocus at each
// step.
TEST(UpDownTest, ClicksLeaveTheFocusWithTheTextEditor) {
  WindowSystem system;
  Window form(system);
  TextBox text("txtBox", form);
  UpDown spin("UpDown", form);
  int lost = 0;
  text.LostFocus.Connect([&] { ++lost; });
  text.SetFocus();
  spin.UserClickUp();
  EXPECT_TRUE(text.HasFocus());
  EXPECT_EQ(lost, 0);
}

class MonthViewTest : public ::testing::Test {
 protected:
  MonthViewTest() : form(system), calendar("monthView", form) {}
  WindowSystem system;
  Window form;
  MonthView calendar;
};

// Move takes over the position, even a negative one, but not the size. The fixed width of 2670
// twips is 178 pixels at 15 twips each.
TEST_F(MonthViewTest, KeepsItsOwnSizeWhateverItIsGiven) {
  calendar.Move(100, -10000, 500, 500);
  EXPECT_DOUBLE_EQ(calendar.Width(), 2670);
  EXPECT_DOUBLE_EQ(calendar.Height(), 2310);
  EXPECT_DOUBLE_EQ(calendar.Top(), -10000);
  EXPECT_EQ(calendar.GetWindow().WidthPx(), 178);
}

TEST_F(MonthViewTest, ClickingADaySelectsItWithoutTimeThenRaisesDateClick) {
  std::vector<std::string> log;
  Window other(system, &form);
  other.LostFocus.Connect([&] { log.push_back("LostFocus"); });
  calendar.DateClick.Connect([&](double date) {
    // The time of 0.75 days, 18:00, has been dropped by now, and Value already holds the clicked
    // day, so a handler may read either of them.
    EXPECT_EQ(date, Ymd(2024, 2, 29));
    EXPECT_EQ(calendar.Value(), date);
    log.push_back("DateClick");
  });
  calendar.MouseUp.Connect([&](MouseButton, ShiftState, float, float) { log.push_back("MouseUp"); });
  system.SetFocus(&other);
  calendar.UserClickDate(Ymd(2024, 2, 29) + 0.75);
  EXPECT_EQ(log, (std::vector<std::string>{"LostFocus", "DateClick", "MouseUp"}));
}

TEST_F(MonthViewTest, SettingDayMonthAndYearOneByOneAlwaysLandsOnADay) {
  calendar.SetValue(Ymd(2024, 1, 31));
  // A day the new month lacks is pulled back to its last one: 31 becomes 29 in the leap year 2024,
  // then 28 in 2023. The original day is not remembered, so the order of the setters affects the
  // result.
  calendar.SetMonth(2);  // no 31 February
  EXPECT_EQ(calendar.Value(), Ymd(2024, 2, 29));
  calendar.SetYear(2023);
  EXPECT_EQ(calendar.Value(), Ymd(2023, 2, 28));
  calendar.SetDay(3);
  EXPECT_EQ(calendar.Value(), Ymd(2023, 2, 3));
  // SetDay does not adjust as SetMonth and SetYear do: February 2023 has 28 days, so 29 is
  // refused.
  EXPECT_EQ(ErrorNumberOf([&] { calendar.SetDay(29); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { calendar.SetMonth(13); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { calendar.SetValue(kMaxDate + 1); }), kErrInvalidPropertyValue);
  EXPECT_EQ(calendar.Value(), Ymd(2023, 2, 3));
}

TEST_F(MonthViewTest, ArrowAndPageKeysMoveTheSelectionAfterKeyDown) {
  struct Case {
    KeyCode key;
    double expected;
  };
  // Left and Right move one day, Up and Down a week, and the page keys a month with the day kept.
  // Starting on 29 February makes Right and Down cross into March: 29 + 7 lands on 7 March.
  for (Case c : {Case{kKeyRight, Ymd(2024, 3, 1)}, Case{kKeyLeft, Ymd(2024, 2, 28)}, Case{kKeyDown, Ymd(2024, 3, 7)},
                 Case{kKeyUp, Ymd(2024, 2, 22)}, Case{kKeyPageDown, Ymd(2024, 3, 29)},
                 Case{kKeyPageUp, Ymd(2024, 1, 29)}}) {
    SCOPED_TRACE(c.key);
    calendar.SetValue(Ymd(2024, 2, 29));
    calendar.UserKeyDown(c.key);
    EXPECT_EQ(calendar.Value(), c.expected);
  }
  // A handler that sets the key to 0 stops the move, so the date must be changed only after
  // KeyDown has run.
  calendar.KeyDown.Connect([](KeyCode& key, ShiftState) { key = 0; });
  calendar.SetValue(Ymd(2024, 2, 29));
  calendar.UserKeyDown(kKeyRight);
  EXPECT_EQ(calendar.Value(), Ymd(2024, 2, 29));
}

}  // namespace
}  // namespace propsheet
