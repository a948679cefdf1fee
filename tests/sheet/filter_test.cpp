// The filter: which rows it hides in both views, what clearing it brings
// back, changes made while it is on, the field, and hosts that re-enter.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "sheet_fixture.h"

namespace propsheet::testing {
namespace {

class FilterTest : public SheetTest {
 protected:
  // The base class makes the sheet, so it runs first. Misc starts closed and Empty has no
  // properties, which leaves nine rows showing without a filter: four in Text, three in Layout and
  // one each for the others.
  void SetUp() override {
    SheetTest::SetUp();
    auto layout = AddCategory("Layout");
    layout->Properties()->Add("Width", Variant(int32_t{120}));
    layout->Properties()->Add("Height", Variant(int32_t{80}));
    auto text = AddCategory("Text");
    text->Properties()->Add("Caption", Variant("Main Straße"));
    text->Properties()->Add("Street", Variant("OLD STRASSE"));
    text->Properties()->Add("Notes", Variant("width in pixels"));
    auto misc = AddCategory("Misc", false);
    misc->Properties()->Add("Wide", Variant(true));
    misc->Properties()->Add("Tag", Variant("none"));
    AddCategory("Empty");
  }

  std::shared_ptr<TProperty> Prop(const char* caption) { return sheet->Properties(Variant(caption)); }
  std::shared_ptr<TCategory> Category(const char* caption) { return categories().Find(caption); }
  // The captions of the rows the grid shows, top to bottom.
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int32_t row = 0; row < grid().Rows(); ++row) {
      // A hidden row keeps its place in the grid with height 0, so row numbers stay valid while
      // the filter is on.
      if (grid().RowHeight(row) == 0) continue;
      const std::string& name = Cell(row, NameColumn);
      // Captions are indented with blanks, which are cut here. A shown row needs a caption that is
      // not blank, or substr throws.
      shown.push_back(name.substr(name.find_first_not_of(' ')));
    }
    return shown;
  }
  std::vector<int32_t> Heights() {
    std::vector<int32_t> heights;
    for (int32_t row = 0; row < grid().Rows(); ++row) heights.push_back(grid().RowHeight(row));
    return heights;
  }
};

using Rows = std::vector<std::string>;

TEST_F(FilterTest, HidesRowsWhoseCaptionAndDisplayTextMissTheTextInBothViews) {
  struct Case {
    const char* filter;
    Rows categorized;
    Rows alphabetical;
  };
  // With "wid", Notes matches through its value "width in pixels" and Misc through Wide. Misc is
  // closed, so Wide itself appears in the alphabetical view alone, where categories do not matter.
  // A category without a matching property is hidden, as Empty is.
  const Case cases[] = {
      // Caption or display text; a collapsed category with a match shows, closed.
      {"wid", {"Layout", "Width", "Text", "Notes", "Misc"}, {"Notes", "Wide", "Width"}},
      {"120", {"Layout", "Width"}, {"Width"}},
      // Full case folding in en-US: ß folds to ss, both ways.
      {"STRASSE", {"Text", "Caption", "Street"}, {"Caption", "Street"}},
      {"straße", {"Text", "Caption", "Street"}, {"Caption", "Street"}},
      {"MAIN s", {"Text", "Caption"}, {"Caption"}},
      {"zzz", {}, {}},
  };
  for (const Case& c : cases) {
    sheet->SetShowCategories(true);
    sheet->SetFilterText(c.filter);
    EXPECT_EQ(Shown(), c.categorized) << c.filter;
    // The view changes while the filter is on, so this also checks that the new view is filtered
    // without the text being set again.
    sheet->SetShowCategories(false);
    EXPECT_EQ(Shown(), c.alphabetical) << c.filter;
    sheet->SetFilterText("");
  }
  sheet->SetShowCategories(true);
  EXPECT_EQ(Shown(), (Rows{"Layout", "Height", "Width", "Text", "Caption", "Notes", "Street", "Misc", "Empty"}));
}

