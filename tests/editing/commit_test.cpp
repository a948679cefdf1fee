// The commit of a value: conversion, validation, host approval and what the
// host sees, driven by typing into the editor and pressing keys.
#include <gtest/gtest.h>

#include "error_number.h"
#include "editing_fixture.h"
#include "platform/system/font.h"

namespace propsheet::testing {
namespace {

using CommitTest = EditingTest;

// Both the type and the text are compared, since 12 as an Integer and 12 as a Long read the same
// as text. A number is taken from the front of what was typed, so "12x" gives 12 and "abc" gives
// 0, while the comma in "1,234" is read as grouping. The psDecimal case ends as formatted text,
// "1,234.50", and not as a number.
TEST_F(CommitTest, TypedTextIsConvertedToTheType) {
  struct Case {
    psPropertyType type;
    const char* typed;
    Variant stored;
  } cases[] = {
      {psInteger, "12x", Variant(int16_t{12})},
      {psInteger, "abc", Variant(int16_t{0})},
      {psLong, "1,234", Variant(int32_t{1234})},
      {psDouble, "2.5", Variant(2.5)},
      {psString, "hello", Variant("hello")},
      {psDecimal, "1234.5", Variant("1,234.50")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The typed text is part of the caption because two cases share psInteger and would otherwise
    // share a name in one category. The starting value 1 equals none of the expected results, so a
    // commit that did nothing fails in each case.
    auto prop = Add(std::string("P") + std::to_string(static_cast<int>(c.type)) + c.typed, Variant(int16_t{1}), c.type);
    Enter(prop, c.typed);
    EXPECT_EQ(prop->Value().Type(), c.stored.Type());
    EXPECT_EQ(prop->Value().ToString(), c.stored.ToString());
  }
}

TEST_F(CommitTest, AFormattedNumberReadsBackAsTheNumberItShows) {
  // Currency counts in ten-thousandths, so 12345000 is 1234.5.
  auto price = Add("Price", Variant(Currency{12345000}), psCurrency);  // "$ #,##0.00" by default
  Select(price);
  ASSERT_EQ(box().Text(), "$ 1,234.50");
  box().UserType("$ 1,234.50");  // retyped as shown
  box().UserPressKey(kKeyReturn);
  EXPECT_EQ(price->Value().ToDouble(), 1234.5);

  auto rate = Add("Rate", Variant(0.25), psDouble);
  rate->SetFormat("0%");
  // The percent sign divides by 100 on the way back in: "30%" is stored as 0.3, not 30.
  Enter(rate, "30%");
  EXPECT_DOUBLE_EQ(rate->Value().ToDouble(), 0.3);

  auto loss = Add("Loss", Variant(0.0), psDouble);
  // The section after the semicolon formats negative numbers and shows no minus sign. The
  // parentheses alone carry the sign, so reading "(2.50 kg)" has to match that section to give
  // -2.5.
  loss->SetFormat("0.00 \"kg\";(0.00 \"kg\")");
  Enter(loss, "(2.50 kg)");
  EXPECT_DOUBLE_EQ(loss->Value().ToDouble(), -2.5);
}

TEST_F(CommitTest, TheLocalesDecimalIsAccepted) {
  // In German notation the dot groups and the comma is the decimal sign, so "1.234,5" is 1234.5.
  Locale::SetCurrent(Locale::FromName("de-DE"));
  auto weight = Add("Weight", Variant(1.0), psDouble);
  Enter(weight, "1.234,5");
  EXPECT_DOUBLE_EQ(weight->Value().ToDouble(), 1234.5);
  // The locale is set through a static call and outlives the sheet, so it is put back by hand. The
  // check above is an EXPECT, which lets a failed comparison still get here.
  Locale::SetCurrent(Locale::FromName("en-US"));
}

TEST_F(CommitTest, AValueOutOfTheTypesRangeIsRefusedAndKept) {
  auto count = Add("Count", Variant(int16_t{7}), psInteger);
  // An Integer ends at 32767, so 40000 is refused rather than wrapped or clamped. Text without a
  // number becomes 0 instead, as "abc" shows above.
  Enter(count, "40000");
  ASSERT_EQ(editHost.errors.size(), 1u);
  EXPECT_EQ(editHost.errors[0], "Can't update. Count property has invalid data for its type");
  EXPECT_EQ(count->Value().ToLong(), 7);
  EXPECT_EQ(box().Text(), "7") << "the editor shows the stored value again";
  EXPECT_TRUE(box().Visible());

  auto when = Add("When", Variant::Date(45000), psDate);
  Enter(when, "no date");
  // The list of errors is not cleared in between, so this count includes the refusal of 40000.
  EXPECT_EQ(editHost.errors.size(), 2u);
  EXPECT_EQ(when->Value().ToDate(), 45000);
}

TEST_F(CommitTest, EmptyValuesAreRefusedWhenNotAllowed) {
  sheet->SetAllowEmptyValues(false);
  auto name = Add("Name", Variant("Ann"), psString);
  auto other = Add("Other", Variant("x"), psString);
  Select(name);
  box().UserPressKey(kKeyDelete);  // the whole text is selected
  ASSERT_EQ(box().Text(), "");
  // Delete only empties the editor; leaving the row is what tries to commit the empty text.
  grid().UserClick(other->Row(), ValueColumn);
  ASSERT_FALSE(editHost.errors.empty());
  EXPECT_EQ(editHost.errors[0], "Value for 'Name' cannot be empty");
  EXPECT_EQ(name->Value().ToString(), "Ann");

  auto picture = Add("Picture", Variant::NullObject(), psPicture);
  picture->SetValue(Variant(std::make_shared<Font>()));
  Select(picture);
  editHost.errors.clear();
  // For an object, Delete is itself the commit: the refusal arrives without Enter or a change of
  // row, and the object stays.
  box().UserPressKey(kKeyDelete);
  ASSERT_EQ(editHost.errors.size(), 1u) << "no object is an empty value";
  EXPECT_NE(picture->Value().AsObject(), nullptr);
}

TEST_F(CommitTest, TheHostMayReplaceOrCancelTheValue) {
  auto size = Add("Size", Variant(int32_t{1}), psLong);
  // The value is passed by reference, so what the host writes into it is what gets stored. It goes
  // through the same conversion as typed text: the string "42" ends as a Long.
  editHost.onPropertyChanged = [](const PropertyRef&, Variant& value, bool&) { value = Variant("42"); };
  Enter(size, "5");
  EXPECT_EQ(size->Value().Type(), VarType::Long) << "the replacement is converted";
  EXPECT_EQ(size->Value().ToLong(), 42);

  editHost.onPropertyChanged = [](const PropertyRef&, Variant&, bool& cancel) { cancel = true; };
  Select(size);
  box().UserType("9");
  // Cleared after typing so that the log holds just what Enter causes. A cancel raises neither
  // EditError nor a new EnterEditMode.
  log().clear();
  box().UserPressKey(kKeyReturn);
  EXPECT_EQ(log(), std::vector<std::string>{"PropertyChanged:Size=9"}) << "the refusal is asked once";
  EXPECT_EQ(size->Value().ToLong(), 42);
  EXPECT_TRUE(grid().HasFocus()) << "a cancelled commit gives the grid the focus";
  EXPECT_EQ(box().Text(), "9") << "and keeps the rejected text";
  EXPECT_TRUE(sheet->EditDirty());
}

TEST_F(CommitTest, WhatTheHostSeesForAcceptedAndRefusedCommits) {
  auto count = Add("Count", Variant(int16_t{1}), psInteger);
  Select(count);
  box().UserType("5");
  log().clear();
  container->Windows().SetFocus(nullptr);  // the focus leaves: the text is committed
  // The stored value's repaint and the editor's refill both close the
  // editors; the control's own focus loss hides them at the end.
  EXPECT_EQ(log(), (std::vector<std::string>{"PropertyChanged:Count=5", "HideControls", "HideControls",
                                             "EnterEditMode:Count", "HideControls"}));

  Select(count);
  // The host is asked with the text as typed, before it is found not to fit an Integer.
  // PropertyChanged therefore comes ahead of EditError even for a value that is then refused.
  box().UserType("99999");
  log().clear();
  container->Windows().SetFocus(nullptr);
  EXPECT_EQ(log(), (std::vector<std::string>{"PropertyChanged:Count=99999", "EditError", "HideControls",
                                             "EnterEditMode:Count", "HideControls"}));

  // The check for an empty value runs earlier still: the host gets EditError without having been
  // asked through PropertyChanged.
  sheet->SetAllowEmptyValues(false);
  Select(count);
  box().UserPressKey(kKeyDelete);
  log().clear();
  container->Windows().SetFocus(nullptr);
  EXPECT_EQ(log(), (std::vector<std::string>{"EditError", "HideControls"})) << "the control's focus loss hides";
}

TEST_F(CommitTest, HostCallsCommitOnlyWhenForcedOrDuringAnEdit) {
  auto count = Add("Count", Variant(int16_t{1}), psInteger);
  Select(count);
  // An open editor is not enough. Nothing has been typed, so without the force argument the call
  // is ignored.
  sheet->UpdateProperty(Variant(int16_t{3}));
  EXPECT_EQ(count->Value().ToLong(), 1);
  sheet->UpdateProperty(Variant(int16_t{3}), true);
  EXPECT_EQ(count->Value().ToLong(), 3);
  EXPECT_EQ(box().Text(), "3");

  // A category row holds no property to update, so even a forced call raises an error.
  grid().UserClick(general->Row(), NameColumn);
  // The lambda hands the caught error out so that number and source can both be checked. Without a
  // throw it returns number 0, which fails the first check.
  const Error error = [&] {
    try {
      sheet->UpdateProperty(Variant(int16_t{4}), true);
    } catch (const Error& e) {
      return e;
    }
    return Error(0, "");
  }();
  EXPECT_EQ(error.Number(), kErrTypeMismatch);
  EXPECT_EQ(error.Source(), "TPropertySheet.UpdateProperty");
}

TEST_F(CommitTest, AHostMessageThatTakesTheFocusStartsNoSecondCommit) {
  auto count = Add("Count", Variant(int16_t{1}), psInteger);
  int changes = 0;
  // Losing the focus normally commits the typed text, so a handler that takes the focus away could
  // start the commit again from inside itself. 70000 does not fit an Integer, which makes one
  // commit pass through both handlers.
  editHost.onPropertyChanged = [&](const PropertyRef&, Variant&, bool&) {
    ++changes;
    container->Windows().SetFocus(nullptr);  // a modal message box takes the focus
  };
  editHost.onEditError = [&](std::string&) { container->Windows().SetFocus(nullptr); };
  Enter(count, "70000");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(editHost.errors.size(), 1u);
}

TEST_F(CommitTest, AHostThatRemovesThePropertyWhileDecidingGetsNothingStored) {
  auto a = Add("A", Variant(int16_t{1}), psInteger);
  Add("B", Variant(int16_t{2}), psInteger);
  // The property leaves its category in the middle of its own commit. The test's shared pointer
  // keeps the object alive, so its unchanged value can still be read afterwards.
  editHost.onPropertyChanged = [&](const PropertyRef& prop, Variant&, bool&) { general->Properties()->Remove(Variant(prop->Caption())); };
  Enter(a, "5");
  EXPECT_EQ(a->Value().ToLong(), 1);
  EXPECT_FALSE(box().Visible()) << "no editor over the row that now shows B";

  auto c = Add("C", Variant(int16_t{3}), psInteger);
  editHost.onPropertyChanged = nullptr;
  // The harsher case: the whole sheet is emptied while the refusal is being reported, so the
  // commit must not go back to the row or refill an editor.
  editHost.onEditError = [&](std::string&) { sheet->Clear(); };
  Enter(c, "99999");
  EXPECT_FALSE(box().Visible());
  EXPECT_EQ(c->Value().ToLong(), 3);
}

TEST_F(CommitTest, TypedAndSteppedValuesAreKeptInTheRange) {
  auto level = Add("Level", Variant(int32_t{9}), psLong);
  level->SetRange(Variant(int32_t{0}), Variant(int32_t{100}));
  // A value outside a set range is moved to the nearer bound without an error, 150 to 100 and -3
  // to 0, unlike one that does not fit its type.
  Enter(level, "150");
  EXPECT_EQ(level->Value().ToLong(), 100);
  Enter(level, "-3");
  EXPECT_EQ(level->Value().ToLong(), 0);

  auto amount = Add("Amount", Variant(1.0), psDecimal);
  amount->SetRange(Variant(int16_t{0}), Variant(int16_t{500}));
  Enter(amount, "1234.5");
  EXPECT_EQ(amount->Value().ToString(), "500.00") << "clamped as a number, then formatted";

  auto day = Add("Day", Variant::Date(45000), psDate);
  day->SetRange(Variant::Date(1), Variant::Date(2));
  Enter(day, "1/1/2030");
  EXPECT_EQ(day->Value().ToString(), "1/1/2030") << "no spin buttons, no range check";
}

}  // namespace
}  // namespace propsheet::testing
