// Change messages from the model: which cells each rewrites, the dispatch by
// name, argument checks and the errors the handlers report.
#include <functional>
#include <utility>
#include <vector>

#include "platform/base/errors.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/text_box.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

// Checks how the sheet answers when a model object changes. Setters on properties and list entries
// lead to a message, which the sheet dispatches by name to a handler that rewrites cells of the
// property's row. Most tests go through the setters and read the grid afterwards; a few call
// Notify directly with an argument array of property, row and value, to reach names and arguments
// the setters would not send. Each test starts with one category holding the property "Width" with
// the value 10.
class NotifyTest : public OneCategorySheetTest {
 protected:
  NotifyTest() : OneCategorySheetTest("C") {}
  void SetUp() override {
    OneCategorySheetTest::SetUp();
    prop = category->Properties()->Add("Width", Variant(int32_t{10}));
  }
  ObjectRef GetRowObjectAt(int32_t row) { return sheet->GetRowObject(row); }
  std::shared_ptr<TProperty> prop;
};

TEST_F(NotifyTest, CaptionChangeRewritesOnlyTheNameCell) {
  const int32_t row = prop->Row();
  const std::string key = Cell(row, SortKeyColumn);
  prop->SetCaption("Breadth");
  EXPECT_EQ(Cell(row, NameColumn), "Breadth");
  EXPECT_EQ(Cell(row, ValueColumn), "10");
  EXPECT_EQ(Cell(row, SortKeyColumn), key);
  // Lookup goes by the name given to Add. A new caption changes neither that name nor the sort
  // key, so the row also keeps its place.
  EXPECT_EQ(sheet->Properties(Variant("Breadth")), nullptr);
  EXPECT_EQ(sheet->Properties(Variant("Width")), prop);
}

TEST_F(NotifyTest, ValueAndFormatRewriteTheValueCell) {
  prop->SetValue(Variant(int32_t{12}));
  EXPECT_EQ(Cell(prop->Row(), ValueColumn), "12");
  // The handler formats the stored value anew: 12 becomes "12.00" without another SetValue.
  prop->SetFormat("0.00");
  EXPECT_EQ(Cell(prop->Row(), ValueColumn), "12.00");
  EXPECT_EQ(Cell(prop->Row(), NameColumn), "Width");
}

TEST_F(NotifyTest, ARewrittenValueCellIsAnnouncedOnceItShowsTheValue) {
  std::vector<std::pair<std::shared_ptr<TProperty>, std::string>> heard;
  // The listener reads the cell during the call, so a signal sent before the cell was written
  // would record the old text.
  sheet->ValueShown.Connect([&](const std::shared_ptr<TProperty>& p) { heard.emplace_back(p, Cell(p->Row(), ValueColumn)); });
  prop->SetValue(Variant(int32_t{12}));
  prop->SetFormat("0.00");
  prop->SetCaption("Breadth");  // the name cell only
  // Two entries for three changes: the caption touches no value cell and must stay silent.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::make_pair(prop, std::string("12")));
  EXPECT_EQ(heard[1], std::make_pair(prop, std::string("12.00")));
}

TEST_F(NotifyTest, ListValueChangesRewriteTheirPropertysValueCell) {
  auto choice = category->Properties()->Add("Choice", Variant(int32_t{1}), psDropDownList);
  auto entry = choice->ListValues()->Add(Variant(int32_t{1}), "One");
  // The entry was added after the row was filled; the refresh makes the cell show the caption that
  // matches the value 1.
  sheet->Refresh();
  EXPECT_EQ(Cell(choice->Row(), ValueColumn), "One");
  entry->SetCaption("Uno");
  EXPECT_EQ(Cell(choice->Row(), ValueColumn), "Uno");
  // The entry now stands for 2 while the property still holds 1, so no caption matches and the
  // cell goes empty.
  entry->SetValue(Variant(int32_t{2}));
  EXPECT_EQ(Cell(choice->Row(), ValueColumn), "");
}

