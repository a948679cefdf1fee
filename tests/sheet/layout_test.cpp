// Layout of toolbar, grid and pane, column widths, editor placement, the
// splitter and hiding the editors.
#include <cmath>
#include <limits>

#include "error_number.h"
#include "platform/controls/command_button.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

// Checks the geometry the sheet computes for its parts, on a fixture control 4800 twips wide and
// 6000 high. A test changes a setting or sends the container a mouse, focus or resize event, then
// reads back column widths, positions, visibility or the editor metrics. There is no wait or
// explicit layout pass in between, so the sheet has to be laid out by the time the call returns.
// Expected values are built from these constants, so a changed gap or pane height has to be
// changed here too.
constexpr double kPx = 15;               // twips per pixel of the test screen
// 430 twips: 26 pixels are 390, and a band of 40 separates the toolbar from the grid.
constexpr double kToolbarSpace = 26 * kPx + 40;
// The pane's starting height of 1000 and the gap of 80 above it: the pane begins at 5000 and the
// grid ends at 4920.
constexpr double kPaneSpace = 1000 + 80;

class LayoutTest : public SheetTest {
 protected:
  double TextWidth(const std::string& text) { return container->Surface().TextWidth(text); }
  // The automatic width of a caption of n letters: n average letters plus the
  // indent blanks, which span 17 pixels.
  int32_t AutoWidthFor(int letters) {
    // Averaging over both alphabets makes the result depend on the number of letters, not on which
    // letters a caption has. The indent adds 17 * 15 = 255 twips.
    const double average = TextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52;
    return static_cast<int32_t>(std::nearbyint(letters * average + 17 * kPx));
  }
  std::shared_ptr<TProperty> FillOne() {
    auto category = AddCategory("General");
    return category->Properties()->Add("Width", 10);
  }
};

TEST_F(LayoutTest, NameColumnIsAutomaticOrFixed) {
  auto category = AddCategory("General");
  category->Properties()->Add("Size", 1);
  // Trimmed, this caption has 9 letters; counted with its three blanks it would ask for 12.
  category->Properties()->Add("  Alignment ", 2);  // blanks at the ends do not count
  EXPECT_EQ(grid().ColWidth(NameColumn), AutoWidthFor(9));

  sheet->SetNameWidth(1500);
  EXPECT_EQ(grid().ColWidth(NameColumn), 1500);
  // Zero is the switch back to automatic, not a width of nothing.
  sheet->SetNameWidth(0);
  EXPECT_EQ(grid().ColWidth(NameColumn), AutoWidthFor(9));
}

// The longest caption counts 9 letters, then 6, 16 and 6 again, so the width has to shrink as well
// as grow. A maximum that is only ever raised would fail at the first removal.
TEST_F(LayoutTest, AutomaticNameWidthFollowsTheLongestCaptionOfAnyCategory) {
  auto first = AddCategory("First");
  auto second = AddCategory("Second");
  first->Properties()->Add("Size", 1);
  second->Properties()->Add("Alignment", 2);
  second->Properties()->Add("Colour", 3);
  auto width = [&] {
    sheet->SetNameWidth(0);  // lays the columns out again
    return grid().ColWidth(NameColumn);
  };
  EXPECT_EQ(width(), AutoWidthFor(9));
  second->Properties()->Remove(Variant("Alignment"));
  EXPECT_EQ(width(), AutoWidthFor(6));
  first->Properties()->Item(Variant("Size"))->SetCaption("Size of the page");
  EXPECT_EQ(width(), AutoWidthFor(16));
  // The 16 letter caption goes with its category, which leaves "Colour" with 6 as the longest.
  categories().Remove(Variant("First"));
  EXPECT_EQ(width(), AutoWidthFor(6));
}