TEST_F(FilterTest, ExpandingWhileFilteredShowsOnlyMatchingRowsAndClearingRestoresTheView) {
  // The extra rows make the list long enough to scroll, so that a top row of 2 is possible; none
  // of them matches "wid".
  for (int i = 0; i < 40; ++i) Category("Layout")->Properties()->Add("Extra" + std::to_string(i), Variant(int32_t{i}));
  const auto height = Prop("Height");
  grid().UserClick(height->Row(), ValueColumn);
  grid().SetTopRow(2);
  const std::vector<int32_t> before = Heights();
  ASSERT_EQ(grid().TopRow(), 2);

  sheet->SetFilterText("wid");
  EXPECT_EQ(sheet->SelectedItem(), nullptr) << "a hidden row is no longer selected";
  EXPECT_FALSE(sheet->txtBox()->Visible());
  EXPECT_EQ(sheet->lblStatusHeadLine()->Caption(), "");
  EXPECT_EQ(grid().TopRow(), 0);
  // Misc is opened and Text closed while filtering.
  sheet->ExpandCategory(Category("Misc"));
  sheet->CollapseCategory(Category("Text"));
  EXPECT_EQ(Shown(), (Rows{"Layout", "Width", "Text", "Misc", "Wide"}));

  sheet->SetFilterText("");
  // Opening and closing categories under a filter is temporary. Clearing it brings back the state
  // from before: Text open, Misc closed, the same row heights, selection and scroll position.
  EXPECT_TRUE(Category("Text")->Expanded());
  EXPECT_FALSE(Category("Misc")->Expanded());
  EXPECT_EQ(Heights(), before);
  EXPECT_EQ(sheet->SelectedItem(), height);
  EXPECT_EQ(grid().Row(), height->Row());
  EXPECT_EQ(sheet->lblStatusHeadLine()->Caption(), "Height");
  EXPECT_EQ(grid().TopRow(), 2);

  // A row the user chose while filtering stays chosen, its category open, in view.
  sheet->SetFilterText("wid");
  grid().UserClick(Category("Misc")->Row(), MarginColumn);
  const auto wide = Prop("Wide");
  grid().UserClick(wide->Row(), NameColumn);
  // Height was hidden with the selection, but the user has since picked Wide, and the later choice
  // wins. Misc was closed before the filter, yet stays open here because closing it would hide the
  // selected row.
  sheet->SetFilterText("");
  EXPECT_EQ(sheet->SelectedItem(), wide);
  EXPECT_TRUE(Category("Misc")->Expanded());
  EXPECT_GT(grid().RowHeight(wide->Row()), 0);
  EXPECT_GE(wide->Row(), grid().TopRow());
}

TEST_F(FilterTest, AHiddenSelectionComesBackSelectedWhenItsRowShowsAgain) {
  const auto caption = Prop("Caption");
  grid().UserClick(caption->Row(), ValueColumn);
  ASSERT_EQ(sheet->SelectedItem(), caption);
  sheet->SetFilterText("stra");
  EXPECT_EQ(sheet->SelectedItem(), caption) << "a row the filter shows keeps the selection";
  // One more letter makes the caption miss. The sheet remembers the selection it drops, so going
  // back to the shorter text restores it without a click.
  sheet->SetFilterText("strax");
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  // Nothing types into the hidden property.
  int16_t key = kKeyF2;
  sheet->fGrid_KeyDown(key, 0);
  EXPECT_FALSE(sheet->txtBox()->Visible());
  sheet->SetFilterText("stra");
  EXPECT_EQ(sheet->SelectedItem(), caption);
  EXPECT_TRUE(caption->Selected());
  EXPECT_EQ(sheet->lblStatusHeadLine()->Caption(), "Caption");
  sheet->SetFilterText("zzz");
  sheet->SetFilterText("");
  EXPECT_EQ(sheet->SelectedItem(), caption);
  EXPECT_EQ(grid().Row(), caption->Row());
}

