// Merging of neighbouring cells with equal text. A cell merged along its row
// takes no part in merging down its column, so merged blocks never overlap.
// Runs down a column are kept per column and rebuilt only when asked for
// after a change, so a painter's queries cost O(1) for any number of rows.
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/grid/grid.h"

namespace propsheet {

void Grid::SetMergeCells(int16_t mode) {
  if (mode != kMergeNever && mode != kMergeFree) throw Error(kErrInvalidPropertyValue, "Invalid property value");
  mergeCells_ = mode;
  InvalidateMergeRuns();
  Notify(GridUpdate::kLayout);
}

bool Grid::MergeRow(int32_t row) const {
  CheckRow(row);
  return mergeRow_[row] != 0;
}

void Grid::SetMergeRow(int32_t row, bool merge) {
  CheckRow(row);
  mergeRow_[row] = merge;
  if (anyMergeRunsValid_) RepairMergeRuns(row, 0, colCount_ - 1);
  Notify(GridUpdate::kLayout, 0, -1, row);
}

bool Grid::MergeCol(int32_t col) const {
  CheckCol(col);
  return mergeCol_[col] != 0;
}

void Grid::SetMergeCol(int32_t col, bool merge) {
  CheckCol(col);
  mergeCol_[col] = merge;
  InvalidateMergeRuns();
  Notify(GridUpdate::kLayout);
}

std::pair<int32_t, int32_t> Grid::RowSpan(int32_t row, int32_t col) const {
  if (mergeCells_ == kMergeNever || !mergeRow_[row]) return {col, col};
  const bool fixed = col < fixedCols_;
  const int32_t low = fixed ? 0 : fixedCols_;
  const int32_t high = fixed ? fixedCols_ - 1 : colCount_ - 1;
  const std::string& text = text_[CellIndex(row, col)];
  int32_t first = col;
  while (first > low && text_[CellIndex(row, first - 1)] == text) --first;
  int32_t last = col;
  while (last < high && text_[CellIndex(row, last + 1)] == text) ++last;
  return {first, last};
}

bool Grid::MergesVertically(int32_t row, int32_t col) const {
  if (mergeCells_ == kMergeNever || !mergeCol_[col]) return false;
  const auto [first, last] = RowSpan(row, col);
  return first == last;
}

void Grid::ForgetMergeRuns() const {
  for (MergeRuns& runs : mergeRuns_) runs.valid = false;
  anyMergeRunsValid_ = false;
}

void Grid::RepairMergeRuns(int32_t row, int32_t col1, int32_t col2) const {
  // A text decides the runs of its own column and, in a row merged along,
  // the spans of the columns on its side of the fixed ones.
  const bool merged = mergeCells_ != kMergeNever && mergeRow_[row];
  for (int32_t c = 0; c < colCount_; ++c) {
    if (!mergeRuns_[c].valid) continue;
    const bool written = c >= col1 && c <= col2;
    const bool sameSide = (c < fixedCols_) == (col1 < fixedCols_) || (c < fixedCols_) == (col2 < fixedCols_);
    if (written || (merged && sameSide)) RepairMergeRunsOf(row, c);
  }
}

void Grid::RepairMergeRunsOf(int32_t row, int32_t col) const {
  // Only the joins of `row` with its neighbours can have changed: the runs
  // from the one above it to the one below it are joined anew, and the edges
  // of that stretch stay edges.
  MergeRuns& runs = mergeRuns_[col];
  const int32_t from = row > 0 ? runs.first[row - 1] : row;
  const int32_t to = row + 1 < rowCount_ ? runs.last[runs.first[row + 1]] : row;
  for (int32_t r = from; r <= to; ++r) runs.first[r] = runs.last[r] = r;
  for (int32_t r = from + 1; r <= to; ++r) ExtendMergeRuns(r, col);
}

void Grid::BuildMergeRuns(int32_t col) const {
  // One pass down the column with the previous row's text and verdict at
  // hand: each row is read once, and only rows merged along ask for a span.
  MergeRuns& runs = mergeRuns_[col];
  runs.first.resize(rowCount_);
  runs.last.resize(rowCount_);
  runs.valid = true;
  anyMergeRunsValid_ = true;
  const bool columnMerges = mergeCells_ != kMergeNever && mergeCol_[col];
  const std::string* above = nullptr;
  bool aboveMerges = false;
  int32_t first = 0;
  for (int32_t r = 0; r < rowCount_; ++r) {
    const std::string& text = text_[CellIndex(r, col)];
    bool merges = columnMerges;
    if (merges && mergeRow_[r]) {
      const auto [spanFirst, spanLast] = RowSpan(r, col);
      merges = spanFirst == spanLast;
    }
    const bool joins = merges && aboveMerges && r != fixedRows_ && text == *above;
    if (!joins) first = r;
    runs.first[r] = first;
    runs.last[r] = r;
    runs.last[first] = r;
    above = &text;
    aboveMerges = merges;
  }
}

void Grid::ExtendMergeRuns(int32_t row) const {
  if (!anyMergeRunsValid_) return;
  for (int32_t c = 0; c < colCount_; ++c) {
    MergeRuns& runs = mergeRuns_[c];
    if (!runs.valid) continue;
    runs.first.push_back(row);
    runs.last.push_back(row);
    ExtendMergeRuns(row, c);
  }
}

void Grid::ExtendMergeRuns(int32_t row, int32_t col) const {
  // Joins `row` (already entered as a run of its own) to the run above it.
  if (row == 0 || (row - 1 < fixedRows_) != (row < fixedRows_)) return;
  if (text_[CellIndex(row, col)] != text_[CellIndex(row - 1, col)]) return;
  if (!MergesVertically(row, col) || !MergesVertically(row - 1, col)) return;
  MergeRuns& runs = mergeRuns_[col];
  const int32_t first = runs.first[row - 1];
  runs.first[row] = first;
  runs.last[first] = row;
}

CellRange Grid::MergedRange(int32_t row, int32_t col) const {
  CheckRow(row);
  CheckCol(col);
  const auto [first, last] = RowSpan(row, col);
  if (first != last) return CellRange{row, first, row, last};
  if (!MergesVertically(row, col)) return CellRange{row, col, row, col};
  if (!mergeRuns_[col].valid) BuildMergeRuns(col);
  const int32_t top = mergeRuns_[col].first[row];
  return CellRange{top, col, mergeRuns_[col].last[top], col};
}

}  // namespace propsheet
