// The grid's shape, current cell, whole-grid settings and change notification.
#include "platform/grid/grid.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {
namespace {

[[noreturn]] void InvalidValue() { throw Error(kErrInvalidPropertyValue, "Invalid property value"); }

void CheckRange(int32_t value, int32_t low, int32_t high) {
  if (value < low || value > high) InvalidValue();
}

}  // namespace

// The column arrays can be sized from colCount_ because it is declared before them and so already
// holds its default of 2.
Grid::Grid(std::string name, Window& parent)
    : Control(std::move(name), parent),
      mergeCol_(colCount_, 0),
      colWidths_(colCount_, kDefaultColWidth),
      mergeRuns_(colCount_) {
  // The scroll-bar style bit follows the grid's size as well as its rows.
  GetWindow().Changed.Connect([this](WindowChange change) {
    if (change != WindowChange::Bounds) return;
    // A new height changes how many rows fit, and with that the last possible top row.
    ClampCursor();
    UpdateScrollBarStyle();
  });
  // Cells without font settings of their own show the grid's font.
  AddObserver([this](const Control&, ControlChange change) {
    if (change == ControlChange::Font) Notify(GridUpdate::kAppearance | GridUpdate::kCells);
  });
}

void Grid::OutOfRange() { throw Error(kErrSubscriptOutOfRange); }

// --- Shape -------------------------------------------------------------------

void Grid::SetRows(int32_t rows) {
  if (rows < 0) InvalidValue();
  ResizeRows(rows);
}

// Does not check the count; SetRows rejects negative ones first. The per-row and per-cell arrays
// must all be resized together, since they are indexed by the same row numbers.
void Grid::ResizeRows(int32_t rows) {
  const int32_t old = rowCount_;
  if (rows < rowCount_) {
    // Styles of the dropped cells are released while their indexes still exist. Cutting 5 rows of
    // 2 columns to 3 releases cells 6 to 9.
    for (size_t i = CellIndex(rows, 0); i < styleIndex_.size(); ++i) styles_.Release(styleIndex_[i]);
  }
  const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(colCount_);
  text_.resize(cells);
  styleIndex_.resize(cells, CellStylePool::kDefault);
  rowData_.resize(rows, 0);
  mergeRow_.resize(rows, 0);
  rowHeights_.Resize(rows, kDefaultRowHeight);
  rowCount_ = rows;
  if (rows == 0) rowsAsAdded_ = true;
  TextsChanged();
  // The fixed rows are cut before ClampCursor, which uses them as the lower bound of the top row.
  fixedRows_ = std::min(fixedRows_, rowCount_);
  InvalidateMergeRuns();
  ClampCursor();
  UpdateScrollBarStyle();
  // Rows added leave the rows before them as they were.
  const int32_t from = rows > old ? old : 0;
  // Growing from 3 rows to 5 reports cells 3 to 4 and layout from 3. Any other call reports 0 to
  // -1, which stands for all rows.
  Notify(GridUpdate::kRows | GridUpdate::kLayout | GridUpdate::kCells | GridUpdate::kSelection, from,
         rows > old ? rows - 1 : -1, from);
}

void Grid::SetCols(int32_t cols) {
  if (cols < 0) InvalidValue();
  if (cols != colCount_) {
    // Cells are stored row by row, so another column count moves nearly all of them: going from 2
    // columns to 3, cell (1, 0) moves from index 2 to 3. New arrays are filled and then swapped
    // in.
    CellTexts text;
    text.resize(static_cast<size_t>(rowCount_) * static_cast<size_t>(cols));
    std::vector<CellStylePool::Index> styles(text.size(), CellStylePool::kDefault);
    for (int32_t r = 0; r < rowCount_; ++r) {
      for (int32_t c = 0; c < colCount_; ++c) {
        // CellIndex multiplies by colCount_, which therefore has to keep the old count until the
        // loop is done.
        const size_t from = CellIndex(r, c);
        if (c < cols) {
          const size_t to = static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
          text[to] = std::move(text_[from]);
          // A kept cell hands its style index on, so nothing is released for it; only cells in
          // dropped columns give theirs back.
          styles[to] = styleIndex_[from];
        } else {
          styles_.Release(styleIndex_[from]);
        }
      }
    }
    text_ = std::move(text);
    // Changing the columns of existing rows means they no longer have the cells they were added
    // with; an empty grid still qualifies.
    rowsAsAdded_ = rowCount_ == 0;
    TextsChanged();
    styleIndex_ = std::move(styles);
    colCount_ = cols;
    colWidths_.resize(cols, kDefaultColWidth);
    mergeCol_.resize(cols, 0);
    mergeRuns_.resize(cols);
    fixedCols_ = std::min(fixedCols_, colCount_);
    InvalidateMergeRuns();
    ClampCursor();
  }
  Notify(GridUpdate::kLayout | GridUpdate::kCells | GridUpdate::kSelection);
}

