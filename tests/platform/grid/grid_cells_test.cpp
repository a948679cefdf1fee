/*
 * Checks what a grid stores for its cells and rows, and what its Updated event reports about
 * changes. Tests move the current cell with SetRow and SetCol and then call the attribute setters,
 * which write to that cell or, with repeat fill, to the selected block. TextMatrix and CellStyleAt
 * read a cell without moving there. SetRow and SetCol collapse the selection, so a block needs
 * RowSel and ColSel set after them. One test works on the text storage directly, without a grid.
 */
#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <string>

#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/system/picture.h"
#include "platform/grid/grid_fixture.h"

namespace propsheet {
namespace {

using testing::GridTest;

TEST_F(GridTest, AddItemSplitsTabsAcrossColumns) {
  grid.SetCols(4);
  // Four, one and five parts meet four columns: blanks are kept as text, missing parts leave empty
  // cells, and a fifth part has nowhere to go. The columns must be set up first for this reason.
  AddRows({"  \tName\tName\t65536", "only", "a\tb\tc\td\textra"});
  ASSERT_EQ(grid.Rows(), 3);
  EXPECT_EQ(grid.TextMatrix(0, 0), "  ");
  EXPECT_EQ(grid.TextMatrix(0, 3), "65536");
  EXPECT_EQ(grid.TextMatrix(1, 0), "only");
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_EQ(grid.TextMatrix(1, 3), "");
  EXPECT_EQ(grid.TextMatrix(2, 3), "d");  // parts beyond the last column are dropped
  EXPECT_EQ(grid.RowHeight(2), Grid::kDefaultRowHeight);
}

// Texts kept across resizes stay; texts that come back after a shrink are
// empty, across the chunks the texts are stored in.
TEST(CellTexts, ResizeKeepsTheTextsBelowAndEmptiesTheOnesAbove) {
  CellTexts texts;
  size_t filled = 0;
  // The sizes step by one around 256, then grow, shrink in stages down to zero and grow once more.
  for (const size_t size : {0u, 1u, 255u, 256u, 257u, 1000u, 300u, 256u, 2u, 0u, 700u}) {
    texts.resize(size);
    ASSERT_EQ(texts.size(), size);
    // Counts the leading texts written earlier that no shrink has cut off. Going from 257 to 1000,
    // texts 0 to 256 must read back and the rest be empty; after the drop to 0, all 700 must be
    // empty.
    filled = std::min(filled, size);
    for (size_t i = 0; i < size; ++i) {
      ASSERT_EQ(texts[i], i < filled ? std::to_string(i) : "") << "size " << size << " text " << i;
    }
    // Fills the new places so that the next size has texts to keep or to lose.
    for (size_t i = filled; i < size; ++i) texts[i] = std::to_string(i);
    filled = size;
  }
}

TEST_F(GridTest, RowsZeroEmptiesAndClearKeepsShape) {
  grid.SetCols(3);
  AddRows({"a\tb\tc", "d\te\tf"});
  grid.SetRowData(1, 77);
  grid.SetRowHeight(1, 500);
  grid.SetRow(1);
  grid.SetCol(2);
  grid.SetCellBackColor(255);

  // Clear takes away texts and cell styles; the rows, their data and their heights stay.
  grid.Clear();
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(grid.TextMatrix(1, 1), "");
  EXPECT_EQ(grid.CellBackColor(), CellStyle::kNoColor);
  EXPECT_EQ(grid.RowData(1), 77);
  EXPECT_EQ(grid.RowHeight(1), 500);

  grid.SetRows(0);
  EXPECT_EQ(grid.Rows(), 0);
  // Without rows the current row still reads 0, although no such row exists.
  EXPECT_EQ(grid.Row(), 0);
  grid.AddItem("x");
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.RowData(0), 0);
  EXPECT_EQ(grid.TextMatrix(0, 0), "x");
}

TEST_F(GridTest, ReadingOrWritingOutsideTheGridRaisesNine) {
  grid.SetCols(4);
  AddRows({"a", "b"});
  // Takes a generic callable, so one helper serves getters and setters. A call that raises nothing
  // is recorded as a failure and the remaining calls still run.
  const auto expectNine = [](auto action) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
    }
  };
  expectNine([&] { (void)grid.RowHeight(2); });
  expectNine([&] { (void)grid.RowHeight(-1); });
  expectNine([&] { (void)grid.TextMatrix(0, 4); });
  expectNine([&] { grid.SetRow(2); });
  expectNine([&] { grid.SetColSel(4); });
  expectNine([&] { (void)grid.RowData(5); });
  // The current position is 0,0 but names no cell now, so access through the current cell is
  // refused just like an explicit index.
  grid.SetRows(0);
  expectNine([&] { grid.SetText("x"); });
  expectNine([&] { (void)grid.CellBackColor(); });
}

