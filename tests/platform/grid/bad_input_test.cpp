// The grid given bad input: a setter or cell access outside the grid or its
// ranges answers with its number and leaves the grid as it was; user input
// at points and rows that do not exist (NaN, infinity, far outside) moves
// nothing and raises nothing.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "bad_input_table.h"
#include "error_number.h"
#include "grid_fixture.h"

namespace propsheet::testing {
namespace {

// Comparisons with NaN such as < and > are false, so a range check that only looks for values too
// small or too large lets it through. Infinity is caught by such checks but cannot be converted to
// a row or column number.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Starts each test with four rows and three columns, the first of each fixed, and the current cell
// at row 2, column 1. The last valid indexes are therefore 3 and 2, and the tests use 4 and 3 as
// the first ones outside.
class GridBadInput : public GridTest {
 protected:
  GridBadInput() {
    grid.SetCols(3);
    // Emptied first so that the added rows start at index 0 and the "Name" line becomes the
    // header. The fixed counts follow once the rows exist, because a fixed count beyond them is
    // refused.
    grid.SetRows(0);
    AddRows({"Name\tValue\tX", "Width\t120\ta", "Height\t80\tb", "Colour\tRed\tc"});
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetRow(2);
    grid.SetCol(1);
    grid.SetRowHeight(3, 400);
  }
  // All but the pointer's cell, which follows the user wherever they point.
  std::string State() const {
    // One string lets a single comparison cover shape, selection, scrolling, texts and sizes, and
    // a mismatch can be read directly. Cells are read through TextMatrix because moving the
    // current cell would collapse the selection that is being recorded.
    std::string out = std::to_string(grid.Rows()) + "x" + std::to_string(grid.Cols()) + " fixed " +
                      std::to_string(grid.FixedRows()) + "," + std::to_string(grid.FixedCols()) + " at " +
                      std::to_string(grid.Row()) + "," + std::to_string(grid.Col()) + " sel " +
                      std::to_string(grid.RowSel()) + "," + std::to_string(grid.ColSel()) + " top " +
                      std::to_string(grid.TopRow());
    for (int r = 0; r < grid.Rows(); ++r) {
      out += "|" + std::to_string(grid.RowHeight(r)) + ":" + std::to_string(grid.RowData(r));
      for (int c = 0; c < grid.Cols(); ++c) out += " " + grid.TextMatrix(r, c);
    }
    for (int c = 0; c < grid.Cols(); ++c) out += "|w" + std::to_string(grid.ColWidth(c));
    // The cell alignment and font size belong to the current cell alone; the remaining values are
    // settings of the whole grid.
    return out + "|" + std::to_string(grid.CellAlignment()) + "/" + std::to_string(grid.CellFontSize()) + "/" +
           std::to_string(grid.MergeCells()) + "/" + std::to_string(grid.GridLines()) + "/" +
           std::to_string(grid.GridLineWidth()) + "/" + std::to_string(grid.Width());
  }
};

TEST_F(GridBadInput, RefusedCallsAndImpossibleInputChangeNothing) {
  // Each entry holds a label, a call and the error number expected from it. Values outside a
  // property's range and indexes outside the grid have different numbers: a height of -2 on row 1
  // is a bad value, while a height of 100 on row 4 is a bad index. User input expects no error at
  // all, since a click that hits no cell is simply ignored.
  const BadCall cases[] = {
      {"Rows -1", [&] { grid.SetRows(-1); }, kErrInvalidPropertyValue},
      {"Cols at the least Long", [&] { grid.SetCols(std::numeric_limits<int32_t>::min()); }, kErrInvalidPropertyValue},
      {"FixedRows beyond Rows", [&] { grid.SetFixedRows(5); }, kErrInvalidPropertyValue},
      {"FixedCols -1", [&] { grid.SetFixedCols(-1); }, kErrInvalidPropertyValue},
      {"Row -1", [&] { grid.SetRow(-1); }, kErrSubscriptOutOfRange},
      {"Col past the end", [&] { grid.SetCol(3); }, kErrSubscriptOutOfRange},
      {"RowSel past the end", [&] { grid.SetRowSel(4); }, kErrSubscriptOutOfRange},
      {"ColSel at the largest Long", [&] { grid.SetColSel(std::numeric_limits<int32_t>::max()); }, kErrSubscriptOutOfRange},
      {"TextMatrix past the end", [&] { (void)grid.TextMatrix(4, 0); }, kErrSubscriptOutOfRange},
      {"SetTextMatrix at -1", [&] { grid.SetTextMatrix(-1, 0, "x"); }, kErrSubscriptOutOfRange},
      {"RowData -1", [&] { (void)grid.RowData(-1); }, kErrSubscriptOutOfRange},
      {"SetRowData past the end", [&] { grid.SetRowData(4, 7); }, kErrSubscriptOutOfRange},
      {"CellStyleAt past the end", [&] { (void)grid.CellStyleAt(0, 3); }, kErrSubscriptOutOfRange},
      {"CellAlignment 10", [&] { grid.SetCellAlignment(10); }, kErrInvalidPropertyValue},
      {"CellPictureAlignment -1", [&] { grid.SetCellPictureAlignment(-1); }, kErrInvalidPropertyValue},
      {"CellFontSize NaN", [&] { grid.SetCellFontSize(std::numeric_limits<float>::quiet_NaN()); }, kErrInvalidPropertyValue},
      {"CellFontSize infinite", [&] { grid.SetCellFontSize(std::numeric_limits<float>::infinity()); }, kErrInvalidPropertyValue},
      {"CellFontSize negative", [&] { grid.SetCellFontSize(-1); }, kErrInvalidPropertyValue},
      {"MergeCells 5", [&] { grid.SetMergeCells(5); }, kErrInvalidPropertyValue},
      {"MergeRow past the end", [&] { grid.SetMergeRow(4, true); }, kErrSubscriptOutOfRange},
      {"MergeCol -1", [&] { grid.SetMergeCol(-1, true); }, kErrSubscriptOutOfRange},
      {"MergedRange past the end", [&] { (void)grid.MergedRange(4, 0); }, kErrSubscriptOutOfRange},
      {"Sort 99", [&] { grid.SetSort(99); }, kErrInvalidPropertyValue},
      {"RowHeight -2", [&] { grid.SetRowHeight(1, -2); }, kErrInvalidPropertyValue},
      {"RowHeight past the end", [&] { grid.SetRowHeight(4, 100); }, kErrSubscriptOutOfRange},
      {"ColWidth -2", [&] { grid.SetColWidth(0, -2); }, kErrInvalidPropertyValue},
      {"ColWidth past the end", [&] { grid.SetColWidth(3, 100); }, kErrSubscriptOutOfRange},
      {"TopRow past the end", [&] { grid.SetTopRow(4); }, kErrSubscriptOutOfRange},
      {"FillStyle 2", [&] { grid.SetFillStyle(2); }, kErrInvalidPropertyValue},
      {"GridLines 4", [&] { grid.SetGridLines(4); }, kErrInvalidPropertyValue},
      {"GridLineWidth 0", [&] { grid.SetGridLineWidth(0); }, kErrInvalidPropertyValue},
      {"SelectionMode 3", [&] { grid.SetSelectionMode(3); }, kErrInvalidPropertyValue},
      {"FocusRect -1", [&] { grid.SetFocusRect(-1); }, kErrInvalidPropertyValue},
      {"BorderStyle 2", [&] { grid.SetBorderStyle(2); }, kErrInvalidPropertyValue},
      {"Width NaN", [&] { grid.SetWidth(kNaN); }, kErrInvalidPropertyValue},
      // The user: points and rows that name no cell.
      {"a click at NaN", [&] { grid.UserClickAt(kNaN, kNaN); }, kNoError},
      {"a click at NaN across", [&] { grid.UserClickAt(kNaN, 100); }, kNoError},
      {"a click at NaN down", [&] { grid.UserClickAt(100, kNaN); }, kNoError},
      {"a double click at infinity", [&] { grid.UserDblClickAt(kInfinity, -kInfinity); }, kNoError},
      {"a click far outside", [&] { grid.UserClickAt(1e300, 1e300); }, kNoError},
      {"the pointer at NaN", [&] { grid.UserMouseMove(0, 0, std::numeric_limits<float>::quiet_NaN(), 5); }, kNoError},
      {"a click on no cell", [&] { grid.UserClick(-1, 7); }, kNoError},
      {"a click on a fixed row", [&] { grid.UserClick(0, 1); }, kNoError},
  };
  // The state is passed as a function so that it can be taken afresh around the calls. The entries
  // work on the same grid, so a call that did change something would also disturb the ones after
  // it.
  ExpectEachRefused(cases, [this] { return State(); });
}

TEST_F(GridBadInput, HandlersThatEmptyTheGridWhileTheUserMoves) {
  // A RowColChange handler that takes every row away: the click that raised
  // it finishes without touching a row that is gone.
  int changes = 0;
  // Leaves just the fixed header row, although the click is on row 3. The count of 1 shows that
  // shrinking the grid inside the handler does not raise the event a second time.
  grid.RowColChange.Connect([&] {
    ++changes;
    grid.SetRows(1);
  });
  // The current cell is at row 2, column 1, so this click really moves it and raises RowColChange.
  grid.UserClick(3, 2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(grid.Rows(), 1);
  // With one row left the current row has to be 0; a stale 3 would point at a row that is gone.
  EXPECT_LT(grid.Row(), grid.Rows());
  // Row 2 was valid before the click, so the refusal shows that the check uses the new row count.
  EXPECT_EQ(ErrorNumberOf([&] { grid.SetRow(2); }), kErrSubscriptOutOfRange);
}

}  // namespace
}  // namespace propsheet::testing
