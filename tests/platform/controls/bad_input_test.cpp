// The controls given bad input: every setter that refuses a value answers
// with its number and leaves the control as it was; geometry that no window
// can take (non-finite, beyond any pixel count) is refused the same way.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "bad_input_table.h"
#include "error_number.h"
#include "platform/base/errors.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/image_list.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "platform/system/picture.h"
#include "platform/system/window.h"

namespace propsheet {
namespace {

// NaN compares false with everything, so a check written as "below the least or above the
// greatest" lets it through, while infinity fails such a check. Neither can be converted to an
// integer pixel count in defined C++, so a setter has to look at the double before it computes
// pixels.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Joins the twips a control reports with the pixel size of its window, so a setter that changed
// only one of the two before it threw still shows as a difference. After Move(120, 120, 1200,
// 300), at 15 twips to the pixel, the string ends in "@80x20".
std::string Geometry(const Control& c) {
  return std::to_string(c.Left()) + "," + std::to_string(c.Top()) + "," + std::to_string(c.Width()) + "," +
         std::to_string(c.Height()) + "@" + std::to_string(c.GetWindow().WidthPx()) + "x" +
         std::to_string(c.GetWindow().HeightPx());
}

class ControlsBadInput : public ::testing::Test {
 protected:
  ControlsBadInput() {
    // The comma puts both calls under the one loop, so each list ends up with two entries: indexes
    // 0 and 1 exist, and 2 is the first past the end.
    for (const char* entry : {"Red", "Green"}) list.AddItem(entry), checks.AddItem(entry);
    text.Move(120, 120, 1200, 300);
    text.SetText("Width");
    // The range goes before the value because SetValue refuses a number above Max. With 10 here,
    // the 11 in the table is the first value out of range.
    spin.SetMax(10);
    spin.SetValue(5);
    // The table offers "OPEN" against this key and "FIRST" against the picture's key below, so a
    // clash has to be found without regard to case.
    toolbar.AddButton("open");
    images.Add(std::make_shared<Picture>(2, 2), "first");
  }
  // Everything the refused calls could have touched.
  std::string State() const {
    // The separators keep neighbouring numbers apart, so that 1 and 12 cannot read the same as 11
    // and 2. A new case whose setter touches some other property needs its getter added here, or a
    // half-done change would pass unnoticed.
    return Geometry(text) + "|" + Geometry(label) + "|" + text.Text() + "/" + std::to_string(text.MaxLength()) + "/" +
           std::to_string(text.BorderStyle()) + "/" + std::to_string(text.ScrollBars()) + "|" +
           std::to_string(spin.Value()) + "/" + std::to_string(spin.Increment()) + "|" + std::to_string(month.Value()) +
           "|" + std::to_string(label.BackStyle()) + "/" + std::to_string(label.Alignment()) + "|" +
           std::to_string(picture.BorderStyle()) + "|" + std::to_string(button.Style()) + "|" +
           std::to_string(list.ListCount()) + "/" + std::to_string(list.ListIndex()) + "|" +
           std::to_string(toolbar.ButtonCount()) + "|" + std::to_string(images.Count()) + "/" +
           std::to_string(images.ImageWidth());
  }