TEST_F(GridTest, InvalidSettingsRaise380) {
  // Row 0 has to exist, or the height of -2 would be refused for its row index instead of its
  // value.
  grid.AddItem("a");
  const auto expect380 = [](auto action) {
    try {
      action();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrInvalidPropertyValue);
    }
  };
  expect380([&] { grid.SetRows(-1); });
  expect380([&] { grid.SetFillStyle(2); });
  expect380([&] { grid.SetCellAlignment(10); });
  expect380([&] { grid.SetRowHeight(0, -2); });
  expect380([&] { grid.SetSort(9); });
  expect380([&] { grid.SetFixedCols(3); });
}

TEST_F(GridTest, SettingRowOrColCollapsesTheSelection) {
  grid.SetCols(4);
  AddRows({"", "", "", ""});
  grid.SetRow(1);
  grid.SetCol(1);
  // Row and Col are one corner of the selection, RowSel and ColSel the opposite one.
  grid.SetRowSel(3);
  grid.SetColSel(2);
  EXPECT_EQ(grid.Selection(), (CellRange{1, 1, 3, 2}));
  // Only the row moves; the column stays 1 and the opposite corner joins the current cell.
  grid.SetRow(2);
  EXPECT_EQ(grid.Selection(), (CellRange{2, 1, 2, 1}));
  // The opposite corner is now above the current cell. Selection sorts the two, giving rows 0 to 2
  // and columns 1 to 3.
  grid.SetRowSel(0);
  grid.SetColSel(3);
  EXPECT_EQ(grid.Selection(), (CellRange{0, 1, 2, 3}));  // corners in either order
  grid.SetCol(0);
  EXPECT_EQ(grid.Selection(), (CellRange{2, 0, 2, 0}));
}

TEST_F(GridTest, RepeatFillWritesTheWholeBlockSingleOnlyTheCurrentCell) {
  grid.SetCols(4);
  AddRows({"", "", ""});
  // Selects rows 0 to 1 and columns 1 to 2, with the current cell at the top left of the block.
  grid.SetRow(0);
  grid.SetCol(1);
  grid.SetRowSel(1);
  grid.SetColSel(2);

  grid.SetText("single");
  grid.SetCellForeColor(0x00FF00);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"single", "", ""}));
  EXPECT_EQ(grid.CellStyleAt(1, 2).foreColor, CellStyle::kNoColor);

  // Writing a cell does not collapse the selection, so the same block is still there for the
  // repeat fill.
  grid.SetFillStyle(Grid::kFillRepeat);
  grid.SetText("caption");
  grid.SetCellBackColor(0x8000000D);
  grid.SetCellFontBold(true);
  for (int r : {0, 1}) {
    for (int c : {1, 2}) {
      EXPECT_EQ(grid.TextMatrix(r, c), "caption") << r << "," << c;
      // The literal does not fit a signed 32-bit value, hence the cast before comparing with the
      // stored colour.
      EXPECT_EQ(grid.CellStyleAt(r, c).backColor, static_cast<int32_t>(0x8000000D));
      EXPECT_EQ(grid.CellStyleAt(r, c).fontBold, true);
    }
  }
  // Outside the block nothing changed.
  EXPECT_EQ(grid.TextMatrix(2, 1), "");
  EXPECT_EQ(grid.TextMatrix(0, 3), "");
  EXPECT_EQ(grid.CellStyleAt(0, 0).backColor, CellStyle::kNoColor);
  // The earlier single write kept its own attribute beside the block's.
  EXPECT_EQ(grid.CellStyleAt(0, 1).foreColor, 0x00FF00);
  EXPECT_EQ(grid.CellStyleAt(1, 1).foreColor, CellStyle::kNoColor);
  // Reading goes to the current cell.
  EXPECT_EQ(grid.Text(), "caption");
}

