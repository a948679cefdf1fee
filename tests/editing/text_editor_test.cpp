// The text editor's contents and limits, and the spin buttons' stepping.
#include <gtest/gtest.h>

#include "editing_fixture.h"
#include "error_number.h"
#include "platform/system/font.h"
#include "platform/values/date_serial.h"

namespace propsheet::testing {
namespace {

using TextEditorTest = EditingTest;

// For a string, a numeric maximum is the length limit, a missing one gives 0, which is no limit,
// and one that is not a number falls back to 255. For other types the maximum bounds the value, so
// a Long with maximum 5 must not be cut to five characters.
TEST_F(TextEditorTest, MaximumLengthComesFromAStringsMaxValueOnly) {
  struct Case {
    psPropertyType type;
    Variant maxValue;
    int32_t maxLength;
  } cases[] = {
      {psString, Variant(int16_t{8}), 8},
      {psString, Variant(), 0},
      {psString, Variant("lots"), 255},
      {psLong, Variant(int16_t{5}), 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    auto prop = Add("P" + std::to_string(n++), Variant(int16_t{1}), c.type);
    prop->SetRange(Variant(), c.maxValue);
    Select(prop);
    // The count was raised when the property was added, so the number shown on a failure is one
    // more than the index of the case.
    EXPECT_EQ(box().MaxLength(), c.maxLength) << n;
  }
  auto prop = Add("Short", Variant(""), psString);
  prop->SetRange(Variant(), Variant(int16_t{3}));
  Select(prop);
  box().UserType("abcdef");
  EXPECT_EQ(box().Text(), "abc");
}

TEST_F(TextEditorTest, TheEditorTakesTheSheetFontsNameAndSizeOnly) {
  // The sheet's font is bold on purpose: an editor that shared the font instead of copying name
  // and size would turn bold as well.
  sheet->SetFont(std::make_shared<Font>("Arial", 12, true));
  auto name = Add("Name", Variant("x"), psString);
  Select(name);
  EXPECT_EQ(box().GetFont()->Name(), "Arial");
  EXPECT_EQ(box().GetFont()->Size(), 12);
  EXPECT_FALSE(box().GetFont()->Bold());
}

TEST_F(TextEditorTest, APasswordShowsMaskedHoldsTheValueAndIsForgottenOnClose) {
  auto secret = Add("Secret", Variant("swordfish"), psString);
  secret->SetFormat("Password");
  Select(secret);
  EXPECT_EQ(box().PasswordChar(), "*");
  EXPECT_EQ(box().Text(), "swordfish");
  EXPECT_EQ(box().DisplayText(), "*********");
  // Moving to a category row closes the editor. Both the text box and the remembered start value
  // must then be empty, or the password would stay readable in a hidden control.
  grid().UserClick(general->Row(), NameColumn);
  EXPECT_EQ(box().Text(), "");
  EXPECT_TRUE(sheet->EditStartValue().IsEmpty());
}

TEST_F(TextEditorTest, SpinButtonsShowForARangeOrAnIncrement) {
  auto plain = Add("Plain", Variant(int32_t{1}), psLong);
  Select(plain);
  EXPECT_FALSE(spin().Visible());
  auto ranged = Add("Ranged", Variant(int32_t{1}), psLong);
  ranged->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
  Select(ranged);
  EXPECT_TRUE(spin().Visible());
  EXPECT_EQ(spin().Min(), 0);
  EXPECT_EQ(spin().Max(), 10);
  spin().UserClickUp();
  EXPECT_EQ(ranged->Value().ToLong(), 2) << "an increment of 0 steps by 1";
  // The box may overlap the buttons by one pixel at most, which allows for rounding between twips
  // and pixels.
  EXPECT_LE(box().Left() + box().Width(), spin().Left() + container->TwipsPerPixelX()) << "beside, not under";
}

// A step that would leave the range stops at its limit instead of being refused: 9 + 5 gives 10,
// not 14, and 2 - 5 gives 0, not -3. From 0 a full step fits again and gives 5.
TEST_F(TextEditorTest, SteppingIsClampedToTheRange) {
  auto level = Add("Level", Variant(int32_t{9}), psLong);
  level->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
  level->SetUpDownIncrement(Variant(int16_t{5}));
  Select(level);
  spin().UserClickUp();
  EXPECT_EQ(level->Value().ToLong(), 10);
  level->SetValue(Variant(int32_t{2}));
  // The value was set from code, so the row is selected again to start the next step from 2.
  Select(level);
  // For this number Alt+Down and Alt+Up step like the spin buttons; for a property with a
  // drop-down list Alt+Down opens the list instead.
  box().UserPressKey(kKeyDown, kAltMask);
  EXPECT_EQ(level->Value().ToLong(), 0);
  box().UserPressKey(kKeyUp, kAltMask);
  EXPECT_EQ(level->Value().ToLong(), 5);
  EXPECT_EQ(box().SelLength(), 1) << "the stepped value is selected";
}

TEST_F(TextEditorTest, TimeStepsByTheUnitUnderTheCaret) {
  auto alarm = Add("Alarm", Variant::Date(TimeFromHms(10, 59, 30)), psTime);
  struct Case {
    int32_t caret;
    const char* after;
    int32_t selected;
  } cases[] = {{4, "11:00:30", 3}, {1, "12:00:30", 0}, {7, "12:00:31", 6}};
  for (const Case& c : cases) {
    Select(alarm);
    // Must follow Select, which opens the editor, since the caret decides which unit is stepped.
    box().SetSelStart(c.caret);
    spin().UserClickUp();
    EXPECT_EQ(box().Text(), c.after);
    EXPECT_EQ(box().SelStart(), c.selected);
    EXPECT_EQ(box().SelLength(), 2);
  }
}

TEST_F(TextEditorTest, AValueThatCannotBeSteppedIsRefusedAndKept) {
  auto odd = Add("Odd", Variant(int16_t{1}), psNone);
  // The range is there to bring up the spin buttons; the text set next is what cannot be stepped.
  odd->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
  odd->SetValue(Variant("not a number"));
  auto late = Add("Late", Variant::Date(TimeFromHms(23, 59, 59)), psTime);
  late->SetValue(Variant::Date(2958465.99998));  // the calendar's last second
  for (const auto& prop : {odd, late}) {
    SCOPED_TRACE(prop->Caption());
    Select(prop);
    const Variant before = prop->Value();
    // Emptied for each property, so the count below belongs to this one click. The failure has to
    // arrive as an event for the host, not as an error thrown out of the click.
    editHost.errors.clear();
    box().SetSelStart(7);
    EXPECT_EQ(ErrorNumberOf([&] { spin().UserClickUp(); }), 0) << "nothing escapes the click";
    ASSERT_EQ(editHost.errors.size(), 1u);
    EXPECT_EQ(editHost.errors[0], "Can't update. " + prop->Caption() + " property has invalid data for its type");
    EXPECT_EQ(prop->Value().ToString(), before.ToString());
  }
}

}  // namespace
}  // namespace propsheet::testing