  // Members are built in this order and destroyed in reverse. The system and the form must stay
  // first, because each control is constructed on the form and has to be gone before it.
  WindowSystem system;
  Window form{system};
  TextBox text{"txtValue", form};
  Label label{"lblName", form};
  UpDown spin{"updSpin", form};
  MonthView month{"calDate", form};
  PictureBox picture{"picBox", form};
  CommandButton button{"cmdBrowse", form};
  ListBox list{"lstList", form};
  CheckListBox checks{"lstChecks", form};
  Toolbar toolbar{"tbrTools", form};
  ImageList images{2, 2};
};

// Building the table runs nothing; the lambdas refer to the fixture's own controls and act on them
// when the helper calls them. All cases share those controls, which works because a refused call
// leaves nothing behind for the next one.
TEST_F(ControlsBadInput, RefusedValuesChangeNothing) {
  // The number depends on how the value was passed. A bad property value, ListIndex included,
  // gives kErrInvalidPropertyValue; a bad index into List or Selected gives kErrInvalidArrayIndex;
  // a bad position for the list box's AddItem or RemoveItem gives kErrInvalidCall. Toolbar and
  // ImageList answer a bad position with kErrSubscriptOutOfRange and an unknown key with
  // kErrInvalidCall.
  const testing::BadCall cases[] = {
      // Geometry of any control.
      {"Left NaN", [&] { text.SetLeft(kNaN); }, kErrInvalidPropertyValue},
      {"Top infinite", [&] { text.SetTop(-kInfinity); }, kErrInvalidPropertyValue},
      {"Width beyond any pixel count", [&] { text.SetWidth(1e300); }, kErrInvalidPropertyValue},
      {"Height NaN", [&] { label.SetHeight(kNaN); }, kErrInvalidPropertyValue},
      {"Move with an infinite width", [&] { label.Move(0, 0, kInfinity, 100); }, kErrInvalidPropertyValue},
      // TextBox.
      {"TextBox.MaxLength -1", [&] { text.SetMaxLength(-1); }, kErrInvalidPropertyValue},
      {"TextBox.BorderStyle 2", [&] { text.SetBorderStyle(2); }, kErrInvalidPropertyValue},
      {"TextBox.ScrollBars 4", [&] { text.SetScrollBars(4); }, kErrInvalidPropertyValue},
      // UpDown.
      {"UpDown.Increment -1", [&] { spin.SetIncrement(-1); }, kErrInvalidPropertyValue},
      {"UpDown.Value above Max", [&] { spin.SetValue(11); }, kErrInvalidPropertyValue},
      {"UpDown.Value at the least Long", [&] { spin.SetValue(std::numeric_limits<int32_t>::min()); }, kErrInvalidPropertyValue},
      // MonthView.
      {"MonthView.Value NaN", [&] { month.SetValue(kNaN); }, kErrInvalidPropertyValue},
      {"MonthView.Value infinite", [&] { month.SetValue(kInfinity); }, kErrInvalidPropertyValue},
      {"MonthView.Value beyond the calendar", [&] { month.SetValue(1e300); }, kErrInvalidPropertyValue},
      {"MonthView.Day 0", [&] { month.SetDay(0); }, kErrInvalidPropertyValue},
      {"MonthView.Month 13", [&] { month.SetMonth(13); }, kErrInvalidPropertyValue},
      {"MonthView.Year 10000", [&] { month.SetYear(10000); }, kErrInvalidPropertyValue},
      {"MonthView.Year at the least int", [&] { month.SetYear(std::numeric_limits<int>::min()); }, kErrInvalidPropertyValue},
      // Label, PictureBox, CommandButton.
      {"Label.BackStyle 2", [&] { label.SetBackStyle(2); }, kErrInvalidPropertyValue},
      {"Label.Alignment 3", [&] { label.SetAlignment(3); }, kErrInvalidPropertyValue},
      {"PictureBox.BorderStyle -1", [&] { picture.SetBorderStyle(-1); }, kErrInvalidPropertyValue},
      {"CommandButton.Style 2", [&] { button.SetStyle(2); }, kErrInvalidPropertyValue},
      // ListBox and CheckListBox.
      {"ListBox.AddItem past the end", [&] { list.AddItem("Blue", 3); }, kErrInvalidCall},
      {"ListBox.AddItem before the start", [&] { list.AddItem("Blue", -2); }, kErrInvalidCall},
      {"ListBox.RemoveItem -1", [&] { list.RemoveItem(-1); }, kErrInvalidCall},
      {"ListBox.List past the end", [&] { (void)list.List(2); }, kErrInvalidArrayIndex},
      {"ListBox.SetList past the end", [&] { list.SetList(2, "Blue"); }, kErrInvalidArrayIndex},
      {"ListBox.ListIndex -2", [&] { list.SetListIndex(-2); }, kErrInvalidPropertyValue},
      {"CheckListBox.Selected past the end", [&] { checks.SetSelected(2, true); }, kErrInvalidArrayIndex},
      // Toolbar.
      {"Toolbar.AddButton of a key in use", [&] { toolbar.AddButton("OPEN"); }, kErrKeyInUse},
      {"Toolbar.Button 0", [&] { (void)toolbar.Button(0); }, kErrSubscriptOutOfRange},
      {"Toolbar.Pressed of no key", [&] { toolbar.SetPressed("save", true); }, kErrInvalidCall},
      // ImageList.
      {"ImageList.ImageSize negative", [&] { images.SetImageSize(-1, 2); }, kErrInvalidCall},
      {"ImageList.ImageSize while holding images", [&] { images.SetImageSize(4, 4); }, kErrInvalidCall},
      {"ImageList.Add of no picture", [&] { images.Add(nullptr); }, kErrObjectNotSet},
      {"ImageList.Add past the end", [&] { images.Add(std::make_shared<Picture>(2, 2), "", 3); }, kErrSubscriptOutOfRange},
      {"ImageList.Add of a key in use", [&] { images.Add(std::make_shared<Picture>(2, 2), "FIRST"); }, kErrKeyInUse},
      {"ImageList.Remove past the end", [&] { images.Remove(Variant(2)); }, kErrSubscriptOutOfRange},
      {"ImageList.Remove of no key", [&] { images.Remove(Variant("second")); }, kErrInvalidCall},
  };
  // State goes over as a callable, not as a finished string, so that it can be read afresh around
  // a call.
  testing::ExpectEachRefused(cases, [this] { return State(); });
}

TEST_F(ControlsBadInput, HandlersThatEmptyTheListWhileItSelects) {
  // A Click handler that clears the list it was raised for: the index it
  // leaves is the one that holds, and the list stays usable.
  list.Click.Connect([&] {
    // The condition keeps the handler from clearing a list that is already empty, should Click be
    // raised for it again.
    if (list.ListCount() > 0) list.Clear();
  });
  // Click is raised from inside this call. When the handler returns, entry 1 no longer exists, so
  // the setter must not read it or put the index back.
  list.SetListIndex(1);
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  // With no entries left, -1 is the only index that holds, and even 0 is past the end.
  EXPECT_EQ(ErrorNumberOf([&] { list.SetListIndex(0); }), kErrInvalidPropertyValue);
  list.AddItem("Blue");
  // The new entry lands at 0, which shows that nothing of the two cleared entries still counts.
  EXPECT_EQ(list.List(0), "Blue");
}

}  // namespace
}  // namespace propsheet
