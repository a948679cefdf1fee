#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "platform/base/errors.h"
#include "platform/grid/grid_fixture.h"
#include "platform/grid/grid_row_extents.h"

namespace propsheet {
namespace {

using testing::GridTest;

TEST(RowExtents, SumsAndRowAtAgreeWithPlainSums) {
  std::mt19937 random(7);
  RowExtents extents;
  std::vector<int32_t> plain;
  for (int step = 0; step < 2000; ++step) {
    const int action = static_cast<int>(random() % 4);
    if (action == 0 || plain.empty()) {
      const int32_t h = static_cast<int32_t>(random() % 3) * 120;  // zero heights included
      extents.Append(h);
      plain.push_back(h);
    } else if (action == 1) {
      const size_t row = random() % plain.size();
      plain[row] = static_cast<int32_t>(random() % 500);
      extents.SetHeight(static_cast<int32_t>(row), plain[row]);
    } else if (action == 2 && step % 50 == 0) {
      const int32_t count = static_cast<int32_t>(random() % (plain.size() + 5));
      extents.Resize(count, 240);
      plain.resize(count, 240);
    } else if (action == 3 && step % 100 == 0) {
      std::shuffle(plain.begin(), plain.end(), random);
      extents.Assign(plain);
    }
    int64_t top = 0;
    for (size_t r = 0; r <= plain.size(); ++r) {
      ASSERT_EQ(extents.Top(static_cast<int32_t>(r)), top) << "step " << step << " row " << r;
      if (r < plain.size()) top += plain[r];
    }
    ASSERT_EQ(extents.Total(), top) << "step " << step;
    // The row containing a point is the one whose [top, bottom) holds it.
    const int64_t y = top == 0 ? 0 : static_cast<int64_t>(random() % static_cast<uint64_t>(top));
    const int32_t row = extents.RowAt(y);
    if (top > 0) {
      ASSERT_LT(row, extents.Count());
      EXPECT_LE(extents.Top(row), y);
      EXPECT_GT(extents.Top(row + 1), y);
    } else {
      EXPECT_EQ(row, extents.Count());
    }
  }
}

// Heights changed in runs between reads, few and many (past what is applied
// one by one), then rows appended or cut: the sums still match.
TEST(RowExtents, RunsOfChangesBetweenReadsAgreeWithPlainSums) {
  std::mt19937 random(11);
  for (const int run : {1, 31, 32, 33, 300}) {
    RowExtents extents;
    std::vector<int32_t> plain(500, 240);
    extents.Resize(500, 240);
    for (int round = 0; round < 6; ++round) {
      for (int i = 0; i < run; ++i) {
        const size_t row = random() % plain.size();
        plain[row] = static_cast<int32_t>(random() % 400);
        extents.SetHeight(static_cast<int32_t>(row), plain[row]);
      }
      if (round % 3 == 1) {
        extents.Append(120);
        plain.push_back(120);
      } else if (round % 3 == 2) {
        const int32_t count = static_cast<int32_t>(plain.size() - 7);
        extents.Resize(count, 240);
        plain.resize(count);
      }
      int64_t top = 0;
      for (size_t r = 0; r <= plain.size(); ++r) {
        ASSERT_EQ(extents.Top(static_cast<int32_t>(r)), top) << "run " << run << " round " << round << " row " << r;
        if (r < plain.size()) top += plain[r];
      }
      ASSERT_EQ(extents.Total(), top);
      const int64_t y = static_cast<int64_t>(random() % static_cast<uint64_t>(top));
      const int32_t row = extents.RowAt(y);
      EXPECT_LE(extents.Top(row), y);
      EXPECT_GT(extents.Top(row + 1), y);
    }
  }
}

class GridGeometryTest : public GridTest {
 protected:
  // 20 rows of 300 twips in a grid of 3000 twips: a border of one pixel
  // (15 twips) on each side leaves 2970 for 9.9 rows.
  GridGeometryTest() {
    grid.SetCols(4);
    grid.SetFixedRows(0);
    for (int i = 0; i < 20; ++i) {
      grid.AddItem("");
      grid.SetRowHeight(i, 300);
    }
    grid.SetColWidth(0, 270);
    grid.SetColWidth(1, 1500);
    grid.SetColWidth(2, 2000);
    grid.SetColWidth(3, 0);
  }
};

TEST_F(GridGeometryTest, CellRectangleFollowsSizesHiddenRowsAndScrolling) {
  grid.SetRow(5);
  grid.SetCol(2);
  EXPECT_EQ(grid.CellLeft(), 1770);
  EXPECT_EQ(grid.CellTop(), 1500);
  EXPECT_EQ(grid.CellWidth(), 2000);
  EXPECT_EQ(grid.CellHeight(), 300);

  grid.SetRowHeight(1, 0);  // hidden rows take no room
  grid.SetRowHeight(2, 0);
  EXPECT_EQ(grid.CellTop(), 900);

  grid.SetTopRow(3);
  EXPECT_EQ(grid.CellTop(), 600);
  grid.SetRow(0);
  EXPECT_EQ(grid.CellTop(), -300);  // above the visible area
}

TEST_F(GridGeometryTest, TopRowStopsWhereTheLastRowsFillTheView) {
  // 2970 twips hold rows 11..19 (2700) but not 10..19 (3000).
  EXPECT_EQ(grid.MaxTopRow(), 11);
  grid.SetTopRow(15);
  EXPECT_EQ(grid.TopRow(), 11);
  grid.SetRowHeight(19, 0);
  EXPECT_EQ(grid.MaxTopRow(), 10);
  grid.SetBorderStyle(0);  // 3000 twips hold rows 9..18 exactly
  EXPECT_EQ(grid.MaxTopRow(), 9);
}

TEST_F(GridGeometryTest, ScrollBarWhenRowsExceedTheClientHeight) {
  EXPECT_TRUE(grid.HasVerticalScrollBar());
  EXPECT_TRUE(grid.GetWindow().Style() & Grid::kVerticalScrollBarStyle);
  EXPECT_EQ(grid.ClientWidth(), 4000 - 30 - 17 * 15);

  for (int r = 10; r < 20; ++r) grid.SetRowHeight(r, 0);  // 3000 in 2970
  EXPECT_TRUE(grid.HasVerticalScrollBar());
  grid.SetRowHeight(9, 270);  // 2970 fit exactly
  EXPECT_FALSE(grid.HasVerticalScrollBar());
  EXPECT_FALSE(grid.GetWindow().Style() & Grid::kVerticalScrollBarStyle);
  EXPECT_EQ(grid.TopRow(), 0);

  grid.SetHeight(1500);  // a smaller grid brings it back
  EXPECT_TRUE(grid.GetWindow().Style() & Grid::kVerticalScrollBarStyle);
  grid.SetRows(0);
  EXPECT_FALSE(grid.HasVerticalScrollBar());
}

TEST_F(GridGeometryTest, HeightsSetWithRedrawOffEndWithTheTopRowAndStyleOfRedrawOn) {
  // The same heights, set with redraw on and off: a top row clamped by a
  // passing height stays clamped, and the style bit is right once redraw is
  // back on, or as soon as a nested redraw-off begins.
  auto run = [this](bool redraw) {
    for (int r = 0; r < 20; ++r) grid.SetRowHeight(r, 300);
    grid.SetTopRow(11);
    grid.SetRedraw(redraw);
    for (int r = 5; r < 20; ++r) grid.SetRowHeight(r, 0);  // no scroll bar, top row back to 0
    grid.SetRedraw(false);
    const bool styleInNested = grid.GetWindow().Style() & Grid::kVerticalScrollBarStyle;
    for (int r = 5; r < 20; ++r) grid.SetRowHeight(r, 300);  // room to scroll again
    grid.SetRedraw(true);
    return std::tuple{styleInNested, grid.TopRow(),
                      bool(grid.GetWindow().Style() & Grid::kVerticalScrollBarStyle)};
  };
  const auto on = run(true);
  EXPECT_EQ(on, std::tuple(false, 0, true));
  EXPECT_EQ(run(false), on);
}

TEST_F(GridGeometryTest, HitTestFindsTheCellUnderAPoint) {
  grid.SetRowHeight(3, 0);
  grid.SetTopRow(2);
  struct Case {
    double x, y;
    CellPoint expected;
  };
  const Case cases[] = {
      {15 + 10, 15 + 10, {2, 0}},           // inside the border: first visible row
      {15 + 269, 15 + 299, {2, 0}},         // last twip of the cell
      {15 + 270, 15 + 300, {4, 1}},         // the hidden row 3 is skipped
      {15 + 1770, 15 + 2900, {12, 2}},
      {5, 100, {-1, -1}},                   // on the border
      {15 + 3800, 100, {-1, -1}},           // right of the last column
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.HitTest(c.x, c.y), c.expected) << c.x << "," << c.y;
  }
  grid.SetRows(3);
  EXPECT_EQ(grid.HitTest(100, 15 + 1000), (CellPoint{-1, -1}));  // below the last row
}

TEST_F(GridGeometryTest, FixedRowsStayAtTheTop) {
  grid.SetFixedRows(1);
  grid.SetTopRow(5);
  grid.SetRow(0);
  EXPECT_EQ(grid.CellTop(), 0);
  grid.SetRow(5);
  EXPECT_EQ(grid.CellTop(), 300);
  EXPECT_EQ(grid.HitTest(100, 15 + 310), (CellPoint{5, 0}));
  grid.SetTopRow(0);
  EXPECT_EQ(grid.TopRow(), 1);  // no scrolling into the fixed rows
}

TEST_F(GridGeometryTest, HeightAndWidthSettings) {
  grid.SetRowHeight(4, -1);
  EXPECT_EQ(grid.RowHeight(4), Grid::kDefaultRowHeight);
  grid.SetColWidth(3, -1);
  EXPECT_EQ(grid.ColWidth(3), Grid::kDefaultColWidth);
  try {
    (void)grid.RowHeight(grid.Rows());  // the row past the last one
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
  }
}

}  // namespace
}  // namespace propsheet