TEST_F(NotifyTest, ColourOfTheHighlightedRowStaysTheSelectionColour) {
  auto other = category->Properties()->Add("Other", Variant(int32_t{1}));
  // The highlight comes first, so the colour messages meet a row already painted in the selection
  // colours.
  sheet->Hilite(prop->Row());
  prop->SetForeColor(0x000080);
  other->SetForeColor(0x000080);
  prop->SetBackColor(0x00FF00);
  // The property keeps its own colour even though its highlighted cells do not show it.
  EXPECT_EQ(prop->ForeColor(), 0x000080);
  for (int32_t col : {NameColumn, ValueColumn}) {
    // The selection colours have the top bit set, so the unsigned constants need the cast to
    // compare with the signed style fields.
    EXPECT_EQ(Style(prop->Row(), col).foreColor, static_cast<int32_t>(0x8000000EU));
    EXPECT_EQ(Style(prop->Row(), col).backColor, static_cast<int32_t>(0x8000000DU));
    EXPECT_EQ(Style(other->Row(), col).foreColor, 0x000080);
  }
}

TEST_F(NotifyTest, ColourOfARowThatIsNotHighlightedIsTheNewColour) {
  // SelectedRow follows whatever its row showed at the last rebuild, also
  // while nothing is highlighted: here it ends on the row of a property.
  sheet->SetShowCategories(false);
  category->Properties()->Add("Aaa", 1);
  sheet->Clear();
  auto fresh = AddCategory("D")->Properties()->Add("Bbb", 1);
  // The row number matches but no item is selected. A handler that compared rows alone would take
  // this row for highlighted and hold back its new colours.
  ASSERT_EQ(sheet->SelectedRow(), fresh->Row());
  ASSERT_EQ(sheet->SelectedItem(), nullptr);
  fresh->SetForeColor(0x000080);
  fresh->SetBackColor(0x00FF00);
  for (int32_t col : {NameColumn, ValueColumn}) {
    EXPECT_EQ(Style(fresh->Row(), col).foreColor, 0x000080);
    EXPECT_EQ(Style(fresh->Row(), col).backColor, 0x00FF00);
  }
}

// Host code run by a message (HideControls, GetDisplayString) may re-sort the
// sheet; the message then writes the row that shows its property now.
TEST_F(NotifyTest, HostCodeThatResortsMidMessageMovesTheWrite) {
  auto zed = category->Properties()->Add("Zed", Variant(), psCustom);
  auto width = prop;
  bool resort = false;
  auto addAaa = [&] {
    if (!resort) return;
    // Cleared before the Add, because adding can run host code again and would otherwise add
    // without end.
    resort = false;
    category->Properties()->Add("Aaa" + std::to_string(category->Properties()->Count()), 1);
  };
  host.onGetDisplayString = [&](const PropertyRef& p, std::string& text, bool&) {
    text = "host " + p->Caption();
    // Only the text request for "Zed" inserts a row, which puts the insertion in the middle of
    // that property's own value message.
    if (p == zed) addAaa();
  };
  const int32_t zedRow = zed->Row();
  resort = true;
  zed->SetValue(Variant(int32_t{1}));
  ASSERT_NE(zed->Row(), zedRow);
  EXPECT_EQ(Cell(zed->Row(), ValueColumn), "host Zed");
  // The new row sorts ahead of both, so "Width" has moved down into the row "Zed" had. A write to
  // the remembered row would have replaced its "10".
  EXPECT_EQ(GetRowObjectAt(zedRow), width);
  EXPECT_EQ(Cell(zedRow, ValueColumn), "10");

  // The same trap through the other callback: the caption message runs HideControls before it
  // writes the name cell.
  host.onHideControls = addAaa;
  const int32_t widthRow = width->Row();
  resort = true;
  width->SetCaption("Breadth");
  ASSERT_NE(width->Row(), widthRow);
  EXPECT_EQ(Cell(width->Row(), NameColumn), "Breadth");
  EXPECT_NE(Cell(widthRow, NameColumn), "Breadth");
  // A host that clears the sheet leaves nothing to write.
  host.onHideControls = [&] { categories().Clear(); };
  const int32_t lastRow = zed->Row();
  EXPECT_NO_THROW(zed->SetCaption("Gone"));
  // Clearing the model leaves the old text in the grid, so "Zed" here shows that the message wrote
  // nothing once its property was gone.
  EXPECT_EQ(Cell(lastRow, NameColumn), "Zed");
}