TEST_F(FilterTest, AViewStateLoadedWhileFilteredSelectsNoHiddenRow) {
  grid().UserClick(Prop("Height")->Row(), ValueColumn);
  const std::string view = sheet->SaveViewState();
  grid().UserClick(Prop("Width")->Row(), ValueColumn);
  sheet->SetFilterText("wid");
  // The saved state names Height, which "wid" hides. Loading therefore selects nothing for now but
  // replaces Width as the row to come back to, so clearing the filter selects Height.
  sheet->LoadViewState(view);
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  EXPECT_FALSE(Prop("Height")->Selected());
  sheet->SetFilterText("");
  EXPECT_EQ(sheet->SelectedItem(), Prop("Height"));
}

TEST_F(FilterTest, AddsAndChangesWhileFilteredKeepTheFilterApplied) {
  sheet->SetFilterText("wid");
  auto misc = Category("Misc");
  misc->SetExpanded(true);
  sheet->Refresh();
  auto empty = Category("Empty");
  empty->Properties()->Add("Widget", Variant("x"));
  empty->Properties()->Add("Depth", Variant("y"));
  EXPECT_EQ(Shown(), (Rows{"Layout", "Width", "Text", "Notes", "Misc", "Wide", "Empty", "Widget"}));

  Prop("Notes")->SetValue(Variant("height"));  // stops matching: Text has no match left
  Prop("Depth")->SetValue(Variant("wide"));    // starts matching
  Prop("Tag")->SetCaption("Width2");
  // Text disappears with its last match, and Misc gains a row. Width2 is listed before Wide
  // although it sorts after it: the renamed property keeps the row it had as Tag.
  EXPECT_EQ(Shown(), (Rows{"Layout", "Width", "Misc", "Width2", "Wide", "Empty", "Depth", "Widget"}));

  // The selected row that stops matching loses the selection and its editor.
  const auto width = Prop("Width");
  grid().UserClick(width->Row(), ValueColumn);
  ASSERT_TRUE(sheet->txtBox()->Visible());
  // Neither the new caption nor the value 120 contains "wid", and Height does not match either, so
  // the whole Layout category goes.
  width->SetCaption("Breadth");
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  EXPECT_FALSE(sheet->txtBox()->Visible());
  EXPECT_EQ(Shown(), (Rows{"Misc", "Width2", "Wide", "Empty", "Depth", "Widget"}));

  empty->Properties()->Remove(Variant("Widget"));
  sheet->SetFilterText("");
  EXPECT_EQ(Shown().size(), 11u);
  EXPECT_EQ(sheet->SelectedItem(), width);
}

TEST_F(FilterTest, TabAndArrowKeysSkipHiddenRows) {
  sheet->SetTabNavigation(true);
  sheet->SetFilterText("wi");  // Width and Notes; Wide is under the closed Misc
  grid().UserClick(Prop("Width")->Row(), NameColumn);
  grid().UserKeyDown(kKeyTab);
  // Tab moves between properties and steps over category rows, here over Text. The arrow key below
  // does stop on them.
  EXPECT_EQ(sheet->SelectedItem(), Prop("Notes"));
  grid().UserKeyDown(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), Prop("Width")) << "wraps past the hidden rows";
  grid().SetFocus();
  grid().UserKeyDown(kKeyDown);
  EXPECT_EQ(grid().Row(), Category("Text")->Row()) << "Height is passed over";
}