TEST_F(GridTest, CellAttributesReadBackPerCell) {
  grid.SetCols(3);
  grid.AddItem("");
  // Changes the grid's own font so that a cell without a font name can be told from the one set to
  // Arial.
  grid.GetFont()->SetName("Verdana");
  auto picture = std::make_shared<Picture>(9, 9);
  grid.SetRow(0);
  grid.SetCol(0);
  grid.SetCellPictureAlignment(4);
  grid.SetCellPicture(picture);
  grid.SetCellAlignment(1);
  grid.SetCellBackColor(-1);
  grid.SetCol(1);
  grid.SetCellFontName("Arial");
  grid.SetCellFontSize(12.5f);
  grid.SetCellFontItalic(true);
  grid.SetCellFontUnderline(true);
  grid.SetCellFontStrikeThrough(true);
  grid.SetCellForeColor(0x80000008);

  // Returns to the first cell to show that the settings made in column 1 did not reach it.
  grid.SetCol(0);
  EXPECT_EQ(grid.CellPicture(), picture);
  EXPECT_EQ(grid.CellPictureAlignment(), 4);
  EXPECT_EQ(grid.CellAlignment(), 1);
  EXPECT_EQ(grid.CellBackColor(), -1);
  EXPECT_EQ(grid.CellFontName(), "Verdana");  // no setting of its own: the grid's font
  EXPECT_FALSE(grid.CellFontItalic());
  grid.SetCol(1);
  EXPECT_EQ(grid.CellPicture(), nullptr);
  EXPECT_EQ(grid.CellFontName(), "Arial");
  EXPECT_FLOAT_EQ(grid.CellFontSize(), 12.5f);
  EXPECT_TRUE(grid.CellFontItalic());
  EXPECT_TRUE(grid.CellFontUnderline());
  EXPECT_TRUE(grid.CellFontStrikeThrough());
  EXPECT_FALSE(grid.CellFontBold());
  EXPECT_EQ(grid.CellForeColor(), static_cast<int32_t>(0x80000008));
  grid.SetCol(0);
  // Null is accepted and removes the picture.
  grid.SetCellPicture(nullptr);
  EXPECT_EQ(grid.CellPicture(), nullptr);
}

TEST_F(GridTest, RepeatedStyleChangesHoldAfterStylesAreFreedAndReused) {
  grid.SetCols(1);
  AddRows({"", "", ""});
  // Moves to the cell before running the setter, because the setters write to the current cell.
  const auto paint = [&](int32_t row, auto set) {
    grid.SetRow(row);
    grid.SetCol(0);
    set();
  };
  paint(0, [&] { grid.SetCellBackColor(255); });
  paint(0, [&] { grid.SetCellBackColor(100); });  // frees the style of colour 255 alone
  paint(1, [&] { grid.SetCellAlignment(1); });     // a new style that may take the freed place
  paint(1, [&] { grid.SetCellBackColor(100); });
  paint(2, [&] { grid.SetCellBackColor(100); });
  // Setting the colour a cell already has must not release the style the cell is still using.
  paint(2, [&] { grid.SetCellBackColor(100); });

  EXPECT_EQ(grid.CellStyleAt(0, 0).backColor, 100);
  // 9 is what a cell reads when no alignment was set. Rows 0 and 2 end with equal styles, while
  // row 1 differs by its alignment alone.
  EXPECT_EQ(grid.CellStyleAt(0, 0).alignment, 9);
  EXPECT_EQ(grid.CellStyleAt(1, 0).backColor, 100);
  EXPECT_EQ(grid.CellStyleAt(1, 0).alignment, 1) << "the alignment survives a colour change";
  EXPECT_EQ(grid.CellStyleAt(2, 0).backColor, 100);
  EXPECT_EQ(grid.CellStyleAt(2, 0).alignment, 9);
}

TEST_F(GridTest, ReplacedPicturesAreReleased) {
  // Pictures are redrawn into the same cells on every repaint; the old ones
  // must not be kept alive by the grid.
  grid.SetCols(2);
  AddRows({"", ""});
  // A weak pointer watches the first picture without keeping it alive. The local shared pointer
  // ends with its loop step, so only the grid could still hold it, and the second pass replaces it
  // there.
  std::weak_ptr<Picture> first;
  for (int pass = 0; pass < 100; ++pass) {
    for (int r = 0; r < 2; ++r) {
      auto picture = std::make_shared<Picture>(16, 16);
      if (pass == 0 && r == 0) first = picture;
      grid.SetRow(r);
      grid.SetCol(1);
      grid.SetCellPicture(picture);
    }
  }
  EXPECT_TRUE(first.expired());
  // Rows that come back after the grid was emptied must not show the old pictures.
  grid.SetRows(0);
  grid.SetRows(2);
  EXPECT_EQ(grid.CellStyleAt(0, 1).picture, nullptr);
}