TEST_F(NotifyTest, HandlersLeaveTheCurrentCellWhereItWas) {
  auto tint = category->Properties()->Add("Tint", Variant(int32_t{255}), psColor);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"Value", [&] { prop->SetValue(Variant(int32_t{11})); }},
      {"Colour value", [&] { tint->SetValue(Variant(int32_t{0x00FF00})); }},
      {"Caption", [&] { prop->SetCaption("Breadth"); }},
      {"ForeColor", [&] { prop->SetForeColor(0x000080); }},
      {"BackColor", [&] { prop->SetBackColor(0x000080); }},
  };
  for (const auto& [name, change] : changes) {
    // Parked in a cell that none of the changes writes, and again for each change, so a handler
    // that moves the current cell to do its work has to put it back.
    grid().SetRow(category->Row());
    grid().SetCol(MarginColumn);
    change();
    EXPECT_EQ(grid().Row(), category->Row()) << name;
    EXPECT_EQ(grid().Col(), MarginColumn) << name;
  }
}

TEST_F(NotifyTest, DispatchIgnoresCaseAndUnknownNames) {
  prop->SetValue(Variant(int32_t{3}));  // stored; the cell follows the message
  // The value slot is empty, yet "3" appears below: the handler takes the value from the property.
  VariantArray args{Variant(prop), Variant(int32_t{prop->Row()}), Variant()};
  // A planted text tells a message that was ignored from one that rewrote the same value.
  grid().SetTextMatrix(prop->Row(), ValueColumn, "stale");
  sheet->Notify("SOMETHINGELSE", args);
  EXPECT_EQ(Cell(prop->Row(), ValueColumn), "stale");
  sheet->Notify("valuechanged", args);
  EXPECT_EQ(Cell(prop->Row(), ValueColumn), "3");
}

TEST_F(NotifyTest, MissingArgumentsAreOutOfRange) {
  VariantArray none;
  for (const char* message : {"CaptionChanged", "ValueChanged", "ForeColorChanged", "BackColorChanged"}) {
    try {
      // Each handler has to check the array before reading from it; the empty one must end in a
      // subscript error.
      sheet->Notify(message, none);
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange) << message;
    }
  }
}

TEST_F(NotifyTest, HandlerErrorsNameTheirHandler) {
  const struct {
    const char* message;
    const char* source;
  } cases[] = {{"ValueChanged", "TPropertySheet.ValueChanged"},
               {"CaptionChanged", "TPropertySheet.OnCaptionChanged"}};
  for (const auto& [message, source] : cases) {
    // The property is valid but row 500 lies beyond the grid, so the failure happens inside the
    // handler.
    VariantArray args{Variant(prop), Variant(int32_t{500}), Variant()};
    try {
      sheet->Notify(message, args);
      ADD_FAILURE() << message;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
      // The error keeps its number on the way out, while its source becomes the handler and its
      // description gains a prefix.
      EXPECT_EQ(e.Source(), source);
      EXPECT_EQ(e.Description().rfind("Unexpected Error: ", 0), 0u) << e.Description();
    }
    // Drawing has to be on again after a failure too, or the grid would stop showing changes.
    EXPECT_TRUE(grid().Redraw());
  }
}

TEST_F(NotifyTest, ClearMessageEmptiesTheCaptionIndexAtOnce) {
  categories().Clear();
  // The index is empty as soon as Clear returns, while the grid still has rows.
  EXPECT_EQ(sheet->PropertyCount(), 0);
  EXPECT_GT(grid().Rows(), 0);
}

TEST_F(NotifyTest, OpenCheckListSurvivesItsOwnValueChange) {
  auto checks = category->Properties()->Add("Checks", Variant(""), psDropDownCheckList);
  checks->ListValues()->Add(Variant("a"), "a");
  grid().UserClick(checks->Row(), ValueColumn);
  sheet->cmdBrowse()->UserClick();  // opens the check list
  ASSERT_EQ(sheet->CurrentPopup(), sheet->lstCheck().get());
  // A check list changes its property's value while it is open, so a message from that same
  // property must not close it.
  checks->SetValue(Variant("a"));
  EXPECT_TRUE(sheet->lstCheck()->Visible());
  EXPECT_TRUE(sheet->PopupOpen());
  sheet->txtBox()->SetVisible(true);
  // A change to another property does close the list, and the text box with it.
  prop->SetValue(Variant(int32_t{1}));
  EXPECT_FALSE(sheet->lstCheck()->Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  EXPECT_FALSE(sheet->txtBox()->Visible());
}

}  // namespace
}  // namespace propsheet::testing