TEST_F(FilterTest, TheFieldFiltersAsTheUserTypesAndEscapeClearsIt) {
  EXPECT_FALSE(sheet->txtFilter()->Visible());
  sheet->SetShowFilter(true);
  EXPECT_TRUE(sheet->txtFilter()->Visible());
  EXPECT_GT(sheet->txtFilter()->Left(), 0);
  sheet->txtFilter()->SetFocus();
  sheet->txtFilter()->UserType("He");
  EXPECT_EQ(sheet->FilterText(), "He");
  EXPECT_EQ(Shown(), (Rows{"Layout", "Height"}));
  sheet->txtFilter()->UserKeyDown(kKeyDown);
  EXPECT_EQ(sheet->SelectedItem(), Prop("Height")) << "Down goes on to the first match";
  EXPECT_FALSE(sheet->txtFilter()->HasFocus());
  sheet->txtFilter()->SetFocus();
  sheet->txtFilter()->UserKeyDown(kKeyEscape);
  EXPECT_EQ(sheet->txtFilter()->Text(), "");
  EXPECT_EQ(Shown().size(), 9u);
  sheet->SetFilterText("Tag");  // a host's text shows in the field
  EXPECT_EQ(sheet->txtFilter()->Text(), "Tag");
  // Hiding the field also clears the filter, so no rows stay hidden by a text the user can no
  // longer see or edit.
  sheet->SetShowFilter(false);
  EXPECT_EQ(sheet->FilterText(), "");
  EXPECT_FALSE(sheet->txtFilter()->Visible());
  sheet->SetShowToolbar(false);
  sheet->SetShowFilter(true);
  EXPECT_FALSE(sheet->txtFilter()->Visible()) << "the field lives in the toolbar";
}

TEST_F(FilterTest, HostsThatReenterWhileTheFilterAppliesLeaveNoStaleRow) {
  // A host that sets another text from HideControls: the latest text wins.
  int calls = 0;
  host.onHideControls = [&] {
    // Setting a text raises HideControls again, so only the first call does it. The inner call
    // finishes first, and the outer one must not put "wid" back over it.
    if (++calls == 1) sheet->SetFilterText("Tag");
  };
  sheet->SetFilterText("wid");
  EXPECT_EQ(sheet->FilterText(), "Tag");
  EXPECT_EQ(Shown(), (Rows{"Misc"}));
  host.onHideControls = nullptr;
  sheet->SetFilterText("");

  // The hidden selection removed meanwhile: nothing comes back selected.
  grid().UserClick(Prop("Height")->Row(), ValueColumn);
  sheet->SetFilterText("wid");
  Category("Layout")->Properties()->Remove(Variant("Height"));
  sheet->Refresh();
  sheet->SetFilterText("");
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  EXPECT_EQ(Shown(), (Rows{"Layout", "Width", "Text", "Caption", "Notes", "Street", "Misc", "Empty"}));

  // A typed value is committed before the filter hides its row, once, also
  // when the host filters from the commit's own event.
  struct FilteringHost : RecordingHost {
    TPropertySheet* sheet = nullptr;
    int changes = 0;
    void PropertyChanged(const PropertyRef&, Variant&, bool&) override {
      ++changes;
      sheet->SetFilterText("Tag");
    }
  } filtering;
  filtering.sheet = sheet.get();
  // The sheet now calls a local object, so the fixture's host has to be put back before this test
  // ends.
  sheet->SetHostEvents(&filtering);
  const auto width = Prop("Width");
  grid().UserClick(width->Row(), ValueColumn);
  sheet->txtBox()->UserType("7");
  // The typed 7 is still uncommitted. This call commits it, which raises PropertyChanged, where
  // the host sets "Tag" before "Height" has been applied. One change means that the nested call
  // did not commit the same text again, and "Tag" remains as the later request.
  sheet->SetFilterText("Height");
  EXPECT_EQ(filtering.changes, 1);
  EXPECT_EQ(width->Value().ToLong(), 7);
  EXPECT_EQ(sheet->FilterText(), "Tag");
  EXPECT_EQ(Shown(), (Rows{"Misc"}));
  sheet->SetHostEvents(&host);
  sheet->SetFilterText("");

  // A host that clears the sheet while the filter applies.
  host.onHideControls = [&] { sheet->Clear(); };
  sheet->SetFilterText("e");
  host.onHideControls = nullptr;
  EXPECT_EQ(grid().Rows(), 0);
  // The filter "e" outlives the Clear and applies to new rows. Shown matches by its value. The
  // caption "Hidden" contains an e too, but a category's own caption does not count, so it stays
  // out.
  AddCategory("Again")->Properties()->Add("Shown", Variant("e"));
  AddCategory("Hidden")->Properties()->Add("X", Variant("y"));
  EXPECT_EQ(Shown(), (Rows{"Again", "Shown"}));
}

}  // namespace
}  // namespace propsheet::testing