TEST_F(GridTest, ColsChangeKeepsTheRemainingCells) {
  grid.SetCols(3);
  AddRows({"a\tb\tc", "d\te\tf"});
  grid.SetRow(1);
  grid.SetCol(1);
  // Colours the cell at 1,1, which lies inside both the three-column and the two-column grid.
  grid.SetCellBackColor(9);
  grid.SetCols(2);
  EXPECT_EQ(grid.TextMatrix(1, 1), "e");
  EXPECT_EQ(grid.CellStyleAt(1, 1).backColor, 9);
  // The third column returns empty: its "c" went away with the shrink to two columns.
  grid.SetCols(4);
  EXPECT_EQ(grid.TextMatrix(0, 0), "a");
  EXPECT_EQ(grid.TextMatrix(0, 2), "");
  EXPECT_EQ(grid.ColWidth(3), Grid::kDefaultColWidth);
}

TEST_F(GridTest, UpdatesSayFromWhichRowTheLayoutChanged) {
  AddRows({"a", "b", "c", "d"});
  std::vector<GridUpdate> updates;
  // Connected after the rows were added, so those additions are not among the recorded updates.
  grid.Updated.Connect([&](const GridUpdate& u) { updates.push_back(u); });
  struct Case {
    const char* change;
    std::function<void()> make;
    int32_t layoutFrom;
  };
  // The cases build on each other. Four rows put the appended one at index 4; with five rows,
  // growing to eight changes the layout from 5. Removing rows and changing a column's width report
  // 0, the whole grid.
  const Case cases[] = {
      {"append", [&] { grid.AddItem("e"); }, 4},
      {"row height", [&] { grid.SetRowHeight(2, 500); }, 2},
      {"row data", [&] { grid.SetRowData(3, 7); }, 3},
      {"merge row", [&] { grid.SetMergeRow(1, true); }, 1},
      {"rows added", [&] { grid.SetRows(8); }, 5},
      {"rows removed", [&] { grid.SetRows(2); }, 0},
      {"column width", [&] { grid.SetColWidth(1, 300); }, 0},
  };
  for (const Case& c : cases) {
    updates.clear();
    c.make();
    ASSERT_EQ(updates.size(), 1u) << c.change;
    EXPECT_TRUE(updates[0].what & (GridUpdate::kRows | GridUpdate::kLayout)) << c.change;
    EXPECT_EQ(updates[0].layoutFrom, c.layoutFrom) << c.change;
  }
  // Held back while redraw is off: the earliest row of them all.
  updates.clear();
  grid.SetRedraw(false);
  // Two rows are left by now, so this lands at 2 and the later one at 3. The height change at row
  // 1 is the smallest of the three and decides the result.
  grid.AddItem("f");
  grid.SetRowHeight(1, 300);
  grid.AddItem("g");
  grid.SetRedraw(true);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].layoutFrom, 1);
}

TEST_F(GridTest, RedrawFalseCoalescesUpdatesIntoOne) {
  grid.SetCols(4);
  std::vector<GridUpdate> updates;
  grid.Updated.Connect([&](const GridUpdate& u) { updates.push_back(u); });

  grid.AddItem("a");
  EXPECT_EQ(updates.size(), 1u);

  updates.clear();
  grid.SetRedraw(false);
  // Rows 1 to 50, after the single row added above.
  for (int i = 0; i < 50; ++i) grid.AddItem("row");
  grid.SetRow(3);
  grid.SetCol(1);
  grid.SetRowSel(5);
  grid.SetFillStyle(Grid::kFillRepeat);
  grid.SetText("x");
  grid.SetBackColor(0xFFFFFF);
  // Nothing may be reported before redraw is turned on again, whatever kind of change was made.
  EXPECT_TRUE(updates.empty());

  grid.SetRedraw(true);
  ASSERT_EQ(updates.size(), 1u);
  // The kinds are combined as flags: added rows, written cells, moved selection and new background
  // colour all appear in one update. The reference is valid until the list is cleared below.
  const GridUpdate& u = updates[0];
  EXPECT_TRUE(u.what & GridUpdate::kRows);
  EXPECT_TRUE(u.what & GridUpdate::kCells);
  EXPECT_TRUE(u.what & GridUpdate::kSelection);
  EXPECT_TRUE(u.what & GridUpdate::kAppearance);

  // The range spans the changes together: the text went to rows 3 to 5, but the added rows stretch
  // it from 1 to 50.
  EXPECT_EQ(u.firstRow, 1);
  EXPECT_EQ(u.lastRow, 50);
  EXPECT_EQ(u.layoutFrom, 1) << "the row there before kept its place";

  updates.clear();
  grid.SetRedraw(false);
  grid.SetRedraw(true);  // nothing changed meanwhile
  EXPECT_TRUE(updates.empty());
  updates.clear();
  grid.SetFont(std::make_shared<Font>("Tahoma", 10));  // the cells' fallback font
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_TRUE(updates[0].what & GridUpdate::kAppearance);
}

}  // namespace
}  // namespace propsheet
