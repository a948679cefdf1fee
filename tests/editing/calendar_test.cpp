// The calendar pop-up: a day clicked or Enter stores the day, Escape stores
// nothing, and a calendar parked by a click outside reopens from the button.
#include <cmath>

#include "platform/values/date_serial.h"
#include "popup_fixture.h"

namespace propsheet::testing {
namespace {

class CalendarTest : public PopupTest {
 protected:
  double Day(int y, int m, int d) { return *DateFromYmd(y, m, d); }
  std::shared_ptr<TProperty> Due(const Variant& value) { return Add("Due", value, psDate); }
};

TEST_F(CalendarTest, OpensOnTheValueAndAClickedDayIsStoredWithoutItsTime) {
  auto due = Due(Variant::Date(Day(2024, 3, 15) + 0.75));
  Open(due);
  ASSERT_TRUE(calendar().Visible());
  EXPECT_TRUE(calendar().HasFocus());
  EXPECT_EQ(calendar().Value(), Day(2024, 3, 15));
  EXPECT_EQ(calendar().GetWindow().Parent(), nullptr);
  calendar().UserClickDate(Day(2024, 3, 20));
  EXPECT_EQ(due->Value().Type(), VarType::Date);
  EXPECT_EQ(due->Value().AsDate(), Day(2024, 3, 20));
  EXPECT_FALSE(calendar().Visible());
  EXPECT_FALSE(sheet->PopupOpen());
}

TEST_F(CalendarTest, EnterStoresTheSelectedDayAndEscapeNothing) {
  auto due = Due(Variant("2024-03-15"));
  Open(due);
  EXPECT_EQ(calendar().Value(), Day(2024, 3, 15));  // a text that reads as a date
  calendar().UserPressKey(kKeyRight);
  calendar().UserPressKey(kKeyReturn);
  EXPECT_EQ(due->Value().AsDate(), Day(2024, 3, 16));

  Open(due);
  calendar().UserPressKey(kKeyDown);
  calendar().UserPressKey(kKeyEscape);
  EXPECT_FALSE(calendar().Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  EXPECT_EQ(due->Value().AsDate(), Day(2024, 3, 16));
}

TEST_F(CalendarTest, AValueThatIsNoDateOpensOnToday) {
  auto due = Due(Variant("soon"));
  Open(due);
  EXPECT_EQ(calendar().Value(), std::floor(Now()));
}

TEST_F(CalendarTest, AClickOutsideParksItAndTheButtonReopensIt) {
  auto due = Due(Variant::Date(Day(2024, 3, 15)));
  Select(due);
  PressButton();
  ASSERT_TRUE(calendar().Visible());
  ClickOutside();
  EXPECT_TRUE(Parked(calendar()));
  EXPECT_TRUE(sheet->ReopenCalendar());
  // The button's mouse-up alone runs the browse action once: the parked
  // calendar is closed by the toggle.
  sheet->cmdBrowse()->UserMouseUp(kLeftButton, 0, 0, 0);
  EXPECT_FALSE(sheet->ReopenCalendar());
  EXPECT_FALSE(calendar().Visible());
  PressButton();
  EXPECT_TRUE(calendar().Visible());
  EXPECT_NE(calendar().Top(), -10000);
  EXPECT_EQ(due->Value().AsDate(), Day(2024, 3, 15));
}

}  // namespace
}  // namespace propsheet::testing