TEST_F(LayoutTest, ValueColumnFillsTheRestOfTheGrid) {
  FillOne();
  const int32_t name = grid().ColWidth(NameColumn);
  EXPECT_EQ(grid().ColWidth(MarginColumn), 18 * kPx);
  // The margin takes 270 twips, so name and value columns share the remaining 4530.
  EXPECT_EQ(grid().ColWidth(ValueColumn), 4800 - 18 * kPx - name);
  // The sort key column holds text the sheet needs but has no width, so it takes nothing from the
  // value column.
  EXPECT_EQ(grid().ColWidth(SortKeyColumn), 0);

  // Without categories the margin column closes and its 270 twips go to the value column.
  sheet->SetShowCategories(false);
  EXPECT_EQ(grid().ColWidth(MarginColumn), 0);
  EXPECT_EQ(grid().ColWidth(ValueColumn), 4800 - name);
}

TEST_F(LayoutTest, ValueColumnMakesRoomForTheScrollBar) {
  auto category = AddCategory("General");
  category->Properties()->Add("P00", 0);
  const int32_t without = grid().ColWidth(ValueColumn);
  ASSERT_FALSE(grid().HasVerticalScrollBar());
  // The captions P11 to P39 are as long as P00, so the name column keeps its width and the
  // difference below comes from the scroll bar alone.
  for (int i = 1; i < 30; ++i) category->Properties()->Add("P" + std::to_string(i + 10), i);
  ASSERT_TRUE(grid().HasVerticalScrollBar());
  // The bar takes 17 pixels and one more is left free, 270 twips together.
  EXPECT_EQ(grid().ColWidth(ValueColumn), without - (17 + 1) * kPx);
}

TEST_F(LayoutTest, ToolbarAndPaneTakeTheirSpace) {
  // The four combinations give the grid heights 4490, 4920, 5570 and 6000. Both switches are set
  // on each pass, so no case depends on the one before it.
  const struct {
    bool toolbar, pane;
    double top, height;
  } cases[] = {
      {true, true, kToolbarSpace, 6000 - kToolbarSpace - kPaneSpace},
      {false, true, 0, 6000 - kPaneSpace},
      {true, false, kToolbarSpace, 6000 - kToolbarSpace},
      {false, false, 0, 6000},
  };
  for (const auto& c : cases) {
    sheet->SetShowToolbar(c.toolbar);
    sheet->SetShowDescription(c.pane);
    SCOPED_TRACE(::testing::Message() << "toolbar " << c.toolbar << " pane " << c.pane);
    EXPECT_EQ(grid().Top(), c.top);
    EXPECT_EQ(grid().Height(), c.height);
    EXPECT_EQ(sheet->tbrSort()->Visible(), c.toolbar);
    EXPECT_EQ(sheet->picStatus()->Visible(), c.pane);
  }
  // The last case has hidden the pane, yet it keeps its place at 5000.
  EXPECT_EQ(sheet->picStatus()->Top(), 6000 - 1000);
}

TEST_F(LayoutTest, TooSmallControlLeavesTheGridNoHeight) {
  // 1200 - 430 - 1080 is -310, which has to end as a height of 0. The pane still hangs from the
  // bottom edge, at 1200 - 1000.
  container->ResizeControl(4800, 1200);
  EXPECT_EQ(grid().Height(), 0);
  EXPECT_EQ(sheet->picStatus()->Top(), 200);
}

