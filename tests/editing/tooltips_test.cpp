/*
 * Checks that the grid's tool tip follows the row under the pointer, for property and category
 * rows alike, once tool tips are switched on. Each test starts from one category with two
 * properties, moves the pointer with PointAt and reads the tip back from the grid. The tip is
 * written only when the row changes, so the order in which a test visits rows matters. The same
 * mouse move also resets the splitter's pointer shape.
 */
#include <gtest/gtest.h>

#include "model/properties.h"
#include "model/property.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

class ToolTipTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    layout = AddCategory("Layout");
    layout->SetTooltipText("layout tip");
    width = layout->Properties()->Add("Width", 120, psNone, false, 0, "width tip");
    height = layout->Properties()->Add("Height", 80, psNone, false, 0, "height tip");
  }
  // Moves the pointer over the middle of a row's name cell.
  void PointAt(int32_t row) {
    // Tries heights 15 twips apart in a fixed column and moves the pointer to the first one that
    // hits the row.
    for (double y = 0; y < 6000; y += 15) {
      if (grid().HitTest(1500, y).row == row) {
        grid().UserMouseMove(0, 0, 1500, static_cast<float>(y));
        return;
      }
    }
    // FAIL leaves only this helper; the calling test goes on with the pointer where it was.
    FAIL() << "row " << row << " is not on screen";
  }
  std::shared_ptr<TCategory> layout;
  std::shared_ptr<TProperty> width, height;
};

TEST_F(ToolTipTest, FollowsTheRowUnderThePointerOnlyWhileShown) {
  PointAt(width->Row());
  EXPECT_EQ(grid().ToolTipText(), "") << "ShowToolTips is off";

  sheet->SetShowToolTips(true);
  PointAt(height->Row());
  EXPECT_EQ(grid().ToolTipText(), "height tip");
  PointAt(layout->Row());
  EXPECT_EQ(grid().ToolTipText(), "layout tip") << "category rows have tool tips too";
}

TEST_F(ToolTipTest, WrittenOnlyWhenTheRowChanges) {
  sheet->SetShowToolTips(true);
  PointAt(width->Row());
  ASSERT_EQ(grid().ToolTipText(), "width tip");
  // A marker text: if the second move within the row wrote the tip again, the marker would be
  // gone.
  grid().SetToolTipText("changed meanwhile");
  PointAt(width->Row());
  EXPECT_EQ(grid().ToolTipText(), "changed meanwhile") << "same row: not written again";
  PointAt(height->Row());
  EXPECT_EQ(grid().ToolTipText(), "height tip");
}

TEST_F(ToolTipTest, FirstVisitToRowZeroSetsItsTip) {
  sheet->SetShowToolTips(true);
  // Row 0 is the edge case: if the remembered row started at 0 instead of at no row, this first
  // visit would look like no change and set no tip.
  ASSERT_EQ(layout->Row(), 0);
  PointAt(0);
  EXPECT_EQ(grid().ToolTipText(), "layout tip") << "no row has had its tip set before";
}

TEST_F(ToolTipTest, MovingOverTheGridEndsTheSplitterPointer) {
  container->Surface().SetMousePointer(kPointerSizeNS);
  PointAt(width->Row());
  EXPECT_EQ(container->Surface().MousePointer(), kPointerDefault);
}

}  // namespace
}  // namespace propsheet::testing
