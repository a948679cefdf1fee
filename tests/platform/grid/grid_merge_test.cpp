#include <gtest/gtest.h>

#include <vector>

#include "platform/grid/grid_fixture.h"

namespace propsheet {
namespace {

using testing::GridTest;

class GridMergeTest : public GridTest {
 protected:
  // The sheet's layout: margin, name, value, sort key; category rows merge
  // along the row, the margin column merges downwards.
  GridMergeTest() {
    grid.SetCols(4);
    grid.SetFixedRows(0);
    grid.SetMergeCells(Grid::kMergeFree);
    grid.SetMergeCol(0, true);
    AddRows({
        "  \tGeneral\tGeneral\t65536",  // 0 category
        "\tName\tName\t65537",          // 1 property whose value equals its name
        "\tWidth\t10\t65538",           // 2
        "\tHeight\t10\t65539",          // 3
        "  \tLayout\tLayout\t131072",   // 4 category
        "  \tMore\tMore\t196608",       // 5 category right below another
    });
    for (int r : {0, 4, 5}) grid.SetMergeRow(r, true);
  }
};

TEST_F(GridMergeTest, MergedRangesFollowTheRules) {
  struct Case {
    int row, col;
    CellRange expected;
    const char* why;
  };
  const Case cases[] = {
      {0, 1, {0, 1, 0, 2}, "category caption spans name and value"},
      {0, 2, {0, 1, 0, 2}, "the same block from its other cell"},
      {0, 3, {0, 3, 0, 3}, "different text ends the row merge"},
      {1, 1, {1, 1, 1, 1}, "equal name and value do not merge without MergeRow"},
      {2, 2, {2, 2, 2, 2}, "equal values do not merge down without MergeCol"},
      {1, 0, {1, 0, 3, 0}, "empty margins merge down"},
      {3, 0, {1, 0, 3, 0}, "the same run from its last row"},
      {0, 0, {0, 0, 0, 0}, "a margin of other text is its own run"},
      {4, 0, {4, 0, 5, 0}, "adjacent category margins merge down"},
      {5, 1, {5, 1, 5, 2}, "row merge of the last row"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.MergedRange(c.row, c.col), c.expected) << c.why;
  }
}

TEST_F(GridMergeTest, FixedAndScrollableCellsNeverMerge) {
  grid.SetTextMatrix(0, 0, "General");
  EXPECT_EQ(grid.MergedRange(0, 1), (CellRange{0, 1, 0, 2}));
  EXPECT_EQ(grid.MergedRange(0, 0), (CellRange{0, 0, 0, 0}));
}

TEST_F(GridMergeTest, TextChangesAndAppendsUpdateTheRuns) {
  EXPECT_EQ(grid.MergedRange(2, 0), (CellRange{1, 0, 3, 0}));
  grid.SetTextMatrix(2, 0, "x");
  EXPECT_EQ(grid.MergedRange(1, 0), (CellRange{1, 0, 1, 0}));
  EXPECT_EQ(grid.MergedRange(3, 0), (CellRange{3, 0, 3, 0}));
  grid.AddItem("  \tMore\tMore");  // joins the two category margins above it
  EXPECT_EQ(grid.MergedRange(6, 0), (CellRange{4, 0, 6, 0}));
  EXPECT_EQ(grid.MergedRange(4, 0), (CellRange{4, 0, 6, 0}));
}

TEST_F(GridMergeTest, RunsKeptThroughWritesMatchRunsBuiltAnew) {
  // Runs repaired around each write must be those a grid given the same
  // texts from the start builds.
  grid.SetMergeCol(1, true);
  for (int i = 0; i < 6; ++i) grid.AddItem(i % 3 ? "\tName\tName" : "  \tCat\tCat");
  auto runsOf = [](const Grid& g) {
    std::vector<CellRange> runs;
    for (int r = 0; r < g.Rows(); ++r) {
      for (int c = 0; c < g.Cols(); ++c) runs.push_back(g.MergedRange(r, c));
    }
    return runs;
  };
  // A write of a text, or (col -1) a row's MergeRow turned on or off.
  struct Write {
    int row, col;
    const char* text;
  };
  const Write writes[] = {
      {2, 0, "x"},  {2, 0, ""},   {0, 0, ""},    {11, 0, "  "}, {6, 1, "Name"},      {7, 1, "Other"},
      {1, 2, "General"}, {4, 0, "  "}, {5, 0, "  "}, {8, 1, "Cat"}, {9, 2, "Cat"}, {7, -1, "on"},
      {0, -1, "off"}, {8, -1, "on"}, {0, -1, "on"}, {1, 1, "General"}, {0, 2, "x"},
  };
  for (const Write& w : writes) {
    runsOf(grid);  // every column's runs built before the write
    if (w.col < 0) grid.SetMergeRow(w.row, std::string(w.text) == "on");
    else grid.SetTextMatrix(w.row, w.col, w.text);
    Grid fresh{"fresh", form};
    fresh.SetCols(4);
    fresh.SetFixedRows(0);
    fresh.SetMergeCells(Grid::kMergeFree);
    fresh.SetMergeCol(0, true);
    fresh.SetMergeCol(1, true);
    for (int r = 0; r < grid.Rows(); ++r) {
      fresh.AddItem(grid.TextMatrix(r, 0) + "\t" + grid.TextMatrix(r, 1) + "\t" + grid.TextMatrix(r, 2) + "\t" +
                    grid.TextMatrix(r, 3));
      fresh.SetMergeRow(r, grid.MergeRow(r));
    }
    EXPECT_EQ(runsOf(grid), runsOf(fresh)) << "after writing \"" << w.text << "\" at " << w.row << "," << w.col;
  }
}

TEST_F(GridMergeTest, RunsBuiltInOnePassMatchRunsGrownRowByRow) {
  // The runs a grid builds for all its rows at once must be those it grows
  // while each row is appended, across fixed rows and rows merged along.
  struct Row {
    const char* text;
    bool mergeRow;
  };
  const std::vector<Row> rows = {
      {"  \tCat\tCat", true}, {"\tA\tA", false},  {"\tB\t1", false},   {"  \tCat\tCat", true},
      {"  \tCat\tCat", true}, {"\tB\tB", false},  {"\tB\tB", false},   {"x\tB\t2", false},
      {"\tB\t2", false},      {"  \tC\tD", true}, {"  \tC\tD", true},  {"\t\t", false},
  };
  for (const int fixedRows : {0, 1, 2, 6}) {
    Grid built{"built", form};
    Grid grown{"grown", form};
    for (Grid* g : {&built, &grown}) {
      g->SetCols(3);
      g->SetMergeCells(Grid::kMergeFree);
      g->SetMergeCol(0, true);
      g->SetMergeCol(1, true);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      for (Grid* g : {&built, &grown}) {
        if (static_cast<int>(i) == fixedRows) g->SetFixedRows(fixedRows);
        g->AddItem(rows[i].text);
        g->SetMergeRow(g->Rows() - 1, rows[i].mergeRow);
      }
      // Asked about every cell, the runs exist from here on and grow with each row.
      for (int r = 0; r < grown.Rows(); ++r) {
        for (int c = 0; c < grown.Cols(); ++c) grown.MergedRange(r, c);
      }
    }
    for (int r = 0; r < grown.Rows(); ++r) {
      for (int c = 0; c < grown.Cols(); ++c) {
        EXPECT_EQ(built.MergedRange(r, c), grown.MergedRange(r, c)) << "row " << r << " col " << c << " fixed " << fixedRows;
      }
    }
  }
}

TEST_F(GridMergeTest, MergeNeverOrFlagsOffMergeNothing) {
  grid.SetMergeCells(Grid::kMergeNever);
  EXPECT_EQ(grid.MergedRange(0, 1), (CellRange{0, 1, 0, 1}));
  EXPECT_EQ(grid.MergedRange(1, 0), (CellRange{1, 0, 1, 0}));
  grid.SetMergeCells(Grid::kMergeFree);
  grid.SetMergeRow(0, false);
  grid.SetMergeCol(0, false);
  EXPECT_EQ(grid.MergedRange(0, 1), (CellRange{0, 1, 0, 1}));
  EXPECT_EQ(grid.MergedRange(1, 0), (CellRange{1, 0, 1, 0}));
}

TEST_F(GridMergeTest, RowMergedCellsStayOutOfColumnRuns) {
  // Column 1 merging down: the category cell merged along its row keeps
  // to its row, so merged blocks never overlap.
  grid.SetMergeCol(1, true);
  grid.SetTextMatrix(1, 1, "General");
  EXPECT_EQ(grid.MergedRange(0, 1), (CellRange{0, 1, 0, 2}));
  EXPECT_EQ(grid.MergedRange(1, 1), (CellRange{1, 1, 1, 1}));
}

}  // namespace
}  // namespace propsheet