TEST_F(LayoutTest, SizesAtTheEdgesOfTheirRanges) {
  FillOne();
  // Widths no column can take are refused before they are stored.
  sheet->SetNameWidth(1500);
  for (float width : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 3e9f,
                      std::numeric_limits<float>::max()}) {
    // The setter has to raise the error before it stores anything, so the earlier 1500 survives
    // each attempt. 3e9 is finite but above the largest 32 bit value, 2147483647.
    EXPECT_EQ(ErrorNumberOf([&] { sheet->SetNameWidth(width); }), kErrInvalidPropertyValue) << width;
    EXPECT_EQ(sheet->NameWidth(), 1500);
  }
  // A pane as high as 32 bits allow leaves the grid no room, and no sum overflows.
  for (int32_t height : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max() - 80}) {
    sheet->SetDescriptionHeight(height);
    EXPECT_EQ(sheet->DescriptionHeight(), height);
    // The space is the height plus 80. The second height reaches the 32 bit maximum exactly; the
    // first would pass it and has to stop there instead of wrapping to a negative number.
    EXPECT_EQ(sheet->DescriptionSpace(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(grid().Height(), 0);
  }
  sheet->SetDescriptionHeight(1000);
  // A font so large that the automatic width passes 32 bits gives the widest column.
  sheet->SetNameWidth(0);
  // The name width was set to zero first because a fixed width would hide the effect of the font.
  sheet->SetFont(std::make_shared<Font>("Verdana", 1e9));
  EXPECT_EQ(grid().ColWidth(NameColumn), std::numeric_limits<int32_t>::max());
}

TEST_F(LayoutTest, EditorPlacementFollowsTheBorderStyle) {
  auto prop = FillOne();
  // Offsets from the cell to the editor: a single border moves it 15 twips right and its button 30
  // left; without a border the editor moves 30 right and 15 down.
  const struct {
    psBorderStyle style;
    double dx, dy, dw;
  } cases[] = {{psBorderSingle, kPx, 0, 2 * kPx}, {psBorderNone, 2 * kPx, kPx, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.style);
    sheet->SetBorderStyle(c.style);
    sheet->Hilite(prop->Row());
    // CellLeft, CellTop and the other cell measures describe the grid's current cell, so the
    // comparisons below hold only if Hilite has moved it to the value column.
    ASSERT_EQ(grid().Col(), ValueColumn);
    EXPECT_EQ(sheet->Metrics().EditLeft, grid().CellLeft() + c.dx);
    // Cell positions count from the grid's corner and editor positions from the control's, hence
    // the added toolbar space.
    EXPECT_EQ(sheet->Metrics().EditTop, grid().CellTop() + c.dy + kToolbarSpace);
    EXPECT_EQ(sheet->Metrics().EditWidth, grid().CellWidth());
    EXPECT_EQ(sheet->Metrics().EditTopAbove, sheet->Metrics().EditTop - kPx);
    EXPECT_EQ(sheet->Metrics().ButtonLeft, sheet->Metrics().EditLeft + sheet->Metrics().EditWidth - 17 * kPx - c.dw);
    EXPECT_EQ(sheet->Metrics().DropTop, grid().CellTop() + grid().CellHeight() + c.dy + kToolbarSpace);
    EXPECT_EQ(sheet->Metrics().TextLeft, sheet->Metrics().EditLeft + TextWidth(sheet->IndentBlanks()));
  }
}

TEST_F(LayoutTest, DropDownOpensAboveTheCellWhenTheFormIsTooShort) {
  auto prop = FillOne();
  sheet->Hilite(prop->Row());
  const int32_t below = sheet->Metrics().DropTop;
  // The list needs its own 2000 twips and 300 to spare below the cell. One twip more than that
  // keeps it below, one less sends it above.
  container->Form().SetScaleHeight(below + 2300 + 1);
  EXPECT_EQ(sheet->PlaceDropDown(2000), below);
  container->Form().SetScaleHeight(below + 2300 - 1);
  // Opened upwards, the list ends one editor height above the position it would have had below.
  EXPECT_EQ(sheet->PlaceDropDown(2000), below - (sheet->Metrics().EditHeight + 2000));
}

TEST_F(LayoutTest, SplitterMovesTheBoundaryWithinItsBand) {
  container->MouseDown(kLeftButton, 0, 100, 5000);
  EXPECT_TRUE(sheet->picSplitter()->Visible());
  container->MouseMove(kLeftButton, 0, 100, 3000);
  EXPECT_EQ(sheet->picSplitter()->Top(), 3000);
  EXPECT_EQ(container->Surface().MousePointer(), kPointerSizeNS);
  // Positions outside the band are ignored, not pulled to its edge: after 5840 and 830 the
  // splitter still stands at 3000.
  container->MouseMove(kLeftButton, 0, 100, 6000 - 160);  // too close to the bottom
  container->MouseMove(kLeftButton, 0, 100, kToolbarSpace + 400);  // too close to the grid's top
  EXPECT_EQ(sheet->picSplitter()->Top(), 3000);
  // The release comes at 5840, but the last accepted position decides. The pane starts 75 below
  // 3000, at 3075, so it is 2925 high and the grid gets 3075 - 80 - 430 = 2565.
  container->MouseUp(kLeftButton, 0, 100, 6000 - 160);

  EXPECT_FALSE(sheet->picSplitter()->Visible());
  EXPECT_EQ(sheet->DescriptionHeight(), 6000 - 3000 - 75);
  EXPECT_EQ(sheet->picStatus()->Top(), 3075);
  EXPECT_EQ(grid().Height(), 3075 - 80 - kToolbarSpace);

  // Moving over the pane has to undo the resize pointer set during the drag.
  sheet->picStatus()->UserMouseMove(0, 0, 50, 50);
  EXPECT_EQ(container->Surface().MousePointer(), kPointerDefault);
}

TEST_F(LayoutTest, PressAndReleaseWithoutDragKeepsTheLayout) {
  // No move comes between press and release, so there is no new boundary to apply and the pane
  // stays at 5000.
  container->MouseDown(kLeftButton, 0, 100, kToolbarSpace - 20);  // the band under the toolbar
  container->MouseUp(kLeftButton, 0, 100, kToolbarSpace - 20);
  EXPECT_EQ(sheet->DescriptionHeight(), 1000);
  EXPECT_EQ(sheet->picStatus()->Top(), 5000);
}

TEST_F(LayoutTest, HideEditorsKeepsGridPaneAndToolbar) {
  auto listed = AddCategory("General")->Properties()->Add("Listed", Variant(int32_t{1}), psDropDownList);
  listed->ListValues()->Add(Variant(int32_t{1}), "One");
  grid().UserClick(listed->Row(), ValueColumn);
  sheet->cmdBrowse()->UserClick();  // opens the list
  ASSERT_TRUE(sheet->PopupOpen());
  sheet->txtBox()->SetVisible(true);
  sheet->picSplitter()->SetVisible(true);
  // Counted after the list is open and the parts are shown, so that only the call under test can
  // raise the number.
  const int before = host.hideControls;
  sheet->HideEditors();
  EXPECT_EQ(host.hideControls, before + 1);
  EXPECT_FALSE(sheet->txtBox()->Visible());
  EXPECT_FALSE(sheet->picSplitter()->Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  EXPECT_TRUE(grid().Visible());
  EXPECT_TRUE(sheet->picStatus()->Visible());
  EXPECT_TRUE(sheet->lblStatusBody()->Visible());
  EXPECT_TRUE(sheet->tbrSort()->Visible());
}

TEST_F(LayoutTest, FirstShowMovesThePopupsIntoTheForm) {
  Window& form = container->Form().GetWindow();
  // The drop-down parts become children of the form, while the text box stays inside the control.
  container->ShowControl();
  EXPECT_EQ(sheet->lstBox()->GetWindow().Parent(), &form);
  EXPECT_EQ(sheet->monthView()->GetWindow().Parent(), &form);
  EXPECT_EQ(sheet->txtList()->GetWindow().Parent(), &form);
  EXPECT_EQ(sheet->txtBox()->GetWindow().Parent(), &container->Surface().GetWindow());
  // Though its parent is now the form, the list still belongs to the control's focus group.
  EXPECT_TRUE(sheet->lstBox()->GetWindow().IsInFocusGroupOf(container->Surface().GetWindow()));
}

TEST_F(LayoutTest, FocusLossHidesTheEditorsAndTerminateReleasesTheModel) {
  auto prop = FillOne();
  sheet->txtBox()->SetVisible(true);
  container->LoseFocus();
  EXPECT_FALSE(sheet->txtBox()->Visible());

  // This reference keeps the category alive past the close, so the test can see that its link to
  // the parent was cut.
  auto category = categories().Item(Variant(int32_t{1}));
  container->Close();
  EXPECT_EQ(categories().Count(), 0);
  EXPECT_EQ(sheet->PropertyCount(), 0);
  EXPECT_EQ(category->Parent(), nullptr);
  // The property still reports a row, but after the close a lookup of that row gives null, not an
  // error.
  EXPECT_EQ(sheet->GetRowObject(prop->Row()), nullptr);
}

}  // namespace
}  // namespace propsheet::testing
