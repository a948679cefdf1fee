/*
 * Sorts blocks of grid rows in different modes and checks the resulting order, that whole rows
 * move with their keys, and that equal keys keep their order. Fill loads a name into column 1 and
 * a key into column 3 and numbers the rows through RowData, which later tells where a moved row
 * came from. SortAll selects the block and the key column and starts the sort. Some tests take the
 * expected order from std::stable_sort; the last ones cover the as-added state of the rows and row
 * data copied between rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "error_number.h"
#include "platform/grid/grid_fixture.h"
#include "platform/grid/internal/grid_painter.h"
#include "platform/values/locale.h"

namespace propsheet {
namespace {

using testing::GridTest;

class GridSortTest : public GridTest {
 protected:
  GridSortTest() {
    Locale::SetCurrent(Locale::FromName("en-US"));
    grid.SetCols(4);
  }
  // Rows from (name, key) pairs; RowData numbers them 100, 101, ...
  void Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [name, key] : rows) {
      grid.AddItem("\t" + name + "\t\t" + key);
      grid.SetRowData(grid.Rows() - 1, 100 + grid.Rows() - 1);
    }
  }
  // Sorts all rows. The order of the calls matters: a move of the current cell collapses the
  // block, so SetRowSel follows SetRow and SetCol, and SetSort comes last because it sorts at
  // once, from Row to RowSel by column Col.
  void SortAll(int col, int16_t mode) {
    grid.SetRow(0);
    grid.SetCol(col);
    grid.SetRowSel(grid.Rows() - 1);
    grid.SetSort(mode);
  }
  std::vector<int32_t> RowDatas() const {
    std::vector<int32_t> data;
    for (int r = 0; r < grid.Rows(); ++r) data.push_back(grid.RowData(r));
    return data;
  }
};

TEST_F(GridSortTest, NumericAscendingComparesNumbersNotTexts) {
  Fill({{"b1", "131073"}, {"A", "65536"}, {"B", "131072"}, {"a2", "65538"}, {"a1", "65537"}, {"x", "9"}});
  SortAll(3, Grid::kSortNumericAscending);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"9", "65536", "65537", "65538", "131072", "131073"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"x", "A", "a1", "a2", "B", "b1"}));
  EXPECT_EQ(RowDatas(), (std::vector<int32_t>{105, 101, 104, 103, 102, 100}));
}

TEST_F(GridSortTest, NumericKeysThatAreNoNumbersCountAsZero) {
  Fill({{"a", "5"}, {"b", ""}, {"c", "-2"}, {"d", "abc"}, {"e", " 1.5 "}, {"f", "nan"}, {"g", "-inf"}});
  SortAll(3, Grid::kSortNumericAscending);
  // "nan" and "-inf" count as zero although common number parsers accept them: b, d, f and g tie
  // at 0 and keep their order between -2 and 1.5. Read as minus infinity, g would lead.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"c", "b", "d", "f", "g", "e", "a"}));
}

TEST_F(GridSortTest, TextNoCaseIsStableAndKeepsRowData) {
  Fill({{"beta", "1"}, {"Alpha", "2"}, {"alpha", "3"}, {"Gamma", "4"}, {"ALPHA", "5"}, {"Beta", "6"}});
  SortAll(1, Grid::kSortStringNoCaseAscending);
  // Names equal without regard to case keep their order.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"Alpha", "alpha", "ALPHA", "beta", "Beta", "Gamma"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"2", "3", "5", "1", "6", "4"}));
  EXPECT_EQ(RowDatas(), (std::vector<int32_t>{101, 102, 104, 100, 105, 103}));
}

TEST_F(GridSortTest, NumericSortsMatchAStableSortWhetherRowsAreInsertedOrSorted) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int16_t mode;
  };
  std::vector<int> runThenFew, runThenMany, descendingRunThenFew, descendingRunThenMany;
  // Gives 0, 0, 0, 1, 1, 1 up to 9, 9, 9, a sorted run of 30. Of the five keys added next, 5, 0
  // and 9 repeat keys of the run and must land behind their equals: the rows with key 0 end as
  // 100, 101, 102, 131.
  for (int i = 0; i < 30; ++i) runThenFew.push_back(i / 3);  // equal keys in the run
  for (int k : {5, 0, 9, 5, 12}) runThenFew.push_back(k);
  runThenMany = runThenFew;
  for (int i = 0; i < 40; ++i) runThenMany.push_back((i * 7) % 11);
  for (int i = 30; i > 0; --i) descendingRunThenFew.push_back(i / 2);
  for (int k : {20, 7, 0, 7}) descendingRunThenFew.push_back(k);
  descendingRunThenMany = descendingRunThenFew;
  for (int i = 0; i < 40; ++i) descendingRunThenMany.push_back((i * 5) % 13);
  const std::vector<Case> cases = {{"a sorted run and a few rows", runThenFew, Grid::kSortNumericAscending},
                                   {"a sorted run and many rows", runThenMany, Grid::kSortNumericAscending},
                                   {"descending", descendingRunThenFew, Grid::kSortNumericDescending},
                                   {"descending, many rows", descendingRunThenMany, Grid::kSortNumericDescending}};
  for (const Case& c : cases) {
    grid.SetRows(0);
    std::vector<std::pair<std::string, std::string>> rows;
    for (int key : c.keys) rows.emplace_back("", std::to_string(key));
    Fill(rows);
    std::vector<int32_t> expected(c.keys.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = 100 + static_cast<int32_t>(i);
    const bool descending = c.mode == Grid::kSortNumericDescending;
    // Row data less 100 is the index the row was added at. Descending swaps the operands instead
    // of reversing the result, so equal keys keep the order they were added in there too.
    std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
      return descending ? c.keys[b - 100] < c.keys[a - 100] : c.keys[a - 100] < c.keys[b - 100];
    });
    SortAll(3, c.mode);
    EXPECT_EQ(RowDatas(), expected) << c.what;
  }
}

TEST_F(GridSortTest, NumericSortOfSignedAndFractionalKeysMatchesAStableSort) {
  // Enough rows out of order for the bulk sort; equal numbers written apart
  // ("-0" and "0", "1e3" and "1000", a text and "0") keep their order.
  const std::vector<std::pair<std::string, double>> kinds = {
      {"-3.5", -3.5}, {"2", 2}, {"-0", 0}, {"1e3", 1000}, {"abc", 0}, {"-0.001", -0.001},
      {"1000", 1000}, {" 7 ", 7}, {"+4", 4}, {"0", 0}, {"-1e6", -1e6}, {"0.25", 0.25}};
  std::vector<std::string> keys;
  std::vector<double> numbers;
  // Steps of 5 through 12 kinds meet each kind once in 12 rows, so the 48 rows hold each four
  // times. Rows 8, 9 and 10 get "abc", "0" and "-0", three zeros that must come out as 108, 109,
  // 110 in both directions.
  for (int i = 0; i < 48; ++i) {
    const auto& [text, number] = kinds[static_cast<size_t>(i * 5) % kinds.size()];
    keys.push_back(text);
    numbers.push_back(number);
  }
  for (const int16_t mode : {Grid::kSortNumericAscending, Grid::kSortNumericDescending}) {
    grid.SetRows(0);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& key : keys) rows.emplace_back("", key);
    Fill(rows);
    std::vector<int32_t> expected(keys.size());
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = 100 + static_cast<int32_t>(i);
    const bool descending = mode == Grid::kSortNumericDescending;
    std::stable_sort(expected.begin(), expected.end(), [&](int32_t a, int32_t b) {
      const double x = numbers[static_cast<size_t>(a - 100)], y = numbers[static_cast<size_t>(b - 100)];
      return descending ? y < x : x < y;
    });
    SortAll(3, mode);
    EXPECT_EQ(RowDatas(), expected) << (descending ? "descending" : "ascending");
  }
}

TEST_F(GridSortTest, SortsOnlyRowToRowSelInEitherOrder) {
  Fill({{"d", "4"}, {"c", "3"}, {"b", "2"}, {"a", "1"}, {"0", "0"}});
  grid.SetRow(3);
  grid.SetCol(1);
  // The block runs upwards, from row 3 to row 1. "d" and "0" lie outside it and stay put, though
  // "0" would sort first and "d" last.
  grid.SetRowSel(1);
  grid.SetSort(Grid::kSortStringNoCaseAscending);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"d", "a", "b", "c", "0"}));
  EXPECT_EQ(grid.Row(), 3);  // the sort leaves the current cell where it was
  EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridSortTest, FormattingHeightsAndMergeFlagsTravelWithTheirRows) {
  Fill({{"b", "2"}, {"a", "1"}});
  grid.SetRow(0);
  grid.SetCol(2);
  grid.SetCellBackColor(255);
  grid.SetRowHeight(0, 0);
  grid.SetMergeRow(0, true);
  SortAll(3, Grid::kSortNumericAscending);
  EXPECT_EQ(grid.TextMatrix(1, 1), "b");
  EXPECT_EQ(grid.CellStyleAt(1, 2).backColor, 255);
  EXPECT_EQ(grid.CellStyleAt(0, 2).backColor, CellStyle::kNoColor);
  EXPECT_EQ(grid.RowHeight(1), 0);
  EXPECT_EQ(grid.RowHeight(0), Grid::kDefaultRowHeight);
  // Row 1 started at 0 while the hidden row was above it; now the row above has the default
  // height. Positions kept from before the sort would still give 0.
  EXPECT_EQ(grid.RowPos(1), Grid::kDefaultRowHeight);
  EXPECT_TRUE(grid.MergeRow(1));
  EXPECT_FALSE(grid.MergeRow(0));
}

// Rows move along the cycles of the sort's order: short and long cycles,
// rows already in place, and a first row the sort leaves where it is. Every
// field of a row arrives with it.
TEST_F(GridSortTest, EveryFieldOfARowMovesWithItAlongTheSortsCycles) {
  // Row i goes to row keys[i]. With the 41 keys 0, 2, 3, ..., 40, 1, row 0 stays, rows 1 to 39 go
  // down one and row 40 goes up to row 1: a single cycle of 40 rows.
  std::vector<int> longCycle = {0};
  for (int i = 2; i <= 40; ++i) longCycle.push_back(i);
  longCycle.push_back(1);  // every row of the block one place down
  const std::vector<std::vector<int>> cases = {
      {0, 3, 1, 2, 5, 4, 6},  // a 3-cycle, a 2-cycle, rows in place
      {0, 2, 1},
      longCycle,
  };
  for (const auto& keys : cases) {
    grid.SetRows(0);
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string n = std::to_string(i);
      grid.AddItem("m" + n + "\tn" + n + "\tv" + n + "\t" + std::to_string(keys[i]));
      const int32_t row = grid.Rows() - 1;
      grid.SetRowData(row, 100 + row);
      grid.SetRowHeight(row, 10 * row);
      grid.SetMergeRow(row, row % 2 == 1);
      grid.SetRow(row);
      grid.SetCol(2);
      grid.SetCellBackColor(row);
    }
    SortAll(3, Grid::kSortNumericAscending);
    for (int32_t r = 0; r < grid.Rows(); ++r) {
      // The row data that arrived in row r names the row it was, and the other fields have to
      // agree with it. The keys are 0 to n - 1, each once, so key r belongs in row r.
      const int32_t was = grid.RowData(r) - 100;
      const std::string n = std::to_string(was);
      SCOPED_TRACE("row " + std::to_string(r) + ", was " + n);
      EXPECT_EQ(grid.TextMatrix(r, 3), std::to_string(r));
      EXPECT_EQ(grid.TextMatrix(r, 0), "m" + n);
      EXPECT_EQ(grid.TextMatrix(r, 1), "n" + n);
      EXPECT_EQ(grid.TextMatrix(r, 2), "v" + n);
      EXPECT_EQ(grid.CellStyleAt(r, 2).backColor, was);
      EXPECT_EQ(grid.RowHeight(r), 10 * was);
      EXPECT_EQ(grid.MergeRow(r), was % 2 == 1);
    }
    // The running sums of the heights follow the moved heights.
    const int32_t last = grid.Rows() - 1;
    // The heights 0, 10, ..., 10 * (n - 1) have the same total in whatever order: 7 rows give 10 *
    // 7 * 6 / 2 = 210.
    const auto count = static_cast<int64_t>(keys.size());
    EXPECT_EQ(grid.RowPos(last) + grid.RowHeight(last), 10 * count * (count - 1) / 2);
  }
}

// A block sorted once and sorted again is found in order only while its
// texts stay as they were: every way of changing a key, or the rows, makes
// the next sort look at the keys again.
TEST_F(GridSortTest, ASortAfterAnyChangeOfTheKeysSortsAgain) {
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> keys;  // after the second sort
  };
  const std::vector<Case> cases = {
      {"SetTextMatrix", [&] { grid.SetTextMatrix(0, 3, "9"); }, {"2", "3", "9"}},
      {"SetText", [&] {
         grid.SetRow(0);
         grid.SetCol(3);
         grid.SetText("9");
       }, {"2", "3", "9"}},
      {"a painter's write", [&] { GridPainter(grid).Text(0, 3, std::string_view("9")); }, {"2", "3", "9"}},
      {"AddItem", [&] { grid.AddItem("\t\t\t0"); }, {"0", "1", "2", "3"}},
      {"another sort", [&] { SortAll(1, Grid::kSortStringNoCaseAscending); }, {"1", "2", "3"}},
  };
  for (const Case& c : cases) {
    grid.SetRows(0);
    Fill({{"a", "3"}, {"b", "1"}, {"c", "2"}});
    SortAll(3, Grid::kSortNumericAscending);
    ASSERT_EQ(Column(3), (std::vector<std::string>{"1", "2", "3"})) << c.what;
    // Row 0 holds key 1 by now, so writing 9 there gives 9, 2, 3, which sorts to 2, 3, 9. The sort
    // by name brings back the keys 3, 1, 2; a second sort that took the block for still in order
    // would leave them so.
    c.change();
    SortAll(3, Grid::kSortNumericAscending);
    EXPECT_EQ(Column(3), c.keys) << c.what;
  }
}

TEST_F(GridSortTest, OtherModes) {
  struct Case {
    int16_t mode;
    std::vector<std::string> expected;
  };
  // In the numeric mode the letters tie at zero and keep the order b, B, a. The generic mode puts
  // 9 and 10 before the letters and compares them as numbers, while the string modes rank "10"
  // below "9". In kSortStringAscending B follows a and b, where byte order would put it ahead of
  // both.
  const Case cases[] = {
      {Grid::kSortNumericDescending, {"10", "9", "b", "B", "a"}},
      {Grid::kSortStringNoCaseDescending, {"b", "B", "a", "9", "10"}},
      {Grid::kSortGenericAscending, {"9", "10", "a", "b", "B"}},
      {Grid::kSortStringAscending, {"10", "9", "a", "b", "B"}},
  };
  for (const Case& c : cases) {
    grid.SetRows(0);
    Fill({{"b", ""}, {"10", ""}, {"B", ""}, {"9", ""}, {"a", ""}});
    SortAll(1, c.mode);
    EXPECT_EQ(Column(1), c.expected) << "mode " << c.mode;
  }
}

TEST_F(GridSortTest, RowsStayAsAddedUntilACellOrHeightIsWritten) {
  struct Case {
    const char* what;
    std::function<void(Grid&)> change;
    bool asAdded;
  };
  const Case cases[] = {
      {"row data and merging", [](Grid& g) { g.SetRowData(1, 7); g.SetMergeRow(2, true); }, true},
      {"rows taken off the end", [](Grid& g) { g.SetRows(2); }, true},
      {"a sort that finds the rows in order", [](Grid& g) {
         g.SetRow(0); g.SetCol(3); g.SetRowSel(2); g.SetSort(Grid::kSortNumericAscending); }, true},
      {"a text", [](Grid& g) { g.SetTextMatrix(2, 1, "b"); }, false},
      {"a painter's text, unchanged", [](Grid& g) { GridPainter(g).Text(2, 1, std::string_view("c")); }, true},
      {"a painter's text", [](Grid& g) { GridPainter(g).Text(2, 1, std::string_view("x")); }, false},
      {"a painter's colour", [](Grid& g) { GridPainter(g).BackColor(1, 2, 0xFF); }, false},
      {"a style of the current cell", [](Grid& g) { g.SetRow(1); g.SetCellAlignment(4); }, false},
      {"a row height", [](Grid& g) { g.SetRowHeight(0, 0); }, false},
      {"a sort that moves rows", [](Grid& g) {
         g.SetRow(0); g.SetCol(1); g.SetRowSel(2); g.SetSort(Grid::kSortStringDescending); }, false},
      {"cleared cells", [](Grid& g) { g.Clear(); }, false},
      {"another column", [](Grid& g) { g.SetCols(5); }, false},
      {"every row taken away", [](Grid& g) { g.SetTextMatrix(0, 0, "x"); g.SetRows(0); }, true},
  };
  for (const Case& c : cases) {
    // Taking every row away brings the state back after a case that ended it, so the check before
    // the change holds for each case; the last case tests this by itself.
    grid.SetRows(0);
    Fill({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    ASSERT_TRUE(grid.RowsAsAdded()) << c.what;
    c.change(grid);
    EXPECT_EQ(grid.RowsAsAdded(), c.asAdded) << c.what;
    grid.AddItem("\td");
    // A further row neither ends the state nor brings it back.
    EXPECT_EQ(grid.RowsAsAdded(), c.asAdded) << c.what << ", then a row added";
  }
}

TEST_F(GridSortTest, RowDataAndMergingTakenFromOtherRows) {
  Fill({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}});
  grid.SetMergeRow(1, true);
  // Row i takes the data of row from[i] as it was before the call: row 3 gets 100 from row 0,
  // though row 0 itself now has 101. A source may be named twice, as 3 is, or not at all, as 2 is,
  // whose 102 is gone.
  grid.TakeRowDataFrom({1, 3, 3, 0});
  EXPECT_EQ(RowDatas(), (std::vector<int32_t>{101, 103, 103, 100}));
  EXPECT_EQ((std::vector<bool>{grid.MergeRow(0), grid.MergeRow(1), grid.MergeRow(2), grid.MergeRow(3)}),
            (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "b", "c", "d"}));  // cells stay
  // A list too short, one too long, an index past the last row and a negative one are each
  // refused, and the row data stays as it was.
  for (const std::vector<int32_t>& from : {std::vector<int32_t>{0, 1, 2}, {0, 1, 2, 3, 0}, {0, 1, 4, 2}, {0, -1, 2, 3}}) {
    EXPECT_EQ(ErrorNumberOf([&] { grid.TakeRowDataFrom(from); }), kErrInvalidPropertyValue);
  }
  EXPECT_EQ(RowDatas(), (std::vector<int32_t>{101, 103, 103, 100}));
}

}  // namespace
}  // namespace propsheet