void Grid::SetFixedRows(int32_t rows) {
  CheckRange(rows, 0, rowCount_);
  fixedRows_ = rows;
  // Merge runs stop at the border between fixed and scrollable cells, so moving that border makes
  // them stale.
  InvalidateMergeRuns();
  // This also lifts the top row to the new border: with top row 1, going from 1 fixed row to 2
  // makes it 2.
  ClampCursor();
  Notify(GridUpdate::kLayout | GridUpdate::kScroll);
}

void Grid::SetFixedCols(int32_t cols) {
  CheckRange(cols, 0, colCount_);
  fixedCols_ = cols;
  InvalidateMergeRuns();
  Notify(GridUpdate::kLayout);
}

void Grid::ClampCursor() {
  // On an empty grid the last index would be -1; raising it to 0 gives std::clamp a valid range
  // and leaves the cursor at 0.
  const int32_t lastRow = std::max(rowCount_ - 1, 0);
  const int32_t lastCol = std::max(colCount_ - 1, 0);
  row_ = std::clamp(row_, 0, lastRow);
  rowSel_ = std::clamp(rowSel_, 0, lastRow);
  col_ = std::clamp(col_, 0, lastCol);
  colSel_ = std::clamp(colSel_, 0, lastCol);
  ClampTopRow();
}

// The upper bound is raised to fixedRows_ where MaxTopRow is smaller, as std::clamp needs its low
// bound not to exceed its high one.
void Grid::ClampTopRow() {
  // A top row at the fixed rows stays there whatever the heights are; the
  // search for the last possible top row is for a grid scrolled down.
  topRow_ = topRow_ <= fixedRows_ ? fixedRows_ : std::clamp(topRow_, fixedRows_, std::max(MaxTopRow(), fixedRows_));
}

// --- Current cell and selection -------------------------------------------

void Grid::SetRowSel(int32_t row) {
  CheckRow(row);
  rowSel_ = row;
  Notify(GridUpdate::kSelection);
}

void Grid::SetColSel(int32_t col) {
  CheckCol(col);
  colSel_ = col;
  Notify(GridUpdate::kSelection);
}

CellRange Grid::Selection() const {
  return CellRange{std::min(row_, rowSel_), std::min(col_, colSel_), std::max(row_, rowSel_),
                   std::max(col_, colSel_)};
}

// No notification is sent, because the style only decides which cells later writes reach.
void Grid::SetFillStyle(int16_t style) {
  CheckRange(style, kFillSingle, kFillRepeat);
  fillStyle_ = style;
}

// --- Whole-grid settings ---------------------------------------------------

void Grid::SetAppearance(int32_t& field, int32_t value) {
  // Every rebuild sets the sheet's colours again: only a change repaints.
  if (field == value) return;
  field = value;
  Notify(GridUpdate::kAppearance);
}

// An identifier that was never set reads as 0.
int32_t Grid::DispatchColor(int32_t dispatchId) const {
  for (const auto& [id, color] : dispatchColors_) {
    if (id == dispatchId) return color;
  }
  return 0;
}

void Grid::SetDispatchColor(int32_t dispatchId, int32_t color) {
  for (auto& [id, stored] : dispatchColors_) {
    if (id == dispatchId) {
      stored = color;
      return;
    }
  }
  dispatchColors_.emplace_back(dispatchId, color);
}

// Unlike SetAppearance, this notifies even when the value stays the same. The range is checked
// first, so a rejected value leaves the field as it was.
void Grid::SetRangedAppearance(int16_t& field, int16_t value, int16_t low, int16_t high) {
  CheckRange(value, low, high);
  field = value;
  Notify(GridUpdate::kAppearance);
}

void Grid::SetGridLines(int16_t lines) { SetRangedAppearance(gridLines_, lines, 0, 3); }
void Grid::SetGridLinesFixed(int16_t lines) { SetRangedAppearance(gridLinesFixed_, lines, 0, 3); }
void Grid::SetGridLineWidth(int16_t pixels) { SetRangedAppearance(gridLineWidth_, pixels, 1, 10); }
void Grid::SetSelectionMode(int16_t mode) { SetRangedAppearance(selectionMode_, mode, 0, 2); }
void Grid::SetFocusRect(int16_t rect) { SetRangedAppearance(focusRect_, rect, 0, 2); }

void Grid::SetBorderStyle(int16_t style) {
  CheckRange(style, 0, 1);
  borderStyle_ = style;
  ClampCursor();  // the client height changed, and with it the last top row
  UpdateScrollBarStyle();
  Notify(GridUpdate::kAppearance | GridUpdate::kLayout);
}

// --- Notification ------------------------------------------------------------

void Grid::DeliverPending() {
  // The held-back changes are copied and cleared before the event is raised. A handler that turns
  // redraw off and changes the grid then starts a new record, which clearing afterwards would wipe
  // out.
  const GridUpdate update = pending_;
  pending_ = GridUpdate{};
  Updated.Raise(update);
}

void Grid::Refresh() {
  // The row arguments keep their defaults of 0 and -1, so the update covers all rows.
  Notify(GridUpdate::kCells | GridUpdate::kRows | GridUpdate::kLayout | GridUpdate::kScroll |
         GridUpdate::kSelection | GridUpdate::kAppearance);
}

}  // namespace propsheet
