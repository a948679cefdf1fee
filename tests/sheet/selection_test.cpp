// The highlighted row and the selected item: colours written on highlight and
// de-highlight, the description pane, SelectionChanged, and repainting.
#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

// Both selection colours have the top bit set and do not fit a positive int32_t, hence the cast
// from unsigned. They are compared with cells whose colours are signed.
constexpr int32_t kSelBack = static_cast<int32_t>(0x8000000DU);
constexpr int32_t kSelFore = static_cast<int32_t>(0x8000000EU);
constexpr int32_t kWhite = 0x00FFFFFF;

class SelectionTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    general = AddCategory("General");
    // Width has a description and Height has none, so the tests can tell a pane that was filled
    // from one that was emptied.
    width = general->Properties()->Add("Width", 10, psNone, false, Variant(int16_t{0}), "", "How wide");
    height = general->Properties()->Add("Height", 20);
    // Building the rows can raise host events of its own. Clearing the log here lets each test
    // compare it with exactly what its own steps caused.
    host.log.clear();
  }
  std::shared_ptr<TCategory> general;
  std::shared_ptr<TProperty> width, height;
};

TEST_F(SelectionTest, MovingFromPropertyToPropertyMovesTheHighlight) {
  grid().UserClick(width->Row(), NameColumn);
  grid().UserClick(height->Row(), NameColumn);

  EXPECT_EQ(sheet->SelectedItem(), height);
  EXPECT_EQ(sheet->SelectedRow(), height->Row());
  EXPECT_TRUE(height->Selected());
  EXPECT_FALSE(width->Selected());
  EXPECT_EQ(Style(height->Row(), NameColumn).backColor, kSelBack);
  EXPECT_EQ(Style(height->Row(), NameColumn).foreColor, kSelFore);
  EXPECT_EQ(Style(height->Row(), ValueColumn).backColor, kWhite);
  // Leaving a row writes white and the sheet's text colour into its cells; the highlight is not
  // simply removed. The value cell of the highlighted row is white as well, so only the name cell
  // carries the selection colour.
  EXPECT_EQ(Style(width->Row(), NameColumn).backColor, kWhite);
  EXPECT_EQ(Style(width->Row(), NameColumn).foreColor, sheet->ForeColor());
  EXPECT_EQ(Style(width->Row(), ValueColumn).foreColor, sheet->ForeColor());
  EXPECT_EQ(host.log, (std::vector<std::string>{"SelectionChanged:Width", "SelectionChanged:Height"}));
  EXPECT_EQ(sheet->lblStatusHeadLine()->Caption(), "Height");
  // Height has no description, so the text left by Width must be cleared and not kept.
  EXPECT_EQ(sheet->lblStatusBody()->Caption(), "");
}

TEST_F(SelectionTest, SelectingACategoryKeepsThePaneAndRaisesNothing) {
  grid().UserClick(width->Row(), NameColumn);
  sheet->txtBox()->SetVisible(true);
  host.log.clear();
  grid().UserClick(general->Row(), NameColumn);

  EXPECT_EQ(sheet->SelectedItem(), general);
  EXPECT_TRUE(general->Selected());
  EXPECT_EQ(Style(general->Row(), NameColumn).backColor, kSelBack);
  EXPECT_EQ(Style(width->Row(), NameColumn).backColor, kWhite);
  // Choosing a category hides the editors and raises no SelectionChanged, so the pane below keeps
  // describing Width, the last property chosen.
  EXPECT_EQ(host.log, std::vector<std::string>{"HideControls"});
  EXPECT_FALSE(sheet->txtBox()->Visible());
  EXPECT_EQ(sheet->lblStatusHeadLine()->Caption(), "Width");
  EXPECT_EQ(sheet->lblStatusBody()->Caption(), "How wide");

  grid().UserClick(width->Row(), NameColumn);  // the category row gets its own colours back
  EXPECT_EQ(Style(general->Row(), NameColumn).backColor, sheet->CatBackColor());
  EXPECT_EQ(Style(general->Row(), NameColumn).foreColor, sheet->CatForeColor());
}

// The highlight must not replace the text colour of a read-only value. The property's own 0x000080
// is kept, while -1 stands for no colour of its own and falls back to 0x80000008. The second case
// highlights the same row again, which has to repaint it.
TEST_F(SelectionTest, ReadOnlyValueKeepsItsOwnTextColour) {
  const struct {
    int32_t foreColor;
    int32_t expected;
  } cases[] = {{0x000080, 0x000080}, {-1, static_cast<int32_t>(0x80000008U)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foreColor);
    height->SetReadOnly(true);
    height->SetForeColor(c.foreColor);
    sheet->Hilite(height->Row());
    EXPECT_EQ(Style(height->Row(), ValueColumn).foreColor, c.expected);
  }
}

TEST_F(SelectionTest, SelBackColorRepaintsTheHighlight) {
  sheet->SetSelBackColor(0x0000FF);  // nothing highlighted yet: row 0 is
  EXPECT_EQ(sheet->SelectedItem(), general);
  EXPECT_EQ(Style(0, NameColumn).backColor, 0x0000FF);

  grid().UserClick(height->Row(), NameColumn);
  host.log.clear();
  sheet->SetSelBackColor(0x00FF00);
  sheet->SetSelForeColor(0x000000);
  EXPECT_EQ(Style(height->Row(), NameColumn).backColor, 0x00FF00);
  EXPECT_EQ(Style(height->Row(), NameColumn).foreColor, 0x000000);
  // Repainting in new colours keeps the same item selected, so the host hears nothing.
  EXPECT_TRUE(host.log.empty());
}

TEST_F(SelectionTest, RowWithoutObjectHighlightsNothing) {
  EXPECT_NO_THROW(sheet->Hilite(99));
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  // The row number is kept even though no object was found there. The next Hilite must therefore
  // expect an old row that has nothing to restore.
  EXPECT_EQ(sheet->SelectedRow(), 99);
  EXPECT_NO_THROW(sheet->Hilite(general->Row()));  // the old row has no object to restore
  EXPECT_EQ(sheet->SelectedItem(), general);
}

TEST_F(SelectionTest, ClickWithNothingSelectedHighlightsTheRowUnderThePointer) {
  // The click lands on the grid's current cell, so it moves nothing.
  ASSERT_EQ(grid().Row(), general->Row());
  ASSERT_EQ(grid().Col(), ValueColumn);
  grid().UserClick(general->Row(), ValueColumn);
  EXPECT_EQ(sheet->SelectedItem(), general);
  // A category raises no SelectionChanged, and this first selection does not hide the editors
  // either, so the log stays empty.
  EXPECT_TRUE(host.log.empty());
}

// The fixture still holds both objects, so they outlive their removal. SelectedItem has to check
// that the item is still on the sheet, for a property taken from its category as well as for a
// whole category.
TEST_F(SelectionTest, SelectedItemForgetsWhatTheHostRemoved) {
  sheet->Hilite(width->Row());
  ASSERT_EQ(sheet->SelectedItem(), width);
  general->Properties()->Remove(Variant("Width"));
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  sheet->Hilite(general->Row());
  ASSERT_EQ(sheet->SelectedItem(), general);
  categories().Remove(Variant("General"));
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
}

}  // namespace
}  // namespace propsheet::testing
